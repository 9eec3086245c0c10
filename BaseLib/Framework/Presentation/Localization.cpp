/*
 * Loads up to three sections of one XML resource into optional maps and answers key lookups from
 * them in coroutines. The constructor starts Init and keeps the running task; each lookup turns
 * away an empty key, awaits that task through WaitForInit and then searches its map with Lookup.
 * Init stores an exception instead of letting it escape, and WaitForInit throws it again to each
 * caller.
 */
#include "BaseLib/Framework/Presentation/Localization.h"

#include <fstream>
#include <memory>

#include "BaseLib/Framework/Presentation/StringEx.h"
#include "BaseLib/Framework/Presentation/XmlValueText.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Platform/SystemLanguage.h"

namespace Vunel::BaseLib::Framework {

namespace {

// Holds the one instance. c_Reset empties the slot at the Framework reset stage, so the next
// GetSingleton builds a new table and loads again; a reference kept from before the reset dangles.
std::unique_ptr<Localization>& Slot() {
    static std::unique_ptr<Localization> s_Singleton;
    return s_Singleton;
}
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { Slot().reset(); }};

}  // namespace

Localization& Localization::GetSingleton() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<Localization>();
    return *slot;
}

// '/' on every platform: the resource layer takes it everywhere, a platform separator would not be.
Localization::Localization()
    : r_LocalizationResource("Configs/Localization"), r_Special("Special"), r_DefalutLanguage("English") {
    // Started in the body, not in the initialiser list: m_InitTask is declared before the names
    // and maps that Init uses, so there Init could run on members not yet constructed.
    m_InitTask = Engine::Tasks::Run(Init());
}

Engine::Task<void> Localization::Init() {
    try {
        std::optional<std::string> text = co_await StringEx::LoadXMLFromResources(r_LocalizationResource);
        // A missing resource is not an error: the maps stay unset and the lookups answer nullopt.
        if (!text) co_return;
        m_Special = co_await Common::XmlHelper::RunReadXMLData(*text, r_Special, {});
        m_Default = co_await Common::XmlHelper::RunReadXMLData(*text, r_DefalutLanguage, {});
        if (const auto language = LanguageMediator())
            m_Localization = co_await Common::XmlHelper::RunReadXMLData(*text, *language, {});
    } catch (...) {
        // Kept for the lookups, which fail with it; nobody else awaits the load.
        m_InitError = std::current_exception();
    }
}

Engine::Task<void> Localization::WaitForInit() const {
    co_await m_InitTask;
    if (m_InitError) std::rethrow_exception(m_InitError);
}

std::optional<std::string> Localization::LanguageMediator() {
    switch (Engine::SystemLanguageInfo::Get()) {
        case Engine::SystemLanguage::Chinese:
        case Engine::SystemLanguage::ChineseSimplified:
        case Engine::SystemLanguage::ChineseTraditional:
            return "Chinese";
        default:
            return std::nullopt;
    }
}

// An unset map and an absent key give the same nullopt, so a caller cannot tell them apart.
std::optional<std::string> Localization::Lookup(const std::optional<Common::XmlValueMap>& table,
                                                const std::string& key) {
    if (!table) return std::nullopt;
    const auto it = table->find(key);
    if (it == table->end()) return std::nullopt;
    return ToText(it->second);
}

// The key is taken by value because the coroutine may be suspended in WaitForInit after the
// caller's string is gone.
Engine::Task<std::optional<std::string>> Localization::GetSpecial(std::string key) {
    if (key.empty()) co_return std::nullopt;
    co_await WaitForInit();
    co_return Lookup(m_Special, key);
}

Engine::Task<std::optional<std::string>> Localization::GetDefault(std::string key) {
    if (key.empty()) co_return std::nullopt;
    co_await WaitForInit();
    co_return Lookup(m_Default, key);
}

Engine::Task<std::optional<std::string>> Localization::GetLocalization(std::string key) {
    if (key.empty()) co_return std::nullopt;
    co_await WaitForInit();
    // When LanguageMediator gave no language, m_Localization is unset and the key goes straight on
    // to the English map.
    if (auto text = Lookup(m_Localization, key)) co_return text;
    co_return co_await GetDefault(key);
}

// Replaces a file already at the path. Binary mode keeps the line ends as written on every
// platform.
void Localization::XMLLocalization(const std::string& localizationFullPath) {
    std::ofstream out(localizationFullPath, std::ios::binary | std::ios::trunc);
    out << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
           "<Localization>\n"
           "  <English>\n"
           "    <KeyTest>ValueTest</KeyTest>\n"
           "  </English>\n"
           "  <Chinese>\n"
           "    <KeyTest2>ValueTest2</KeyTest2>\n"
           "  </Chinese>\n"
           "</Localization>\n";
}

}  // namespace Vunel::BaseLib::Framework
