/*
 * Checks the mapping from POSIX-style locale names to languages and their display names, then the
 * choice of which environment variable supplies the locale. Get follows changes to the environment
 * made within one process, which lets the second test switch variables between calls. An override
 * stands above all of them.
 */
#include <gtest/gtest.h>

#include "Engine/Platform/SystemLanguage.h"
#include "ScopedEnv.h"

namespace {

using Engine::SystemLanguage;

TEST(SystemLanguage, LocaleNamesTable) {
    struct Case { const char* locale; SystemLanguage language; const char* name; };
    // Encoding and "@" suffixes are ignored, and letter case does not matter. Chinese depends on
    // the rest of the name: "zh" alone stays Chinese, CN and SG give Simplified, TW and HK give
    // Traditional. In "zh-Hant-SG" the script outranks the region, which alone would give
    // Simplified. "zh_T" must not match TW by its first letter and ends as Simplified.
    const Case cases[] = {
        {"en_US.UTF-8", SystemLanguage::English, "English"},
        {"C", SystemLanguage::English, "English"},
        {"POSIX", SystemLanguage::English, "English"},
        {"C.UTF-8", SystemLanguage::English, "English"},
        {"de_DE@euro", SystemLanguage::German, "German"},
        {"pt_BR", SystemLanguage::Portuguese, "Portuguese"},
        {"nb_NO.UTF-8", SystemLanguage::Norwegian, "Norwegian"},
        {"zh", SystemLanguage::Chinese, "Chinese"},
        {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified, "ChineseSimplified"},
        {"zh_SG", SystemLanguage::ChineseSimplified, "ChineseSimplified"},
        {"zh_TW.Big5", SystemLanguage::ChineseTraditional, "ChineseTraditional"},
        {"zh_HK", SystemLanguage::ChineseTraditional, "ChineseTraditional"},
        {"zh-Hant-SG", SystemLanguage::ChineseTraditional, "ChineseTraditional"},
        {"zh_T", SystemLanguage::ChineseSimplified, "ChineseSimplified"},
        {"JA_jp", SystemLanguage::Japanese, "Japanese"},
        {"xx_YY", SystemLanguage::Unknown, "Unknown"},
        {"", SystemLanguage::Unknown, "Unknown"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(Engine::ParseLocaleLanguage(c.locale), c.language);
        EXPECT_EQ(Engine::GetSystemLanguageName(Engine::ParseLocaleLanguage(c.locale)), c.name);
    }
}

TEST(SystemLanguage, MessagesLocalePrecedenceAndOverride) {
    // LC_ALL outranks the other two, so it has to be unset before LC_MESSAGES can be seen to beat
    // LANG.
    ScopedEnv all("LC_ALL", nullptr);
    ScopedEnv messages("LC_MESSAGES", "fr_FR.UTF-8");
    ScopedEnv lang("LANG", "de_DE.UTF-8");
    EXPECT_EQ(Engine::SystemLanguageInfo::Get(), SystemLanguage::French);
    {
        ScopedEnv forced("LC_ALL", "zh_TW.UTF-8");
        EXPECT_EQ(Engine::SystemLanguageInfo::Get(), SystemLanguage::ChineseTraditional);
    }
    {
        ScopedEnv empty("LC_MESSAGES", "");  // set but empty: falls through to LANG
        EXPECT_EQ(Engine::SystemLanguageInfo::Get(), SystemLanguage::German);
    }
    Engine::SystemLanguageInfo::SetOverride(SystemLanguage::Korean);
    EXPECT_EQ(Engine::SystemLanguageInfo::Get(), SystemLanguage::Korean);
    Engine::SystemLanguageInfo::SetOverride(std::nullopt);
    // Clearing the override exposes the environment again, where LC_MESSAGES is back to French
    // after the inner scope ended.
    EXPECT_EQ(Engine::SystemLanguageInfo::Get(), SystemLanguage::French);
}

}  // namespace
