#pragma once

#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"

namespace Engine {
class Text;
}

namespace Vunel::BaseLib::Framework {

// A number label that pops in scale each time its number changes: UpdateScore writes the number
// and replays a scale tween to endScale (OutBack), after which the scale snaps back to 1. With
// no text or a duration not above 0 there is no tween, and UpdateScore changes nothing.
//
//   ScoreScaleLabel label(countText, 1.1f, 0.2f);
//   label.UpdateScore(3);
//
// Owns its tween: destroying the label kills it. Movable, not copyable.
class ScoreScaleLabel {
public:
    ScoreScaleLabel(Engine::Text* scoreText, float endScale, float duration);
    ~ScoreScaleLabel();
    ScoreScaleLabel(ScoreScaleLabel&& other) noexcept;
    ScoreScaleLabel& operator=(ScoreScaleLabel&& other) noexcept;
    ScoreScaleLabel(const ScoreScaleLabel&) = delete;
    ScoreScaleLabel& operator=(const ScoreScaleLabel&) = delete;

    void UpdateScore(int score);

    const Engine::Tween& GetTweener() const { return m_Tweener; }

private:
    Engine::Ref<Engine::Text> m_ScoreText;
    Engine::Tween m_Tweener;
};

}  // namespace Vunel::BaseLib::Framework
