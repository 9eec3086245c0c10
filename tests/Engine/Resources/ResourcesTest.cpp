/*
 * Checks how assets are found, shared and refused: path spelling first, then loads from disk,
 * links, background loading and a prebuilt atlas. The fixture builds a small assets tree in the
 * temp directory and points the static Resources root at it, so later loads resolve there. Files
 * placed beside that tree serve as targets that must stay out of reach. Refusals are judged twice,
 * by the null result and by the number of log lines, so an extra load inside a counted test
 * changes its totals.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "Engine/Core/MainThread.h"
#include "Engine/Core/Task.h"
#include "Engine/Core/TaskScheduler.h"
#include "Engine/Core/ThreadPool.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/AssetsPath.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Resources/TextAsset.h"
#include "Engine/Core/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Engine::Resources;

// Separators are unified before segments are judged, so both slash styles give one spelling:
// "a//b/./c/" loses its empty and "." segments and becomes "a/b/c". A ".." segment is refused even
// where it would resolve inside the root, as "a\..\b" would. "./" has nothing left once its "." is
// dropped, so it is refused like the empty path.
TEST(Resources, NormalizesSeparatorsAndRefusesPathsThatCouldEscape) {
    const struct {
        const char* in;
        const char* out;  // null: refused
    } cases[] = {
        {"Settings/Game", "Settings/Game"},   {"Settings\\Game", "Settings/Game"},
        {"a//b/./c/", "a/b/c"},               {"../secret", nullptr},
        {"a/../../b", nullptr},               {"a\\..\\b", nullptr},
        {"/etc/passwd", nullptr},             {"\\\\server\\share", nullptr},
        {"C:/Windows", nullptr},              {"", nullptr},
        {"./", nullptr},
    };
    for (const auto& c : cases) {
        const auto normalized = Resources::NormalizePath(c.in);
        if (c.out) {
            // Fatal on purpose: the next line dereferences the optional, which is undefined when
            // it is empty.
            ASSERT_TRUE(normalized) << c.in;
            EXPECT_EQ(*normalized, c.out) << c.in;
        } else {
            EXPECT_FALSE(normalized) << c.in;
        }
    }
}

// A private assets directory for one test; the default root comes back afterwards.
class ResourcesDir : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's files.
        m_Root = fs::temp_directory_path() / ("fuserelay_resources_" + std::to_string(::getpid()));
        fs::remove_all(m_Root);
        fs::create_directories(m_Root / "assets" / "Settings");
        Write("assets/Settings/Game.json", R"({"lives": 3})");
        // Cut off after exactly 10 characters, so the parser runs out of text at offset 10, which
        // the log test looks for.
        Write("assets/Settings/Broken.json", R"({"lives": )");
        Write("assets/Texts/Company.txt", "Vunel");
        // Lies beside the assets folder, not in it: the target for both the "../outside" path and
        // the link below.
        Write("outside.txt", "secret");
        std::error_code ec;
        fs::create_symlink(m_Root / "outside.txt", m_Root / "assets" / "Texts" / "Link.txt", ec);
        Resources::SetRoot(m_Root / "assets");
    }
    void TearDown() override { fs::remove_all(m_Root); }
    void Write(const std::string& rel, const std::string& text) {
        // An ofstream does not create folders, so the parents come first. The stream is a
        // temporary, so the file is flushed and closed before Write returns and can be loaded at
        // once.
        fs::create_directories((m_Root / rel).parent_path());
        std::ofstream(m_Root / rel, std::ios::binary) << text;
    }
    // The parent of the assets root, which lets tests also write files outside the assets.
    fs::path m_Root;
};

TEST_F(ResourcesDir, LoadsTextAndSettingsByPathWithoutExtensionAndSharesThem) {
    const auto text = Resources::Load<Engine::TextAsset>("Texts\\Company");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "Vunel");
    EXPECT_EQ(text->GetName(), "Company");
    // Compares pointers, not contents. The first load used a backslash, so the two spellings must
    // lead to one entry, and `text` keeps that object alive between the loads.
    EXPECT_EQ(Resources::Load<Engine::TextAsset>("Texts/Company"), text);  // same live object

    const auto settings = Resources::Load<Engine::JsonAsset>("Settings/Game");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetRoot()["lives"].AsInt(), 3);
    // A .json is also readable as plain text.
    EXPECT_EQ(Resources::Load<Engine::TextAsset>("Settings/Game")->GetText(), R"({"lives": 3})");
}

TEST_F(ResourcesDir, MissingMalformedOrEscapingAssetsGiveNullAndALogLine) {
    // Has to exist before the first load, since the totals at the end cover the whole test.
    EngineTest::LogCapture log;
    EXPECT_FALSE(Resources::Load<Engine::TextAsset>("Texts/Nope"));
    EXPECT_FALSE(Resources::Load<Engine::TextAsset>("Texts/Company.txt"));  // the extension is not part of the path
    EXPECT_FALSE(Resources::Load<Engine::JsonAsset>("Settings/Broken"));
    EXPECT_FALSE(Resources::Load<Engine::TextAsset>("../outside"));
    EXPECT_FALSE(Resources::Load<Engine::TextAsset>("Texts/Link"));  // a link pointing out of the assets
    EXPECT_FALSE(Resources::Load<Engine::Sprite>("Texts/Company"));
    EXPECT_FALSE(Resources::Load<Engine::SpriteAtlas>("Texts"));
    EXPECT_EQ(log.CountOf(Engine::LogType::Warning), 8u);  // the link twice: refused, then missing
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 1u);    // the malformed JSON, with its offset
    // Index 2 is the line for Broken.json: the two failed loads ahead of it take the first two
    // places, so the order of these calls matters.
    EXPECT_NE(log.Messages.at(2).Text.find("offset 10"), std::string::npos);
}

// Links are followed while they stay inside the assets, whether the link is the file or a folder
// on its way.
TEST_F(ResourcesDir, LinksCountOnlyWhileTheyStayInside) {
    fs::create_directories(m_Root / "elsewhere");
    Write("elsewhere/Note.txt", "outside");
    std::error_code ec;
    fs::create_directory_symlink(m_Root / "elsewhere", m_Root / "assets" / "Out", ec);
    fs::create_directory_symlink(m_Root / "assets" / "Texts", m_Root / "assets" / "Aliases", ec);
    fs::create_symlink(m_Root / "assets" / "Texts" / "Company.txt", m_Root / "assets" / "Texts" / "Same.txt", ec);
    ASSERT_FALSE(ec) << ec.message();
    // "Aliases/Same" crosses two links, a folder and then a file, and both stay inside.
    // "Aliases/Link" starts through the same permitted folder but ends at outside.txt, so a check
    // of the folder alone would let it through.
    const struct {
        const char* path;
        const char* text;  // null: refused
    } cases[] = {
        {"Texts/Company", "Vunel"},  {"Texts/Same", "Vunel"},   {"Aliases/Company", "Vunel"},
        {"Aliases/Same", "Vunel"},   {"Out/Note", nullptr},     {"Aliases/Link", nullptr},
    };
    EngineTest::LogCapture log;
    for (const auto& c : cases) {
        const auto text = Resources::Load<Engine::TextAsset>(c.path);
        if (c.text) {
            ASSERT_TRUE(text) << c.path;
            EXPECT_EQ(text->GetText(), c.text) << c.path;
        } else {
            EXPECT_FALSE(text) << c.path;
        }
    }
    // Two refused paths with two warnings each make 4; the four loads that succeed must add none.
    EXPECT_EQ(log.CountOf(Engine::LogType::Warning), 4u);  // each refusal: leads outside, then missing
}

// Writes its results through pointers to the caller's locals, which must outlive the coroutine.
// The second load starts only after the first has resumed, and the thread is noted after both
// awaits.
Engine::Task<void> LoadBoth(std::shared_ptr<Engine::TextAsset>* text, std::shared_ptr<Engine::TextAsset>* missing,
                            std::thread::id* resumedOn) {
    *text = co_await Resources::LoadAsync<Engine::TextAsset>("Texts/Company");
    *missing = co_await Resources::LoadAsync<Engine::TextAsset>("Texts/Nope");
    *resumedOn = std::this_thread::get_id();
}

TEST_F(ResourcesDir, AsyncLoadResumesOnTheFrameLoopWithTheSharedAsset) {
    std::shared_ptr<Engine::TextAsset> text, missing;
    std::thread::id resumedOn;
    Engine::Routine routine = Engine::Tasks::Run(LoadBoth(&text, &missing, &resumedOn));
    // A load that never completes fails the test after 10 seconds instead of hanging it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (routine.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        // Plays the part of the frame loop: the coroutine's continuation runs in here, which is
        // why resumedOn must equal this thread's id at the end.
        Engine::MainThread::Drain();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_FALSE(routine.IsRunning());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "Vunel");
    EXPECT_EQ(text, Resources::Load<Engine::TextAsset>("Texts/Company"));
    EXPECT_FALSE(missing);
    EXPECT_EQ(resumedOn, std::this_thread::get_id());
}

TEST(ResourcesBuiltAssets, AtlasFromTheArtPipelineListsSpritesInNaturalOrderWithTheirSettings) {
    ASSERT_FALSE(Engine::AssetsPath::GetAssetsDirectory().empty());
    const auto atlas = Resources::Load<Engine::SpriteAtlas>("art/placeholder");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->GetName(), "placeholder");
    std::vector<std::string> names;
    for (const auto& sprite : atlas->GetSprites()) names.push_back(sprite->GetName());
    // Digits compare as numbers, so gem2 precedes gem10; plain character order would put gem10
    // first.
    EXPECT_EQ(names, (std::vector<std::string>{"arrow", "checker", "disc", "frame_0", "gem2", "gem10"}));

    // The sprite is listed as "frame_0", so the lookup must ignore case.
    const auto frame = atlas->GetSprite("Frame_0");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetRect(), Engine::Rect(0, 0, 48, 48));
    EXPECT_EQ(frame->GetBorder(), Engine::Vector4(16, 16, 16, 16));
    EXPECT_FLOAT_EQ(frame->GetPixelsPerUnit(), 32.0f);
    // The rasterised PNG has the SVG's colours, upright: red top-left, yellow bottom-left.
    EXPECT_EQ(frame->GetTexture()->GetPixel(2, 45), (Engine::Color32{0xe0, 0x30, 0x30, 255}));
    // Rows count up from the bottom: in a 48-pixel sprite y 45 is the third row from the top and y
    // 2 the third from the bottom. A flipped import would swap the two colours.
    EXPECT_EQ(frame->GetTexture()->GetPixel(2, 2), (Engine::Color32{0xf0, 0xc0, 0x20, 255}));

    // The same sprite by its own path, with the manifest's pivot.
    const auto disc = Resources::Load<Engine::Sprite>("art/placeholder/disc");
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc, atlas->GetSprite("disc"));
    EXPECT_EQ(disc->GetNormalizedPivot(), Engine::Vector2(0.5f, 0.0f));
    EXPECT_FALSE(atlas->GetSprite("missing"));
}

}  // namespace
