/*
 * Runs one consent dialog at a time, from stored answers to toggles and back to the store. Show
 * loads earlier answers, makes the dialog current and posts a step that lets the responder act on
 * it, or closes it when there is none. Close writes the toggles to ConsentStore and clears
 * m_Showing, which is what WaitUntilClosed polls.
 */
#include "Sdk/Consent/ConsentDialog.h"

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Platform/UrlOpener.h"

namespace Sdk::Consent {

namespace {
std::shared_ptr<ConsentDialog>& Current() {
    static std::shared_ptr<ConsentDialog> s_Current;
    return s_Current;
}
ConsentDialog::Responder& CustomResponder() {
    static ConsentDialog::Responder s_Responder;
    return s_Responder;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Services, [] {
    // Drops the dialog without calling Close, so its toggles are not stored.
    Current().reset();
    CustomResponder() = nullptr;
}};
}  // namespace

ConsentDialog& ConsentDialog::AddSection(std::string id, std::string title, std::string description, bool initialValue) {
    m_Sections.push_back({std::move(id), std::move(title), std::move(description), initialValue});
    return *this;
}

// The prefix test is case-sensitive, and a refused address also removes a link accepted earlier.
ConsentDialog& ConsentDialog::AddPrivacyPolicyLink(const std::string& url) {
    if (url.starts_with("https://") && Engine::UrlOpener::IsAllowed(url)) {
        m_PrivacyPolicyUrl = url;
    } else {
        Engine::Debug::LogWarning("Consent dialog: the privacy-policy link must be an https address; none shown");
        m_PrivacyPolicyUrl.reset();
    }
    return *this;
}

void ConsentDialog::Show() {
    if (m_Showing) return;
    // Closing the other dialog stores its answers, so this must come before the loop below reads
    // the store.
    if (auto& current = Current(); current && current.get() != this) current->Close();
    for (Section& section : m_Sections) {
        const ConsentState stored = ConsentStore::Get(section.Id);
        // A stored answer replaces the section's value; an unanswered section keeps its initial
        // value or an earlier SetToggle.
        if (stored != ConsentState::Unanswered) section.Value = stored == ConsentState::Yes;
    }
    m_Showing = true;
    Current() = shared_from_this();
    // A weak pointer, so the posted step does not keep the dialog alive and does nothing if it was
    // closed or destroyed meanwhile.
    std::weak_ptr<ConsentDialog> self = weak_from_this();
    Engine::MainThread::Post([self] {
        auto dialog = self.lock();
        if (!dialog || !dialog->m_Showing) return;
        if (CustomResponder()) CustomResponder()(*dialog);
        else dialog->Close();
    });
}

Engine::Task<void> ConsentDialog::WaitUntilClosed() {
    std::shared_ptr<ConsentDialog> self = shared_from_this();  // kept alive by the frame
    ConsentDialog* dialog = self.get();
    co_await Engine::Tasks::WaitUntil([dialog] { return !dialog->m_Showing; });
}

// Changes only the value in memory, which reaches the store at Close; an unknown id is ignored.
void ConsentDialog::SetToggle(const std::string& id, bool value) {
    for (Section& section : m_Sections)
        if (section.Id == id) section.Value = value;
}

bool ConsentDialog::OpenPrivacyPolicy() {
    return m_PrivacyPolicyUrl && Engine::UrlOpener::OpenURL(*m_PrivacyPolicyUrl);
}

// Stores every section, including untouched ones, so none stays Unanswered. A second call does
// nothing.
void ConsentDialog::Close() {
    if (!m_Showing) return;
    for (const Section& section : m_Sections)
        ConsentStore::Set(section.Id, section.Value ? ConsentState::Yes : ConsentState::No);
    m_Showing = false;
    if (Current().get() == this) Current().reset();
}

std::shared_ptr<ConsentDialog> ConsentDialog::GetCurrent() { return Current(); }

void ConsentDialog::SetResponder(Responder responder) { CustomResponder() = std::move(responder); }

}  // namespace Sdk::Consent
