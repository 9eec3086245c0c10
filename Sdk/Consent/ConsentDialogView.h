#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/FrameHooks.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Button;
class GameObject;
class Toggle;
}  // namespace Engine

namespace Sdk::Consent {

class ConsentDialog;

// Draws the consent dialog on screen (ConsentDialog::GetCurrent) above every game canvas: a
// backdrop that takes every press, a panel with each section's title, description and toggle
// (starting at the dialog's values; a flip is handed to the dialog at once), or the
// privacy-policy link (opened by the dialog, https only), and an OK control that closes the
// dialog, which stores every answer. The view follows the dialog from a frame hook of the input
// step, so it is drawn whatever the game's updates do.
class ConsentDialogView final : public Engine::Behaviour {
public:
    // Creates the view on its own overlay canvas (sorting order c_SortingOrder, the 1080 x 1920
    // reference) that survives scene loads, and returns it. Call it from the scene builder. In a
    // window the user answers the dialog (the package's headless responder is switched off);
    // headless the package's default responder still closes it the frame after it shows.
    static ConsentDialogView* Build();
    static constexpr int c_SortingOrder = 1002;
    static constexpr const char* c_Heading = "Privacy settings";
    static constexpr const char* c_LinkText = "Privacy policy";
    static constexpr const char* c_CloseText = "OK";

    void Awake() override;
    void OnDestroy() override;

    // Builds or drops the panel when the dialog on screen has changed.
    void Refresh();

    // The parts of the dialog now drawn (null when there is none).
    Engine::GameObject* GetPanel() const { return m_Panel.Get(); }
    Engine::Toggle* GetToggle(const std::string& sectionId) const;
    Engine::Button* GetLinkButton() const;
    Engine::Button* GetCloseButton() const;

private:
    void BuildPanel(const std::shared_ptr<ConsentDialog>& dialog);
    void DropPanel();

    std::weak_ptr<ConsentDialog> m_Shown;
    Engine::Ref<Engine::GameObject> m_Panel;
    Engine::FrameHooks::HookId m_Hook = 0;
};

}  // namespace Sdk::Consent
