/*
 * Runs one gift-box flight per enable, or reports completion at once when none can start. The
 * steps depend on their order: the slot and its picture are chosen first, the flying copy is then
 * sized and placed from them, and the sequence is built last from both. Completion comes either
 * from the end of the sequence or directly from OnEnable, and disabling the panel cancels the
 * flight.
 */
#include "Game/Screens/UnpackPanel.h"

#include <algorithm>
#include <vector>

#include "BaseLib/Framework/App/GameStateInfo.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/TransformTweens.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/RectTransform.h"

namespace Vunel::Game {
inline namespace Screens {

using BaseLib::Framework::GameState;
using BaseLib::Framework::GameStateInfo;

void UnpackPanel::Awake() {
    SingletonComponent::Awake();
    // Remembered because a flight leaves the lid raised; OnDisable puts it back here so that the
    // next lift starts from the closed box.
    if (Engine::Image* lid = GiftBoxLidImage.Get()) m_GiftBoxLidInitLocalPos = lid->GetTransform()->GetLocalPosition();
}

void UnpackPanel::OnEnable() {
    const bool forUnpack = m_IsReawrd || GameStateInfo::GetSingleton().GetState() == GameState::Upgrade;
    bool flying = false;
    if (forUnpack) {
        ResetComponents();
        flying = DoUnpackSequence();
    }
    // Cleared only now because ResetUnpackImage reads it to choose the row, and before the event
    // because a listener may hide this panel while it is being raised.
    m_IsReawrd = false;
    // Nothing to fly (a rewarded ad closed without paying out in Lost, a row without a slot for
    // its newest picture): finish at once, or the screen would keep its buttons hidden for good.
    if (!flying) UnpackCompleted.Raise();
}

void UnpackPanel::OnDisable() {
    // Killed, not completed: a panel hidden mid-flight must not report a landing.
    m_Sequence.Kill();
    if (Engine::Image* lid = GiftBoxLidImage.Get()) lid->GetTransform()->SetLocalPosition(m_GiftBoxLidInitLocalPos);
}

void UnpackPanel::ResetComponents() {
    ResetUnpackImage();
    ResetTempImage();
}

void UnpackPanel::ResetUnpackImage() {
    // A slot from an earlier flight must never be the target of this one.
    m_UnpackImage = nullptr;
    m_UnpackSprite = nullptr;
    Engine::Image* slot = nullptr;
    std::shared_ptr<Engine::Sprite> sprite;
    // Generic because the two rows derive from different instantiations of UnpackedPanel and share
    // no base that offers these lookups.
    auto pick = [&](const auto* row) {
        if (!row) return;
        // Both lookups use the stored count minus one, so the count must be raised before this
        // panel is shown: a count of 3 picks index 2.
        slot = row->FindUnpackingImage();
        sprite = row->FindUnpackingSprite();
    };
    if (m_IsReawrd)
        pick(UnpackByRewardPanel.Get());
    else
        pick(UnpackByUpgradePanel.Get());
    if (!slot) return;
    m_UnpackImage = slot;
    m_UnpackImagePos = slot->GetTransform()->GetPosition();
    m_UnpackSprite = std::move(sprite);
    // The picture is set while the slot is transparent, so the landing only has to restore the
    // alpha.
    slot->SetSprite(m_UnpackSprite);
    Engine::Color color = slot->GetColor();
    color.a = 0.0f;
    slot->SetColor(color);
}

void UnpackPanel::ResetTempImage() {
    Engine::Image* temp = TempImage.Get();
    Engine::Transform* start = PathStartPointTrans.Get();
    Engine::Image* slot = m_UnpackImage.Get();
    if (!temp || !start || !slot) return;
    temp->GetTransform()->SetPosition(start->GetPosition());
    temp->SetSprite(m_UnpackSprite);
    const Engine::Rect rect = slot->GetRectTransform()->GetRect();
    // The copy is a square that fits inside the slot: a slot of 120 by 90 gives 90 by 90.
    const float side = std::min(rect.width, rect.height);
    temp->GetRectTransform()->SetSizeDelta(Engine::Vector2(side, side));
    temp->GetTransform()->SetLocalScale(Engine::Vector3(0.0f, 0.0f, 0.0f));
}

bool UnpackPanel::DoUnpackSequence() {
    m_Sequence.Kill();
    Engine::Image* lid = GiftBoxLidImage.Get();
    Engine::Image* temp = TempImage.Get();
    if (!lid || !PathStartPointTrans || !temp || !m_UnpackImage) return false;

    std::vector<Engine::Vector3> waypoints;
    if (Engine::Transform* top = PathPointTopTrans.Get()) waypoints.push_back(top->GetPosition());
    // The side follows the slot's world x, with exactly 0 going left. A missing top or side point
    // is left out, which still leaves a path ending at the slot.
    Engine::Transform* bend = m_UnpackImagePos.x > 0.0f ? PathPointRightTrans.Get() : PathPointLeftTrans.Get();
    if (bend) waypoints.push_back(bend->GetPosition());
    waypoints.push_back(m_UnpackImagePos);

    Engine::Transform* tempTransform = temp->GetTransform();
    // Lid and growth run together for 0.4 s and the flight follows for 1 s, so the event comes
    // after 1.4 s. InCubic starts slowly: half-way through its time the copy has covered an eighth
    // of the path.
    m_Sequence = Engine::Sequence::Create()
                     .Append(Engine::Tweens::LocalMoveY(lid->GetTransform(), c_GiftBoxLidOffset, c_Duration))
                     .Join(Engine::Tweens::Scale(tempTransform, 1.0f, c_Duration))
                     .Append(Engine::Tweens::MovePath(tempTransform, std::move(waypoints), c_PathDuration, 10)
                                 .SetEase(Engine::Ease::InCubic))
                     .SetTarget(this)
                     .OnComplete([this] { OnUnpackCompleted(); })
                     .Pause();
    m_Sequence.Restart();
    return true;
}

void UnpackPanel::OnUnpackCompleted() {
    // The slot may be gone by the time the copy lands; the event is raised regardless, so the
    // screen can go on.
    if (Engine::Image* slot = m_UnpackImage.Get()) {
        Engine::Color color = slot->GetColor();
        color.a = 1.0f;
        slot->SetColor(color);
    }
    UnpackCompleted.Raise();
}

}  // namespace Screens
}  // namespace Vunel::Game
