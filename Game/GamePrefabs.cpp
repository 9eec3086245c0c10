/*
 * Builds the game's object templates in code and fills an AssetTree with them. A factory wraps a
 * recipe in a Prefab: the recipe creates the object and its children, adds the renderers or masks
 * it needs, adds the controller component and wires its references, then returns that component.
 * Fill collects these templates and adds atlases of plain coloured sprites. The recipes capture
 * nothing, so they don't depend on when or where they are run.
 */
#include "Game/GamePrefabs.h"

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteMask.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/RichText.h"
#include "Game/AssetTree.h"
#include "Game/CombustibleBlockC.h"
#include "Game/CombustibleGroupC.h"
#include "Game/CountdownNumber.h"
#include "Game/EndBlockC.h"
#include "Game/FireSwimlaneC.h"
#include "Game/FuseBlockC.h"
#include "Game/GroupMaskC.h"
#include "Game/GroupScoreText.h"
#include "Game/LaneRopeSegmentC.h"
#include "Game/Phoenix.h"
#include "Game/RelayBlock.h"

namespace Vunel::Game {

namespace {

// Sorting orders used here, from back to front: 0 group frame and rope segment, 1 combustible and
// end blocks, 2 fuse block, 3 Phoenix, 4 score text, 5 relay block. A new template has to take its
// place in this ladder. No sprite is assigned here, just tint and order.
Engine::SpriteRenderer* AddRenderer(Engine::GameObject* go, Engine::Color color, int order) {
    auto* renderer = go->AddComponent<Engine::SpriteRenderer>();
    renderer->SetColor(color);
    renderer->SetSortingOrder(order);
    return renderer;
}

// A child object of its own, so it moves with its parent yet can be hidden alone: FuseBlockM
// switches it off during the countdown while the fuse block stays active.
Vunel::Game::Phoenix* AddPhoenix(Engine::Transform* parent) {
    Engine::GameObject* go = Engine::GameObject::Create("Phoenix", parent);
    AddRenderer(go, Engine::Color(1.0f, 0.6f, 0.1f, 1.0f), 3);
    return go->AddComponent<Vunel::Game::Phoenix>();
}

}  // namespace

// The text sits on the same object as CountdownNumber, so destroying that object when the
// countdown ends removes both. The recipe sets no parent; FuseBlockM passes one when it
// instantiates the label.
Engine::Prefab<CountdownNumber> GamePrefabs::CountdownNumberLabel() {
    return Engine::Prefab<CountdownNumber>([] {
        Engine::GameObject* go = Engine::GameObject::Create("CountdownNumber");
        auto* countdown = go->AddComponent<CountdownNumber>();
        countdown->CountdownTextPro = go->AddComponent<Engine::RichTextLabel>();
        return countdown;
    });
}

Engine::Prefab<FuseBlockC> GamePrefabs::FuseBlock() {
    return Engine::Prefab<FuseBlockC>([] {
        Engine::GameObject* go = Engine::GameObject::Create("FuseBlock");
        auto* renderer = AddRenderer(go, Engine::Color(0.9f, 0.3f, 0.2f, 1.0f), 2);
        Engine::GameObject* fire = Engine::GameObject::Create("Fire", go->GetTransform());
        fire->SetActive(false);
        Vunel::Game::Phoenix* phoenix = AddPhoenix(go->GetTransform());
        auto* fuse = go->AddComponent<FuseBlockC>();
        fuse->SpriteRenderer = renderer;
        // FuseBlockC::InitModel hands the fire, the Phoenix and the countdown template to the
        // model, which stores them itself. They must be wired before it runs; changing these
        // fields afterwards doesn't reach the model.
        fuse->FireParticleSystem = fire;
        fuse->Phoenix = phoenix;
        fuse->CountdownNumberTemplate = CountdownNumberLabel();
        return fuse;
    });
}

Engine::Prefab<CombustibleBlockC> GamePrefabs::CombustibleBlock() {
    return Engine::Prefab<CombustibleBlockC>([] {
        Engine::GameObject* go = Engine::GameObject::Create("CombustibleBlock");
        // White is the neutral tint, so a sprite shown here keeps its own colours, unlike on the
        // tinted fuse and end blocks.
        auto* renderer = AddRenderer(go, Engine::Color::White(), 1);
        auto* block = go->AddComponent<CombustibleBlockC>();
        block->SpriteRenderer = renderer;
        return block;
    });
}

Engine::Prefab<EndBlockC> GamePrefabs::EndBlock() {
    return Engine::Prefab<EndBlockC>([] {
        Engine::GameObject* go = Engine::GameObject::Create("EndBlock");
        auto* renderer = AddRenderer(go, Engine::Color(0.4f, 0.8f, 1.0f, 1.0f), 1);
        auto* block = go->AddComponent<EndBlockC>();
        block->SpriteRenderer = renderer;
        return block;
    });
}

Engine::Prefab<CombustibleGroupC> GamePrefabs::CombustibleGroup() {
    return Engine::Prefab<CombustibleGroupC>([] {
        Engine::GameObject* go = Engine::GameObject::Create("CombustibleGroup");
        Engine::GameObject* frameObject = Engine::GameObject::Create("Frame", go->GetTransform());
        auto* frame = AddRenderer(frameObject, Engine::Color(1.0f, 1.0f, 1.0f, 0.35f), 0);
        // Sliced drawing lets the frame be resized while its borders keep their thickness.
        frame->SetDrawMode(Engine::SpriteDrawMode::Sliced);
        // A sibling of the frame and not its child, so moving or scaling the frame leaves the
        // blocks alone.
        Engine::GameObject* blocks = Engine::GameObject::Create("Blocks", go->GetTransform());
        auto* group = go->AddComponent<CombustibleGroupC>();
        group->GroupSpriteRenderer = frame;
        group->BlocksTrans = blocks->GetTransform();
        return group;
    });
}

Engine::Prefab<GroupMaskC> GamePrefabs::GroupMask() {
    return Engine::Prefab<GroupMaskC>([] {
        Engine::GameObject* go = Engine::GameObject::Create("GroupMask");
        Engine::GameObject* fillet = Engine::GameObject::Create("FilletMask", go->GetTransform());
        // One row high and slightly wider than a block: a placeholder sprite is 0.94 units wide,
        // so a centred mask of 1.08 reaches 0.07 past it on both sides.
        fillet->AddComponent<Engine::SpriteMask>()->SetSize({1.08f, 1.0f});
        Engine::GameObject* rect = Engine::GameObject::Create("RectMask", go->GetTransform());
        rect->AddComponent<Engine::SpriteMask>()->SetSize({1.08f, 1.0f});
        auto* mask = go->AddComponent<GroupMaskC>();
        mask->FilletMaskTrans = fillet->GetTransform();
        mask->RectMaskTrans = rect->GetTransform();
        // Masks made from this nested template have the size of the RectMask child above; change
        // the numbers together or the masks no longer line up.
        mask->RectMaskTemplate = Engine::Prefab<Engine::SpriteMask>([] {
            auto* row = Engine::GameObject::Create("RectMask")->AddComponent<Engine::SpriteMask>();
            row->SetSize({1.08f, 1.0f});
            return row;
        });
        return mask;
    });
}

Engine::Prefab<GroupScoreText> GamePrefabs::ScoreText() {
    return Engine::Prefab<GroupScoreText>([] {
        Engine::GameObject* go = Engine::GameObject::Create("GroupScoreText");
        auto* renderer = AddRenderer(go, Engine::Color(1.0f, 0.9f, 0.2f, 1.0f), 4);
        auto* pop = go->AddComponent<GroupScoreText>();
        // Despite the field's name, it receives a sprite renderer.
        pop->MeshRenderer = renderer;
        return pop;
    });
}

// Just an empty object with its controller; the lane has no renderer of its own in this template.
Engine::Prefab<FireSwimlaneC> GamePrefabs::FireSwimlane() {
    return Engine::Prefab<FireSwimlaneC>(
        [] { return Engine::GameObject::Create("FireSwimlane")->AddComponent<FireSwimlaneC>(); });
}

Engine::Prefab<LaneRopeSegmentC> GamePrefabs::LaneRopeSegment() {
    return Engine::Prefab<LaneRopeSegmentC>([] {
        Engine::GameObject* go = Engine::GameObject::Create("LaneRopeSegment");
        auto* renderer = AddRenderer(go, Engine::Color(1.0f, 0.85f, 0.3f, 1.0f), 0);
        auto* segment = go->AddComponent<LaneRopeSegmentC>();
        segment->TriangleSpriteRenderer = renderer;
        return segment;
    });
}

Engine::Prefab<RelayBlock> GamePrefabs::Relay() {
    return Engine::Prefab<RelayBlock>([] {
        Engine::GameObject* go = Engine::GameObject::Create("RelayBlock");
        AddRenderer(go, Engine::Color(1.0f, 0.5f, 0.1f, 1.0f), 5);
        Vunel::Game::Phoenix* phoenix = AddPhoenix(go->GetTransform());
        auto* relay = go->AddComponent<RelayBlock>();
        // RelayBlock is given the Phoenix only; its own renderer stays reachable as a component of
        // the object.
        relay->Phoenix = phoenix;
        return relay;
    });
}

// The sprites share one 8 by 8 texture of a single colour and differ just by name, the prefix plus
// an index from 0: "frame_" with count 2 gives frame_0 and frame_1. A count of 0 or less gives an
// empty atlas.
std::shared_ptr<Engine::SpriteAtlas> GamePrefabs::PlaceholderAtlas(const std::string& name, const std::string& prefix,
                                                                   int count, Engine::Color color) {
    auto texture = std::make_shared<Engine::Texture>(8, 8);
    texture->Fill(Engine::Color32(color));
    auto atlas = std::make_shared<Engine::SpriteAtlas>(name);
    for (int i = 0; i < count; ++i) {
        // The last argument is pixels per unit: 8 pixels at 8 / 0.94, about 8.51, make a sprite
        // 0.94 units wide. On rows one unit apart this leaves a gap of 0.06 between neighbours.
        auto sprite = Engine::Sprite::Create(texture, {0.5f, 0.5f}, 8.0f / 0.94f);
        sprite->SetName(prefix + std::to_string(i));
        atlas->Add(sprite);
    }
    return atlas;
}

// Overwrites the slots it assigns in the given tree. The countdown label has no slot because the
// fuse block template carries it. The two ice cream counts come from the caller, while the gift
// box and environment atlases have fixed sizes.
void GamePrefabs::Fill(AssetTree& tree, int iceCreamCount, int rewardIceCreamCount) {
    tree.FireSwimlaneTemplate = FireSwimlane();
    tree.LaneRopeSegmentTemplate = LaneRopeSegment();
    tree.CombustibleGroupTemplate = CombustibleGroup();
    tree.GroupMaskTemplate = GroupMask();
    tree.GroupScoreTextTemplate = ScoreText();
    tree.FuseBlockTemplate = FuseBlock();
    tree.CombustibleBlockTemplate = CombustibleBlock();
    tree.EndBlockTemplate = EndBlock();
    tree.RelayBlockTemplate = Relay();
    tree.GiftBoxAtlas = PlaceholderAtlas("GiftBox", "giftbox", 4, Engine::Color(0.9f, 0.4f, 0.7f, 1.0f));
    tree.IceCreamAtlas = PlaceholderAtlas("IceCream", "icecream", iceCreamCount, Engine::Color(1.0f, 0.95f, 0.8f, 1.0f));
    tree.RewardIceCreamAtlas =
        PlaceholderAtlas("RewardIceCream", "reward", rewardIceCreamCount, Engine::Color(0.8f, 1.0f, 0.9f, 1.0f));
    tree.EnvironmentAtals = PlaceholderAtlas("Environment", "frame_", 2, Engine::Color(1.0f, 1.0f, 1.0f, 0.35f));
}

}  // namespace Vunel::Game
