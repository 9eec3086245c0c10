#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RichText.h"

namespace Vunel::Game {
inline namespace Screens {

// The level banner of Ready: the aim in large digit sprites (the label's sprite asset: 0-9 at
// indices 0-9, ∞ at 10), shaken, dropped by c_MoveY and shrunk away, framed by brackets that
// rise from below and shrink. Each enable (its state panel shown) writes the aim as it stands
// then and replays both 1.5 s sequences from their start; the level waits that long in Ready.
class ReadyTextPanel final : public Engine::Behaviour {
public:
    static constexpr float c_MoveY = 400.0f;

    Engine::Ref<Engine::RichTextLabel> GroupAimText;
    Engine::Ref<Engine::Image> TargetImage;

    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    const Engine::Sequence& GetTextSequence() const { return m_TextSequence; }
    const Engine::Sequence& GetBracketsSequence() const { return m_BracketsSequence; }

private:
    void RestartSEquence();
    void OnBracketsShowCompelted() {}
    void OnBracktsCompleted() {}

    Engine::Sequence m_TextSequence;
    float m_Strength = 50.0f;
    int m_Vibrato = 30;
    Engine::Sequence m_BracketsSequence;
};

}  // namespace Screens
}  // namespace Vunel::Game
