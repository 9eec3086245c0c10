/*
 * Builds one paused scale tween in the constructor and replays it on each UpdateScore. A single
 * label holds the tween handle at a time: moves empty the source, and destruction kills what is
 * held.
 */
#include "BaseLib/Framework/Presentation/ScoreScaleLabel.h"

#include <string>
#include <utility>

#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/UI/Text.h"

namespace Vunel::BaseLib::Framework {

ScoreScaleLabel::ScoreScaleLabel(Engine::Text* scoreText, float endScale, float duration) : m_ScoreText(scoreText) {
    // The negated comparison also rejects a NaN duration.
    if (!scoreText || !(duration > 0.0f)) return;
    Engine::Transform* transform = scoreText->GetTransform();
    const Engine::Ref<Engine::Transform> target(transform);
    // Without SetAutoKill(false) the tween would be gone after its first run and could not be
    // restarted. The callback captures a Ref to the transform instead of this, so moving the label
    // does not disturb it.
    m_Tweener = Engine::Tweens::Scale(transform, endScale, duration)
                    .Pause()
                    .SetAutoKill(false)
                    .SetEase(Engine::Ease::OutBack)
                    .OnComplete([target] {
                        if (Engine::Transform* t = target.Get()) t->SetLocalScale(Engine::Vector3::One());
                    });
}

ScoreScaleLabel::~ScoreScaleLabel() { m_Tweener.Kill(); }

// The source is left with an empty handle, so its destructor does not kill the tween taken over
// here.
ScoreScaleLabel::ScoreScaleLabel(ScoreScaleLabel&& other) noexcept
    : m_ScoreText(std::move(other.m_ScoreText)), m_Tweener(std::exchange(other.m_Tweener, Engine::Tween())) {}

ScoreScaleLabel& ScoreScaleLabel::operator=(ScoreScaleLabel&& other) noexcept {
    if (this != &other) {
        // The old tween must be killed before its handle is overwritten, or it would live on
        // without an owner.
        m_Tweener.Kill();
        m_ScoreText = std::move(other.m_ScoreText);
        m_Tweener = std::exchange(other.m_Tweener, Engine::Tween());
    }
    return *this;
}

void ScoreScaleLabel::UpdateScore(int score) {
    Engine::Text* text = m_ScoreText.Get();
    if (!text || !m_Tweener.IsActive()) return;
    text->SetText(std::to_string(score));
    m_Tweener.Restart();
}

}  // namespace Vunel::BaseLib::Framework
