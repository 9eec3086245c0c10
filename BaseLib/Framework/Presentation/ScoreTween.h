#pragma once

#include <memory>
#include <string_view>

#include "BaseLib/Framework/Presentation/ReusableTweens.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/RichText.h"

namespace Vunel::BaseLib::Framework {


// The floating score: Instantiate, called on an inactive template, makes a copy at a start
// position that flies to the end position and grows with its MoveTween and ScaleTween, and
// destroys itself when the tween it follows completes. Template builds this object.
class ScoreTween : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RichTextLabel> RichText;
    bool IsMove = true;
    bool IsScale = false;
    Engine::Prefab<ScoreTween> Template;

    void Awake() override;
    void OnEnable() override;

    // Nothing for a score not above 0.
    void Instantiate(int score, Engine::Vector3 startPos, Engine::Vector3 endPos, Engine::Quaternion rotation,
                     std::string_view spriteAssetName, bool needSign, unsigned signIndex);

    const std::shared_ptr<Engine::SpriteAsset>& GetSpriteAsset() const { return m_SpriteAsset; }
    void SetSpriteAsset(std::shared_ptr<Engine::SpriteAsset> asset);

private:
    void OnFlown();

    std::shared_ptr<Engine::SpriteAsset> m_SpriteAsset;
    Engine::Ref<Reusability::MoveTween> m_MoveTween;
    Engine::Ref<Reusability::ScaleTween> m_ScaleTween;
};

}  // namespace Vunel::BaseLib::Framework
