#pragma once

#include <memory>
#include <string_view>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/ScoreInfo.h"
#include "BaseLib/Framework/Presentation/ReusableTweens.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/RichText.h"
#include "Engine/UI/Text.h"

namespace Vunel::BaseLib::Framework {

// Shows the current Score of ScoreData whenever ScoreInfo publishes an update with a key. The
// UI canvas subscribes it; it unsubscribes itself when destroyed.
class ScorePanel : public Engine::Behaviour, public Common::IObserver<ScoreInfo>, public Common::ISubscriber {
public:
    Engine::Ref<Engine::Text> ScoreText;

    void OnNext(ScoreInfo* info) override;
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
    void Subscribe() override { ScoreInfo::GetSingleton().Subscribe(this); }
    void Unsubscribe() override { ScoreInfo::GetSingleton().Unsubscribe(this); }
    void OnDestroy() override { Unsubscribe(); }
};

// Shows the current Score on every enable.
class ScoreboardPanel : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> ScoreText;

    void OnEnable() override;
};

// A number label that pops: UpdateScore writes the number and replays a scale to endScale
// (OutBack), after which the scale is back to 1. With a duration of 0 it does nothing.
class ScoreScaleLabel {
public:
    ScoreScaleLabel(Engine::Text* scoreText, float endScale, float duration);
    ~ScoreScaleLabel() { m_Tweener.Kill(); }
    ScoreScaleLabel(const ScoreScaleLabel&) = delete;
    ScoreScaleLabel& operator=(const ScoreScaleLabel&) = delete;

    void UpdateScore(int score);

private:
    Engine::Ref<Engine::Text> m_ScoreText;
    Engine::Tween m_Tweener;
};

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
