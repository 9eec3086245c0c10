#pragma once

#include <exception>
#include <optional>
#include <string>

#include "BaseLib/Common/XmlHelper.h"
#include "Engine/Core/Task.h"

namespace Vunel::BaseLib::Framework {

// The app's string table, read once from the text resource "Configs/Localization": a "Special"
// section, the "English" default and, on a Chinese system (plain, Simplified or Traditional), the
// "Chinese" section. The load starts when the singleton is first read; every lookup waits for
// that one load (at once when it is done), then answers nullopt for an empty key or a missing
// entry. A failed load fails every lookup with its error.
//
//   std::optional<std::string> title = co_await Localization::GetSingleton().GetLocalization("Title");
class Localization {
public:
    static Localization& GetSingleton();

    Localization();

    // The user's language, falling back to English only when that gives nothing (an empty text
    // in the language section is an answer).
    Engine::Task<std::optional<std::string>> GetLocalization(std::string key);
    Engine::Task<std::optional<std::string>> GetDefault(std::string key);
    Engine::Task<std::optional<std::string>> GetSpecial(std::string key);

    bool IsLoaded() const { return !m_InitTask.IsRunning(); }

private:
    Engine::Task<void> Init();
    Engine::Task<void> WaitForInit() const;
    static std::optional<std::string> LanguageMediator();
    static std::optional<std::string> Lookup(const std::optional<Common::XmlValueMap>& table, const std::string& key);
    // Writes the template document the table is authored from.
    static void XMLLocalization(const std::string& localizationFullPath);

    Engine::Routine m_InitTask;
    std::exception_ptr m_InitError;
    const std::string r_LocalizationResource;
    const std::string r_Special;
    const std::string r_DefalutLanguage;
    std::optional<Common::XmlValueMap> m_Special;
    std::optional<Common::XmlValueMap> m_Default;
    std::optional<Common::XmlValueMap> m_Localization;
};

}  // namespace Vunel::BaseLib::Framework
