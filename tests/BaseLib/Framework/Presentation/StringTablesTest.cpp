/*
 * Checks the text lookups of Localization and CompanyInfo against XML files written below the
 * test's own asset root. Loading is asynchronous, so Start runs a lookup into a shared Answer,
 * Pump runs frames until a condition holds, and Ask joins the two into one blocking call. A test
 * writes its file and sets the language before it first asks the table, because the table reads
 * the language when it is made and loads its file once.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "BaseLib/Framework/Presentation/CompanyInfo.h"
#include "BaseLib/Framework/Presentation/Localization.h"
#include "Engine/Platform/SystemLanguage.h"
#include "Engine/Resources/Resources.h"
#include "PresentationFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Engine::SystemLanguage;
using Text = std::optional<std::string>;

// The flag is separate from the value because nullopt is a proper answer, meaning "no such text",
// and must not be mistaken for "not answered yet".
struct Answer {
    bool done = false;
    Text value;
};

// The coroutine holds its own share of the answer, so it has somewhere to write even if the caller
// has stopped waiting. The value is stored before the flag, so whoever sees done also sees the
// value.
Engine::Task<void> Store(Engine::Task<Text> task, std::shared_ptr<Answer> out) {
    out->value = co_await task;
    out->done = true;
}

// The answer may already be done on return, when the lookup has nothing to wait for.
std::shared_ptr<Answer> Start(Engine::Task<Text> task) {
    auto answer = std::make_shared<Answer>();
    (void)Engine::Tasks::Run(Store(std::move(task), answer));
    return answer;
}

// Each entry serves a case: Title is in both languages, OnlyEnglish is missing in Chinese, Blank
// is present but empty there, Lives carries a type, and Build sits in Special alone.
const char* const c_Table = R"(<?xml version="1.0" encoding="utf-8"?>
<Localization xmlns:v="https://schema.vunel.com/Data/XML/Schema">
  <Special>
    <Build>Night</Build>
  </Special>
  <English>
    <Title>Fuse</Title>
    <OnlyEnglish>Hello</OnlyEnglish>
    <Blank>Not blank</Blank>
    <v:Lives ActualType="Int">3</v:Lives>
  </English>
  <Chinese>
    <Title>引线</Title>
    <Blank></Blank>
  </Chinese>
</Localization>
)";

class StringTables : public PresentationTest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // An ofstream creates no folders, so Configs must exist before Write opens a file in it.
        std::filesystem::create_directories(m_Root / "assets" / "Configs");
    }
    void TearDown() override {
        Pump([] { return false; }, 5);  // let pending loads come back before the engine goes
        Fixture::TearDown();
    }
    void Configure() override {
        Fixture::Configure();
        Engine::Resources::SetRoot(m_Root / "assets");
    }
    void Write(const std::string& path, const std::string& text) {
        std::ofstream(m_Root / "assets" / path, std::ios::binary) << text;
    }
    template <class F>
    static void Pump(F&& until, int maxFrames = 2000) {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // 1 ms sleep gives a background load time to finish, and the frame limit turns a load that
        // never comes back into a failed check instead of a hang.
        for (int i = 0; i < maxFrames && !until(); ++i) {
            Frame();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static Text Ask(Engine::Task<Text> task) {
        auto answer = Start(std::move(task));
        Pump([&] { return answer->done; });
        // After a timeout the value would be nullopt, the same as a missing text, so this check is
        // what tells the two apart.
        EXPECT_TRUE(answer->done);
        return answer->value;
    }
};

TEST_F(StringTables, LanguageDecidesTheSectionAndEnglishFillsOnlyWhatIsMissing) {
    Write("Configs/Localization.xml", c_Table);
    struct Case {
        SystemLanguage language;
        const char* key;
        Text expected;
    };
    // All three Chinese settings read the Chinese section, and Japanese, which has none, gets
    // English. The fallback is per key and only for absent entries: the empty Chinese Blank is
    // returned as "" and not replaced by "Not blank".
    const Case cases[] = {
        {SystemLanguage::ChineseTraditional, "Title", "引线"},
        {SystemLanguage::ChineseSimplified, "Title", "引线"},
        {SystemLanguage::Chinese, "OnlyEnglish", "Hello"},  // missing in Chinese
        {SystemLanguage::Chinese, "Blank", ""},             // an empty text is an answer
        {SystemLanguage::Chinese, "Lives", "3"},            // typed values read as their text
        {SystemLanguage::Chinese, "Nowhere", std::nullopt},
        {SystemLanguage::Japanese, "Title", "Fuse"},
        {SystemLanguage::English, "Blank", "Not blank"},
        {SystemLanguage::English, "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(Engine::GetSystemLanguageName(c.language)) + " " + c.key);
        StartOver();  // a fresh table, which reads the language when it is made
        // Set after StartOver and before GetSingleton makes the new table; set any later, the
        // table would already have chosen its section.
        Engine::SystemLanguageInfo::SetOverride(c.language);
        EXPECT_EQ(Ask(Localization::GetSingleton().GetLocalization(c.key)), c.expected);
    }
    // These still use the table of the last case. GetDefault reads the English section, while
    // GetSpecial stays within Special and has no fallback, so Title gives nothing there although
    // English has it.
    EXPECT_EQ(Ask(Localization::GetSingleton().GetDefault("Title")), Text("Fuse"));
    EXPECT_EQ(Ask(Localization::GetSingleton().GetSpecial("Build")), Text("Night"));
    EXPECT_EQ(Ask(Localization::GetSingleton().GetSpecial("Title")), std::nullopt);
    EXPECT_EQ(Ask(Localization::GetSingleton().GetDefault("")), std::nullopt);
}

TEST_F(StringTables, LookupsStartedBeforeTheLoadAllWaitForTheOneLoad) {
    Write("Configs/Localization.xml", c_Table);
    Engine::SystemLanguageInfo::SetOverride(SystemLanguage::English);
    Localization& table = Localization::GetSingleton();
    ASSERT_FALSE(table.IsLoaded());
    auto first = Start(table.GetLocalization("Title"));
    auto second = Start(table.GetSpecial("Build"));
    // No frame has run since the lookups started, so neither can have its answer yet. Each must
    // later receive its own text from the shared load.
    EXPECT_FALSE(first->done);
    EXPECT_FALSE(second->done);
    Pump([&] { return first->done && second->done; });
    EXPECT_EQ(first->value, Text("Fuse"));
    EXPECT_EQ(second->value, Text("Night"));
    // Once loaded, a lookup answers without waiting a frame.
    auto third = Start(table.GetDefault("OnlyEnglish"));
    EXPECT_TRUE(third->done);
    EXPECT_EQ(third->value, Text("Hello"));
}

// No XML is written here, so a failed load must still finish the waiting lookups, with nullopt;
// otherwise Ask would run into its frame limit.
TEST_F(StringTables, MissingResourceAnswersNothing) {
    Engine::SystemLanguageInfo::SetOverride(SystemLanguage::Chinese);
    EXPECT_EQ(Ask(Localization::GetSingleton().GetLocalization("Title")), std::nullopt);
    EXPECT_EQ(Ask(Localization::GetSingleton().GetSpecial("Build")), std::nullopt);
    CompanyInfo::InitCompanyInfo();
    // There is no event to wait for when the file is missing, so a fixed 20 frames give the load
    // time to fail before the name is checked.
    Pump([] { return false; }, 20);
    EXPECT_EQ(CompanyInfo::GetCompanyName(), std::nullopt);
}

TEST_F(StringTables, CompanyNamesAreNullUntilLoadedAndTypedEntriesStayNull) {
    Write("VunelCoLtd.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<Info xmlns:v="https://schema.vunel.com/Data/XML/Schema">
  <CompanyInfo>
    <CompanyName>Name</CompanyName>
    <v:CompanyNameEN ActualType="Int">7</v:CompanyNameEN>
    <v:CompanyShortName ActualType="String">Short</v:CompanyShortName>
  </CompanyInfo>
</Info>
)");
    CompanyInfo::InitCompanyInfo();
    EXPECT_EQ(CompanyInfo::GetCompanyName(), std::nullopt);  // right after the hook
    // The name's arrival signals that the load is over. The nullopt checks that follow mean
    // something only after that point.
    Pump([] { return CompanyInfo::GetCompanyName().has_value(); });
    EXPECT_EQ(CompanyInfo::GetCompanyName(), Text("Name"));
    // The Int entry stays null instead of becoming "7", unlike Localization, which returns its Int
    // entry as "3". An entry typed as String does count as text.
    EXPECT_EQ(CompanyInfo::GetCompanyNameEN(), std::nullopt);
    EXPECT_EQ(CompanyInfo::GetCompanyShortName(), Text("Short"));
    EXPECT_EQ(CompanyInfo::GetCompanyShortNameEN(), std::nullopt);
}

TEST_F(StringTables, ShippedResourcesRead) {
    // Replaces the test's asset root, so the lookups below read the resources delivered with the
    // program and not a table written here.
    Engine::Resources::SetRoot({});
    Engine::SystemLanguageInfo::SetOverride(SystemLanguage::ChineseSimplified);
    EXPECT_EQ(Ask(Localization::GetSingleton().GetLocalization("KeyTest2")), Text("ValueTest2"));
    EXPECT_EQ(Ask(Localization::GetSingleton().GetLocalization("KeyTest")), Text("ValueTest"));
    EXPECT_EQ(Ask(Localization::GetSingleton().GetSpecial("GameName")), Text("Fuse Relay"));
    CompanyInfo::InitCompanyInfo();
    Pump([] { return CompanyInfo::GetCompanyShortNameEN().has_value(); });
    EXPECT_EQ(CompanyInfo::GetCompanyNameEN(), Text("Vunel Co., Ltd."));
    EXPECT_EQ(CompanyInfo::GetCompanyShortNameEN(), Text("Vunel"));
}

}  // namespace
