#pragma once

#include <memory>

#include "BaseLib/Framework/App/SingletonComponent.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/Tween.h"
#include "Game/Screens/UnpackPanels.h"

namespace Engine {
class Image;
class Sprite;
class Transform;
}  // namespace Engine

namespace Vunel::Game {
inline namespace Screens {

// The gift box of the end-of-level screen. Each time it is shown for an unpack (IsReawrd set, or
// the state is Upgrade) it lifts the lid while a copy of the newest picture of the row grows out
// of the box, then flies the copy along a curve over the box, bending to the side of the slot,
// into that row's newest slot; the slot itself stays transparent until the copy lands. Then
// UnpackCompleted is raised.
//
// When there is nothing to fly (no slot for the newest picture, or the box is not wired), it
// raises UnpackCompleted at once, so the screen never waits for a flight that cannot come.
// Every enable clears IsReawrd.
class UnpackPanel : public BaseLib::Framework::SingletonComponent<UnpackPanel> {
public:
    static constexpr float c_GiftBoxLidOffset = 100.0f;  // the lid's raised local y
    static constexpr float c_Duration = 0.4f;            // lid and grow
    static constexpr float c_PathDuration = 1.0f;        // flight

    Engine::Ref<Engine::Image> TempImage;
    Engine::Ref<Engine::Image> GiftBoxLidImage;
    Engine::Ref<Engine::Transform> PathStartPointTrans;
    Engine::Ref<Engine::Transform> PathPointTopTrans;
    Engine::Ref<Engine::Transform> PathPointLeftTrans;
    Engine::Ref<Engine::Transform> PathPointRightTrans;
    Engine::Ref<Vunel::Game::UnpackByUpgradePanel> UnpackByUpgradePanel;
    Engine::Ref<Vunel::Game::UnpackByRewardPanel> UnpackByRewardPanel;

    Engine::Event<> UnpackCompleted{"UnpackPanel.UnpackCompleted"};

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    bool GetIsReawrd() const { return m_IsReawrd; }
    void SetIsReawrd(bool value) { m_IsReawrd = value; }

    // Picks the slot and prepares the flying copy for the next flight.
    void ResetComponents();

    // The running flight (dead when none).
    const Engine::Sequence& GetSequence() const { return m_Sequence; }

private:
    void ResetUnpackImage();
    void ResetTempImage();
    bool DoUnpackSequence();
    void OnUnpackCompleted();

    bool m_IsReawrd = false;
    Engine::Vector3 m_GiftBoxLidInitLocalPos;
    Engine::Ref<Engine::Image> m_UnpackImage;
    Engine::Vector3 m_UnpackImagePos;
    std::shared_ptr<Engine::Sprite> m_UnpackSprite;
    Engine::Sequence m_Sequence;
};

}  // namespace Screens
}  // namespace Vunel::Game
