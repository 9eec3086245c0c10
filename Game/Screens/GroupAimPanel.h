#pragma once

#include <climits>
#include <optional>

#include "BaseLib/Framework/Presentation/ScoreScaleLabel.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"

namespace Vunel::Game {

// The classes of the game's screens sit in this inline namespace only so that they can link
// beside the stand-ins of the same names the model used before them; code names them
// Vunel::Game::X either way.
inline namespace Screens {

// One lane's part of the aim display: the aim ("∞" when unreachable) and the lane's ignited
// count, which pops each time it changes. Its three graphics start transparent and fade in over
// c_Duration on every RestartTweener. The display (SwimlaneGroupAimPanel) owns five of these and
// assigns them to lanes through SwimlaneOrder (-1: serves no lane).
class GroupAimPanel : public Engine::Behaviour {
public:
    static constexpr float c_Duration = 4.0f;

    Engine::Ref<Engine::Image> PanelImage;
    Engine::Ref<Engine::Text> AimText;
    Engine::Ref<Engine::Text> GroupCountText;

    void Awake() override;
    void OnDestroy() override;

    int GetSwimlaneOrder() const { return m_SwimlaneOrder; }
    void SetSwimlaneOrder(int order) { m_SwimlaneOrder = order; }

    // INT_MAX shows "∞". Nothing without AimText.
    void SetAim(int aim);
    // Nothing before Awake made the label, or without GroupCountText.
    void SetGroupCount(int count);
    // Replays the three fade-ins from transparent.
    void RestartTweener();
    // Shakes the count when it fell short of the aim.
    void ShakeOnLost();

    int GetAim() const { return m_Aim; }
    int GetGroupCount() const { return m_GroupCount; }

    // The graphic's alpha from 0 to its current alpha over c_Duration, paused, kept when complete;
    // the graphic turns transparent at once. No tween for a missing graphic.
    static Engine::Tween CreateFadeTween(Engine::Graphic* graphic);

private:
    Engine::Tween m_PanelImageTweener;
    Engine::Tween m_AimTextTweener;
    Engine::Tween m_GroupCountTextTweener;
    int m_SwimlaneOrder = -1;
    int m_Aim = 0;
    std::optional<BaseLib::Framework::ScoreScaleLabel> m_ScoreScaleLabel;
    int m_GroupCount = 0;
};

}  // namespace Screens
}  // namespace Vunel::Game
