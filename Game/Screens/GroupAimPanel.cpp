/*
 * Awake builds a paused fade for each graphic and a scaling label over the count text;
 * RestartTweener then replays the fades as often as needed. SetAim and SetGroupCount update the
 * display and also store the two numbers that ShakeOnLost compares, so both must be current before
 * it is called.
 */
#include "Game/Screens/GroupAimPanel.h"

#include <string>

#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/Tween/ValueTweens.h"

namespace Vunel::Game {
inline namespace Screens {

void GroupAimPanel::Awake() {
    if (Engine::Text* countText = GroupCountText.Get()) m_ScoreScaleLabel.emplace(countText, 1.1f, 0.2f);
    m_PanelImageTweener = CreateFadeTween(PanelImage.Get());
    m_AimTextTweener = CreateFadeTween(AimText.Get());
    m_GroupCountTextTweener = CreateFadeTween(GroupCountText.Get());
}

void GroupAimPanel::OnDestroy() {
    m_PanelImageTweener.Kill();
    m_AimTextTweener.Kill();
    m_GroupCountTextTweener.Kill();
    m_ScoreScaleLabel.reset();
}

void GroupAimPanel::SetAim(int aim) {
    Engine::Text* aimText = AimText.Get();
    // Without the text m_Aim keeps its old value too, and ShakeOnLost goes on comparing with that.
    if (!aimText) return;
    if (aim == INT_MAX) {
        aimText->SetText("∞");
        m_Aim = INT_MAX;
    } else {
        aimText->SetText(std::to_string(aim));
        m_Aim = aim;
    }
}

void GroupAimPanel::SetGroupCount(int count) {
    if (!m_ScoreScaleLabel) return;
    m_GroupCount = count;
    m_ScoreScaleLabel->UpdateScore(count);
}

void GroupAimPanel::RestartTweener() {
    m_PanelImageTweener.Restart();
    m_AimTextTweener.Restart();
    m_GroupCountTextTweener.Restart();
}

void GroupAimPanel::ShakeOnLost() {
    Engine::Text* countText = GroupCountText.Get();
    // With an aim of 5, a count of 4 shakes and 5 does not. An aim of INT_MAX shakes for every
    // count below it.
    if (m_GroupCount >= m_Aim || !countText) return;
    Engine::Tweens::ShakePosition(countText->GetTransform(), 0.4f, {50.0f, 50.0f, 0.0f}, 100, 90.0f, true, false)
        .SetDelay(0.8f)
        .SetEase(Engine::Ease::OutBounce);
}

Engine::Tween GroupAimPanel::CreateFadeTween(Engine::Graphic* graphic) {
    if (!graphic) return {};
    Engine::Color color = graphic->GetColor();
    // Read before the colour is made transparent, because it is the fade's end value: a graphic at
    // 0.8 drops to 0 and later fades back to 0.8. Read afterwards, it would fade from 0 to 0.
    const float alpha = color.a;
    color.a = 0.0f;
    graphic->SetColor(color);
    // Both lambdas hold the bare pointer, which is why OnDestroy kills the tweens. With auto-kill
    // off, a finished fade stays available for Restart.
    return Engine::Tweens::Alpha([graphic] { return graphic->GetColor(); },
                                 [graphic](Engine::Color c) { graphic->SetColor(c); }, alpha, c_Duration, graphic)
        .SetEase(Engine::Ease::InOutCirc)
        .Pause()
        .SetAutoKill(false);
}

}  // namespace Screens
}  // namespace Vunel::Game
