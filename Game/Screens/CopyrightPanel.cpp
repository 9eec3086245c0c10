/*
 * Awake starts the config load and keeps its routine; Start runs a second task that waits for that
 * routine and then fills the three texts. The two sides share m_Loaded and one optional map per
 * section, and the texts are not touched until the load has set the flag on its last line. On the
 * way to a text, each XML value is turned into a string, and blank ones are dropped.
 */
#include "Game/Screens/CopyrightPanel.h"

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/Presentation/StringEx.h"
#include "Engine/Core/GameObject.h"
#include "Engine/UI/Text.h"

namespace {

using Vunel::BaseLib::Common::XmlValue;

std::string TextOf(const XmlValue& value) {
    struct Visitor {
        std::string operator()(const std::string& s) const { return s; }
        // Without this overload a bool would promote to int and print as 1 or 0.
        std::string operator()(bool b) const { return b ? "True" : "False"; }
        std::string operator()(const Engine::XmlDateTime&) const { return {}; }
        // The stream drops trailing zeros: 0.5 gives "0.5", where std::to_string would give
        // "0.500000".
        std::string operator()(float f) const {
            std::ostringstream out;
            out << f;
            return out.str();
        }
        std::string operator()(std::int32_t i) const { return std::to_string(i); }
    };
    return std::visit(Visitor{}, value);
}

bool IsBlank(const std::string& s) {
    // all_of holds for an empty range, so an empty string is blank too. That also drops date
    // values, which TextOf turns into "".
    return std::all_of(s.begin(), s.end(), [](unsigned char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

}  // namespace

// Joined with the platform's separator; the resource layer takes "/" on every platform.
const std::string CopyrightPanel::r_ConfigPath = (std::filesystem::path("Configs") / "CopyrightPanel").generic_string();

void CopyrightPanel::Awake() { m_LoadTask = Engine::Tasks::Run(LoadConfig(), this); }

// Not a routine: hiding the panel before the load ends must not lose the fill.
void CopyrightPanel::Start() { Engine::Tasks::Run(StartAsync(), this); }

void CopyrightPanel::BtnCopyright_Click() { GetGameObject()->SetActive(true); }

Engine::Task<void> CopyrightPanel::LoadConfig() {
    using Vunel::BaseLib::Common::XmlHelper;
    if (Vunel::BaseLib::Common::StringEx::IsValid(r_ConfigPath)) {
        std::optional<std::string> text = co_await Vunel::BaseLib::Framework::StringEx::LoadXMLFromResources(r_ConfigPath);
        if (text && Vunel::BaseLib::Common::StringEx::IsValid(*text)) {
            m_ImageCopyright = co_await XmlHelper::RunReadXMLData(*text, c_ImageElementName, "");
            m_SoundCopyright = co_await XmlHelper::RunReadXMLData(*text, c_SoundElementName, "");
            m_VFXCopyright = co_await XmlHelper::RunReadXMLData(*text, c_VFXElementName, "");
        }
    }
    // Reached as well when the path or the text is not valid: the maps then hold nothing and
    // UpdateText leaves each text alone. An exception in an await above skips this line, so
    // StartAsync fills nothing.
    m_Loaded = true;
}

Engine::Task<void> CopyrightPanel::StartAsync() {
    co_await m_LoadTask;
    if (m_Loaded) UpdateUI();
}

void CopyrightPanel::UpdateUI() {
    UpdateText(TextImageContent.Get(), m_ImageCopyright);
    UpdateText(TextSoundContent.Get(), m_SoundCopyright);
    UpdateText(TextVFXContent.Get(), m_VFXCopyright);
}

void CopyrightPanel::UpdateText(Engine::Text* text, const std::optional<Entries>& entries) {
    if (!text || !entries) return;
    std::string lines;
    for (const auto& entry : *entries) {
        // An empty element reads as "", never as null: blank credits add no line either.
        const std::string value = TextOf(entry.second);
        if (IsBlank(value)) continue;
        lines += value;
        lines += '\n';
    }
    // Values "A", " " and "B" give "A\nB\n". A section that loaded with only blank values still
    // gets here and empties the text, unlike a missing section.
    text->SetText(std::move(lines));
}
