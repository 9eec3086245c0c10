#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Core/Task.h"
#include "Sdk/Consent/ConsentStore.h"

namespace Sdk::Consent {

// A consent dialog of the package: sections with an on/off toggle, or a privacy-policy link,
// and a close control. Show presents it; each toggle starts at its stored answer (ConsentStore)
// or, unanswered, at its initial value; closing stores every toggle as Yes or No. One dialog is
// up at a time. Who answers it: the window's drawing of it, or, headless, the responder, run on
// the frame after Show (by default it closes the dialog with the toggles as they stand).
class ConsentDialog : public std::enable_shared_from_this<ConsentDialog> {
public:
    struct Section {
        std::string Id;
        std::string Title;
        std::string Description;
        bool Value = false;
    };

    static std::shared_ptr<ConsentDialog> Create() { return std::shared_ptr<ConsentDialog>(new ConsentDialog()); }

    ConsentDialog& AddSection(std::string id, std::string title, std::string description, bool initialValue);
    // Only https addresses are kept; any other leaves the dialog without a link.
    ConsentDialog& AddPrivacyPolicyLink(const std::string& url);

    void Show();
    bool IsShowing() const { return m_Showing; }
    // Resumes once the dialog has been closed.
    Engine::Task<void> WaitUntilClosed();

    // The user's side.
    std::vector<Section>& GetSections() { return m_Sections; }
    const std::optional<std::string>& GetPrivacyPolicyUrl() const { return m_PrivacyPolicyUrl; }
    void SetToggle(const std::string& id, bool value);
    // Opens the link through the platform (https only); false when there is none or it is refused.
    bool OpenPrivacyPolicy();
    void Close();

    // The dialog on screen, if any (the window draws it).
    static std::shared_ptr<ConsentDialog> GetCurrent();
    using Responder = std::function<void(ConsentDialog&)>;
    // Empty: the default responder. A window installs one that does nothing (the user answers).
    static void SetResponder(Responder responder);

private:
    ConsentDialog() = default;

    std::vector<Section> m_Sections;
    std::optional<std::string> m_PrivacyPolicyUrl;
    bool m_Showing = false;
};

}  // namespace Sdk::Consent
