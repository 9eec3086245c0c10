/*
 * Awake builds two paused sequences, one for the aim text and one for the brackets, and keeps them
 * alive after they complete. Each enable writes the current aim and restarts both together, so
 * their timings must stay matched: both start shrinking at 1.0 s and end at 1.5 s.
 */
#include "Game/Screens/ReadyTextPanel.h"

#include "BaseLib/Framework/Presentation/RichTextEx.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Game/Shared.h"

namespace Vunel::Game {
inline namespace Screens {

void ReadyTextPanel::Awake() {
    m_TextSequence = Engine::Sequence::Create().Pause().SetAutoKill(false);
    if (Engine::RichTextLabel* label = GroupAimText.Get()) {
        Engine::Transform* t = label->GetTransform();
        m_TextSequence.Append(
            Engine::Tweens::ShakePosition(t, 0.5f, {m_Strength, m_Strength, 0.0f}, m_Vibrato, 90.0f, true, false)
                .SetEase(Engine::Ease::InOutBounce));
        m_TextSequence.AppendInterval(0.5f);
        m_TextSequence.Append(Engine::Tweens::LocalMoveY(t, -c_MoveY, 0.5f).SetEase(Engine::Ease::InOutExpo));
        // Inserted, not appended, so the shrink runs alongside the drop: 0.5 s of shaking and 0.5
        // s of waiting put the drop's start at 1.0. If the shake or the wait changes, this time
        // must change with it.
        m_TextSequence.Insert(1.0f, Engine::Tweens::Scale(t, 0.0f, 0.5f));
    } else {
        m_TextSequence.AppendInterval(0.5f);
    }

    Engine::Image* brackets = TargetImage.Get();
    // The text sequence is complete by now, so a missing image costs only the brackets;
    // m_BracketsSequence then stays default-made.
    if (!brackets) return;
    Engine::Transform* t = brackets->GetTransform();
    m_BracketsSequence = Engine::Sequence::Create().Pause().SetAutoKill(false);
    // From-mode puts the brackets at -600 at once; they rise to where the scene placed them.
    m_BracketsSequence.Append(Engine::Tweens::LocalMoveY(t, -600.0f, 0.5f).SetFrom().SetEase(Engine::Ease::InExpo))
        .AppendInterval(0.5f)
        .AppendCallback([this] { OnBracketsShowCompelted(); })
        .Append(Engine::Tweens::Scale(t, 0.0f, 0.5f).SetEase(Engine::Ease::InBack));
    m_BracketsSequence.OnComplete([this] { OnBracktsCompleted(); });
}

void ReadyTextPanel::OnEnable() {
    if (Engine::RichTextLabel* label = GroupAimText.Get()) {
        // Past the last level the aim is not read at all; sprite 10 stands in its place.
        if (Shared::s_Level > Shared::GetLevelMax())
            label->SetText("<sprite index=10>");
        else
            BaseLib::Framework::RichTextEx::SetSpriteNumber(label, Shared::s_SwimlaneGroupAim, {}, false, 11);
    }
    RestartSEquence();
}

void ReadyTextPanel::OnDestroy() {
    // The callbacks hold this component.
    m_TextSequence.Kill();
    m_BracketsSequence.Kill();
}

void ReadyTextPanel::RestartSEquence() {
    m_TextSequence.Restart();
    m_BracketsSequence.Restart();
}

}  // namespace Screens
}  // namespace Vunel::Game
