/*
 * Runs a rope segment from its single crossing test to its fade, and brings segments back on Win.
 * Start looks up the camera and begins a 0.5 s wait, after which Update waits for the segment to
 * come into view and calls Detect. A crossing starts the fade, whose completion deactivates the
 * object and marks it invisible. RecordColor must run before any fade, because RestoreColor puts
 * back the colour it saved.
 */
#include "Game/LaneRopeSegmentC.h"

#include <algorithm>
#include <climits>

#include "BaseLib/Framework/App/SceneTimer.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Tween/ValueTweens.h"
#include "Game/CombustibleGroupG.h"
#include "Game/EndBlockC.h"
#include "Game/FuseBlockC.h"
#include "Game/LaneRopeSegmentG.h"
#include "Game/Shared.h"

namespace Vunel::Game {

namespace Framework = BaseLib::Framework;

void LaneRopeSegmentC::Awake() {
    InitModel();
    Subscribe();
}

void LaneRopeSegmentC::OnDestroy() { Unsubscribe(); }

void LaneRopeSegmentC::Subscribe() { Framework::GameStateInfo::GetSingleton().Subscribe(this); }

void LaneRopeSegmentC::Unsubscribe() { Framework::GameStateInfo::GetSingleton().Unsubscribe(this); }

void LaneRopeSegmentC::Start() {
    if (const Engine::Camera* camera = Shared::GetActiveCamera()) m_CameraTrans = camera->GetTransform();
    SwitchCanDetect();
}

void LaneRopeSegmentC::SwitchCanDetect() {
    // The timer holds a Ref and not a raw pointer, because the segment can be destroyed within the
    // half second.
    Framework::SceneTimer::Create(0.5f, [self = Engine::Ref<LaneRopeSegmentC>(this)] {
        if (LaneRopeSegmentC* segment = self.Get()) segment->m_CanDetect = true;
    });
}

void LaneRopeSegmentC::Update() {
    if (!m_CanDetect || !IsInCamera()) return;
    // Cleared before the test, so the segment tests once, even if Detect leaves early because of
    // the game state.
    m_CanDetect = false;
    Detect();
}

void LaneRopeSegmentC::Dispose() {
    m_FadeTweener.Kill();
    BlockC::Dispose();
}

void LaneRopeSegmentC::RecordColor(int i) {
    Engine::SpriteRenderer* renderer = TriangleSpriteRenderer.Get();
    if (!renderer) return;
    m_InitColor = renderer->GetColor();
    // Row 4 gets 1 - 0.2 = 0.8 and row 9 gets 0.55; the 0.5 floor takes over from row 10.
    m_InitColor.a = std::max(1.0f - c_AlphaStep * static_cast<float>(i), c_MinAlpha);
    renderer->SetColor(m_InitColor);
}

void LaneRopeSegmentC::RestoreColor() {
    if (Engine::SpriteRenderer* renderer = TriangleSpriteRenderer.Get()) renderer->SetColor(m_InitColor);
}

bool LaneRopeSegmentC::IsInCamera() const {
    const Engine::Transform* camera = m_CameraTrans.Get();
    if (!camera) return false;
    const float cameraY = camera->GetPosition().y;
    const float y = GetTransform()->GetPosition().y;
    // Both edges count as in view: with the camera at y 10 and a height of 5, segments from 5 to
    // 15 pass.
    return cameraY - Shared::GetOrthographicHeight() <= y && y <= cameraY + Shared::GetOrthographicHeight();
}

void LaneRopeSegmentC::Detect() {
    const auto state = Framework::GameStateInfo::GetSingleton().GetState();
    if (state != Framework::GameState::Ready && state != Framework::GameState::Playing) return;
    const int row = GetElevation();
    std::vector<const CombustibleGroupC*> groups;
    // Groups lacking a fuse or an end block are dropped here, so the loops below can dereference
    // both.
    for (const auto& handle : CombustibleGroupG::GetSingleton().GetElements())
        if (const CombustibleGroupC* g = handle.Get(); g && g->GetFuseBlock() && g->GetEndBlock()) groups.push_back(g);
    for (const CombustibleGroupC* c : groups) {
        // A crossing needs a fuse on this very row and a group of another lane spanning it. For
        // row 5, a fuse at 5 in one lane and a group from 3 to 7 in the other match; a group
        // starting at 6 does not. Both ends of the span are inclusive.
        if (c->GetFuseBlock()->GetElevation() != row) continue;
        for (const CombustibleGroupC* g : groups) {
            if (g->SwimlaneOrder == c->SwimlaneOrder) continue;
            if (g->GetFuseBlock()->GetElevation() <= row && g->GetEndBlock()->GetElevation() >= row) {
                DoFadeTween();
                return;
            }
        }
    }
}

void LaneRopeSegmentC::DoFadeTween() {
    Engine::SpriteRenderer* renderer = TriangleSpriteRenderer.Get();
    if (!renderer) return;
    // Each of the two passes fades to alpha 0.1 in 0.5 s, the second starting again from the first
    // alpha. The segment is therefore nearly transparent at the end and needs RestoreColor before
    // it is shown again.
    m_FadeTweener = Engine::Tweens::Fade(renderer, 0.1f, 0.5f)
                        .SetDelay(0.2f)
                        .SetEase(Engine::Ease::OutCubic)
                        .SetLoops(2, Engine::LoopType::Restart)
                        .OnComplete([self = Engine::Ref<LaneRopeSegmentC>(this)] {
                            if (LaneRopeSegmentC* segment = self.Get()) segment->OnFadeTweenCompleted();
                        });
}

void LaneRopeSegmentC::OnFadeTweenCompleted() {
    m_FadeTweener = Engine::Tween();
    GetGameObject()->SetActive(false);
    // RestoreHigherSementsWhenWin picks its segments by this flag.
    m_Invisible = true;
}

void LaneRopeSegmentC::OnNext(Framework::GameStateInfo* value) {
    if (!value || value->GetState() != Framework::GameState::Win) return;
    if (m_FadeTweener.IsActive()) {
        // A fade still running on Win is rewound before it is killed, so the segment does not stay
        // half transparent.
        m_FadeTweener.Goto(0.0f);
        m_FadeTweener.Kill();
    }
    m_FadeTweener = Engine::Tween();
}

void LaneRopeSegmentC::RestoreHigherSementsWhenWin() {
    if (Framework::GameStateInfo::GetSingleton().GetState() != Framework::GameState::Win) return;
    int maxRow = INT_MIN;
    for (const auto& handle : CombustibleGroupG::GetSingleton().GetElements())
        if (const CombustibleGroupC* g = handle.Get())
            if (const FuseBlockC* fuse = g->GetFuseBlock(); fuse && fuse->GetBurningState() == BurningState::Burning)
                maxRow = std::max(maxRow, fuse->GetElevation());
    // INT_MIN means that no fuse is burning, so there is no row to compare with and nothing is
    // shown.
    if (maxRow == INT_MIN) return;
    const auto elements = LaneRopeSegmentG::GetSingleton().GetElements();
    // Walks a copy of the handles, so activating objects cannot disturb the iteration. With
    // burning fuses on rows 3 and 6, hidden segments from row 7 up return and row 6 stays hidden.
    const std::vector<Engine::Ref<LaneRopeSegmentC>> segments(elements.begin(), elements.end());
    for (const auto& handle : segments) {
        LaneRopeSegmentC* segment = handle.Get();
        if (!segment || !segment->m_Invisible || segment->GetElevation() <= maxRow) continue;
        segment->RestoreColor();
        segment->GetGameObject()->SetActive(true);
    }
}

}  // namespace Vunel::Game
