/*
 * Builds one gift-box block from the template, names it and halves its scale. The box picture and
 * the ice cream are handed over together or not at all, so with either missing the block keeps its
 * template's look.
 */
#include "Game/CombustibleBlockG.h"

#include "BaseLib/Framework/Presentation/SpriteAtlasEx.h"
#include "Game/AssetTree.h"
#include "Game/SpriteParser.h"

namespace Vunel::Game {

CombustibleBlockC* CombustibleBlockG::Generate() {
    CombustibleBlockC* block = TemplateCollectionGenerator::Generate();
    if (!block) return nullptr;
    block->GetGameObject()->SetName("CombustibleBlock");
    const AssetTree* tree = AssetTree::GetSingleton();
    auto giftBox = BaseLib::Framework::SpriteAtlasEx::Random(tree ? tree->GiftBoxAtlas.get() : nullptr);
    auto iceCream = SpriteParser::GetSingleton().GetUnlockedIceCreamSprite();
    if (giftBox && iceCream) block->SetSprite(std::move(giftBox), std::move(iceCream));
    block->GetTransform()->SetLocalScale({0.5f, 0.5f, 0.5f});
    return block;
}

}  // namespace Vunel::Game
