#include "BaseLib/Framework/Presentation/ScoreTween.h"

#include <string>

#include "BaseLib/Framework/App/ScoreData.h"
#include "BaseLib/Framework/App/ScoreKey.h"
#include "BaseLib/Framework/Presentation/RichTextEx.h"
#include "BaseLib/Framework/Scene/SceneObjectEx.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"

namespace Vunel::BaseLib::Framework {

void ScoreTween::Awake() {
    m_MoveTween = Engine::Ref<Reusability::MoveTween>(GetComponent<Reusability::MoveTween>());
    m_ScaleTween = Engine::Ref<Reusability::ScaleTween>(GetComponent<Reusability::ScaleTween>());
}

void ScoreTween::OnEnable() {
    BehaviourEx::SetEnableEx(m_MoveTween.Get(), IsMove);
    BehaviourEx::SetEnableEx(m_ScaleTween.Get(), IsScale);
    // Owner-bound: a second enable is refused as a duplicate, and the handler dies with this.
    if (IsMove && m_MoveTween) m_MoveTween->Completed.Add(this, &ScoreTween::OnFlown);
    else if (IsScale && m_ScaleTween) m_ScaleTween->Completed.Add(this, &ScoreTween::OnFlown);
}

void ScoreTween::OnFlown() { Engine::Object::Destroy(GetGameObject()); }

// Templates build fresh objects, so the number and the end position go onto the copy, which
// is woken only after they are set (its MoveTween builds its tween from EndPos at creation).
void ScoreTween::Instantiate(int score, Engine::Vector3 startPos, Engine::Vector3 endPos, Engine::Quaternion rotation,
                             std::string_view spriteAssetName, bool needSign, unsigned signIndex) {
    if (score <= 0 || !Template) return;
    Engine::Prefab<ScoreTween> sleeping = Template;
    sleeping.SetActive(false);
    ScoreTween* copy = Engine::Instantiate(sleeping, startPos, rotation);
    if (!copy) return;
    RichTextEx::SetSpriteNumber(copy->RichText.Get(), score, std::string(spriteAssetName), needSign, signIndex);
    if (auto* move = copy->GetComponent<Reusability::MoveTween>()) move->EndPos = endPos;
    copy->GetGameObject()->SetActive(true);
}

void ScoreTween::SetSpriteAsset(std::shared_ptr<Engine::SpriteAsset> asset) {
    m_SpriteAsset = asset;
    Engine::RichTextLabel* label = RichText.Get();
    if (label && asset && label->GetSpriteAsset() != asset) label->SetSpriteAsset(std::move(asset));
}

}  // namespace Vunel::BaseLib::Framework
