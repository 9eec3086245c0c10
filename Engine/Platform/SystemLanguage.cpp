/*
 * Finds the user's language by turning a locale text such as "pt_BR.UTF-8" into an enum value. Get
 * takes an override first, else hands the first non-empty locale variable to ParseLocaleLanguage,
 * which strips the codeset, lowers the language code and looks it up in a table. Chinese leaves
 * that path, because its script or region chooses between variants. The override is a single
 * atomic, cleared by the Modules-stage reset.
 */
#include "Engine/Platform/SystemLanguage.h"

#include <array>
#include <atomic>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {

// Indexed by enum value, so the order has to follow the enum. A missing entry would still compile
// and leave an empty name at the end.
constexpr std::array<std::string_view, static_cast<int>(SystemLanguage::Unknown) + 1> kNames = {
    "Afrikaans", "Arabic", "Basque", "Belarusian", "Bulgarian", "Catalan", "Chinese", "Czech", "Danish",
    "Dutch", "English", "Estonian", "Faroese", "Finnish", "French", "German", "Greek", "Hebrew",
    "Hungarian", "Icelandic", "Indonesian", "Italian", "Japanese", "Korean", "Latvian", "Lithuanian",
    "Norwegian", "Polish", "Portuguese", "Romanian", "Russian", "SerboCroatian", "Slovak", "Slovenian",
    "Spanish", "Swedish", "Thai", "Turkish", "Ukrainian", "Vietnamese", "ChineseSimplified",
    "ChineseTraditional", "Hindi", "Unknown",
};

// Several codes may share a language, such as "no", "nb" and "nn". "zh" is absent because
// ParseLocaleLanguage handles it before the search.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", SystemLanguage::Afrikaans},  {"ar", SystemLanguage::Arabic},     {"eu", SystemLanguage::Basque},
    {"be", SystemLanguage::Belarusian}, {"bg", SystemLanguage::Bulgarian},  {"ca", SystemLanguage::Catalan},
    {"cs", SystemLanguage::Czech},      {"da", SystemLanguage::Danish},     {"nl", SystemLanguage::Dutch},
    {"en", SystemLanguage::English},    {"et", SystemLanguage::Estonian},   {"fo", SystemLanguage::Faroese},
    {"fi", SystemLanguage::Finnish},    {"fr", SystemLanguage::French},     {"de", SystemLanguage::German},
    {"el", SystemLanguage::Greek},      {"he", SystemLanguage::Hebrew},     {"iw", SystemLanguage::Hebrew},
    {"hu", SystemLanguage::Hungarian},  {"is", SystemLanguage::Icelandic},  {"id", SystemLanguage::Indonesian},
    {"in", SystemLanguage::Indonesian}, {"it", SystemLanguage::Italian},    {"ja", SystemLanguage::Japanese},
    {"ko", SystemLanguage::Korean},     {"lv", SystemLanguage::Latvian},    {"lt", SystemLanguage::Lithuanian},
    {"no", SystemLanguage::Norwegian},  {"nb", SystemLanguage::Norwegian},  {"nn", SystemLanguage::Norwegian},
    {"pl", SystemLanguage::Polish},     {"pt", SystemLanguage::Portuguese}, {"ro", SystemLanguage::Romanian},
    {"ru", SystemLanguage::Russian},    {"sh", SystemLanguage::SerboCroatian}, {"sr", SystemLanguage::SerboCroatian},
    {"hr", SystemLanguage::SerboCroatian}, {"bs", SystemLanguage::SerboCroatian}, {"sk", SystemLanguage::Slovak},
    {"sl", SystemLanguage::Slovenian},  {"es", SystemLanguage::Spanish},    {"sv", SystemLanguage::Swedish},
    {"th", SystemLanguage::Thai},       {"tr", SystemLanguage::Turkish},    {"uk", SystemLanguage::Ukrainian},
    {"vi", SystemLanguage::Vietnamese}, {"hi", SystemLanguage::Hindi},
};

// The cast to unsigned char is needed: tolower is undefined for negative values, which bytes above
// 127 are where char is signed.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

SystemLanguage ChineseVariant(std::string_view rest) {
    // rest is what follows "zh": "", "_TW", "-Hant-HK", "_CN"...
    std::string lower = Lower(rest);
    if (lower.empty()) return SystemLanguage::Chinese;
    // A script tag beats the region, so "-Hans-HK" is Simplified although HK alone means
    // Traditional.
    if (lower.find("hant") != std::string::npos) return SystemLanguage::ChineseTraditional;
    if (lower.find("hans") != std::string::npos) return SystemLanguage::ChineseSimplified;
    const std::string_view region = std::string_view(lower).substr(1, 2);  // after the '_' or '-'
    // A region counts only when no further letter follows its two: "_tw" and "-hk-x" pass, while
    // "_two" has a letter at index 3 and falls to Simplified.
    const bool regionEnds = lower.size() <= 3 || !std::isalpha(static_cast<unsigned char>(lower[3]));
    if (regionEnds && (region == "tw" || region == "hk" || region == "mo")) return SystemLanguage::ChineseTraditional;
    return SystemLanguage::ChineseSimplified;
}

// -1 stands for no override; Get takes any value from 0 up as a language.
std::atomic<int> g_Override{-1};
const StateReset c_Reset{ResetStage::Modules, [] { g_Override.store(-1); }};

}  // namespace

std::string_view GetSystemLanguageName(SystemLanguage language) {
    // A negative value becomes a huge index here and so ends up as "Unknown" too.
    auto index = static_cast<std::size_t>(language);
    return index < kNames.size() ? kNames[index] : kNames.back();
}

SystemLanguage ParseLocaleLanguage(std::string_view locale) {
    // Drop the codeset and modifier: "zh_TW.UTF-8@x" -> "zh_TW".
    locale = locale.substr(0, locale.find_first_of(".@"));
    if (locale == "C" || locale == "POSIX") return SystemLanguage::English;
    std::size_t end = locale.find_first_of("_-");
    std::string code = Lower(locale.substr(0, end));
    std::string_view rest = end == std::string_view::npos ? std::string_view{} : locale.substr(end);
    if (code == "zh") return ChineseVariant(rest);
    for (const auto& [name, language] : kCodes)
        if (code == name) return language;
    return SystemLanguage::Unknown;
}

SystemLanguage SystemLanguageInfo::Get() {
    int forced = g_Override.load();
    if (forced >= 0) return static_cast<SystemLanguage>(forced);
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable that is set and not empty decides, even if its language is Unknown:
        // an empty LC_ALL, no LC_MESSAGES and LANG "fr_FR.UTF-8" give French, but LC_ALL "xx"
        // never reaches LANG.
        if (value && *value) return ParseLocaleLanguage(value);
    }
    return SystemLanguage::English;
}

void SystemLanguageInfo::SetOverride(std::optional<SystemLanguage> language) {
    g_Override.store(language ? static_cast<int>(*language) : -1);
}

}  // namespace Engine
