#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// The user's language as the platform reports it. Numbers are stable (stored nowhere yet, but
// kept in this order so they could be).
enum class SystemLanguage : int {
    Afrikaans = 0, Arabic, Basque, Belarusian, Bulgarian, Catalan, Chinese, Czech, Danish, Dutch,
    English, Estonian, Faroese, Finnish, French, German, Greek, Hebrew, Hungarian, Icelandic,
    Indonesian, Italian, Japanese, Korean, Latvian, Lithuanian, Norwegian, Polish, Portuguese,
    Romanian, Russian, SerboCroatian, Slovak, Slovenian, Spanish, Swedish, Thai, Turkish, Ukrainian,
    Vietnamese, ChineseSimplified, ChineseTraditional, Hindi, Unknown
};

// "English", "ChineseSimplified", ... (the enumerator's name).
std::string_view GetSystemLanguageName(SystemLanguage language);

// The language of a POSIX locale name such as "zh_TW.UTF-8" or "pt_BR@euro". "C" and "POSIX"
// (no locale configured) read as English; anything unrecognised as Unknown. Chinese resolves by
// region or script: Taiwan, Hong Kong, Macau and "Hant" are Traditional, other regions Simplified,
// a bare "zh" plain Chinese.
SystemLanguage ParseLocaleLanguage(std::string_view locale);

class SystemLanguageInfo {
public:
    // The override when set, else the locale of messages: LC_ALL, then LC_MESSAGES, then LANG
    // (the first that is set and non-empty), English when none is.
    static SystemLanguage Get();
    static void SetOverride(std::optional<SystemLanguage> language);
};

}  // namespace Engine
