/*
 * Shows and hides the tap hint by switching its object on and off, and ties the game's pause to
 * that switch. Activation starts the hand animation through OnEnable, deactivation stops it
 * through OnDisable, and a press on the pointer source leads to Close.
 */
#include "Game/Screens/TapOperationGuide.h"

#include "BaseLib/Framework/App/SystemUtility.h"
#include "Engine/Core/GameObject.h"

namespace Vunel::Game {
inline namespace Screens {

void TapOperationGuide::Awake() {
    OperationGuide::Awake();
    if (auto* source = CanvasPointerEvent.Get()) source->Down.Add(this, &TapOperationGuide::CanvasPointerEvent_Down);
    // Without a hand image there is no animation, and the null checks below let the overlay pause
    // and close all the same.
    if (Engine::Image* hand = HandleImage.Get())
        m_TapImage = std::make_unique<BaseLib::Framework::Reusability::TapImage>(hand);
}

void TapOperationGuide::OnEnable() {
    if (m_TapImage) m_TapImage->Play();
}

void TapOperationGuide::OnDisable() {
    if (m_TapImage) m_TapImage->Stop(false);
}

void TapOperationGuide::OnDestroy() {
    if (m_TapImage) m_TapImage->Stop(true);
}

void TapOperationGuide::Show() {
    if (IsShown()) return;
    BaseLib::Framework::SystemUtility::PauseGame(true);
    GetGameObject()->SetActive(true);
}

void TapOperationGuide::Close() {
    GetGameObject()->SetActive(false);
    BaseLib::Framework::SystemUtility::PauseGame(false);
}

bool TapOperationGuide::IsShown() const { return GetGameObject()->IsActiveSelf(); }

void TapOperationGuide::CanvasPointerEvent_Down(Engine::Vector2, Engine::Vector2, Engine::PointerEventData*) {
    Close();
}

}  // namespace Screens
}  // namespace Vunel::Game
