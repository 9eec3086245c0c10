#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/Texture.h"
#include "Engine/Resources/AssetsPath.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Resources/TextAsset.h"

namespace {

namespace fs = std::filesystem;
using Engine::Resources;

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
        m_Root = fs::temp_directory_path() / ("fuserelay_resources_" + std::to_string(::getpid()));
        fs::remove_all(m_Root);
        fs::create_directories(m_Root / "assets" / "Settings");
        Write("assets/Settings/Game.json", R"({"lives": 3})");
        Write("assets/Settings/Broken.json", R"({"lives": )");
        Write("assets/Texts/Company.txt", "Vunel");
        Write("outside.txt", "secret");
        std::error_code ec;
        fs::create_symlink(m_Root / "outside.txt", m_Root / "assets" / "Texts" / "Link.txt", ec);
        Resources::SetRoot(m_Root / "assets");
    }
    void TearDown() override {
        Resources::SetRoot({});
        fs::remove_all(m_Root);
    }
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((m_Root / rel).parent_path());
        std::ofstream(m_Root / rel, std::ios::binary) << text;
    }
    fs::path m_Root;
};

TEST_F(ResourcesDir, LoadsTextAndSettingsByPathWithoutExtensionAndSharesThem) {
    const auto text = Resources::Load<Engine::TextAsset>("Texts\\Company");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->GetText(), "Vunel");
    EXPECT_EQ(text->GetName(), "Company");
    EXPECT_EQ(Resources::Load<Engine::TextAsset>("Texts/Company"), text);  // same live object

    const auto settings = Resources::Load<Engine::JsonAsset>("Settings/Game");
    ASSERT_TRUE(settings);
    EXPECT_EQ(settings->GetRoot()["lives"].AsInt(), 3);
    // A .json is also readable as plain text.
    EXPECT_EQ(Resources::Load<Engine::TextAsset>("Settings/Game")->GetText(), R"({"lives": 3})");
}

TEST_F(ResourcesDir, MissingMalformedOrEscapingAssetsGiveNull) {
    EXPECT_FALSE(Resources::Load<Engine::TextAsset>("Texts/Nope"));
    EXPECT_FALSE(Resources::Load<Engine::TextAsset>("Texts/Company.txt"));  // the extension is not part of the path
    EXPECT_FALSE(Resources::Load<Engine::JsonAsset>("Settings/Broken"));
    EXPECT_FALSE(Resources::Load<Engine::TextAsset>("../outside"));
    EXPECT_FALSE(Resources::Load<Engine::TextAsset>("Texts/Link"));  // a link pointing out of the assets
    EXPECT_FALSE(Resources::Load<Engine::Sprite>("Texts/Company"));
    EXPECT_FALSE(Resources::Load<Engine::SpriteAtlas>("Texts"));
}

TEST(ResourcesBuiltAssets, AtlasFromTheArtPipelineListsSpritesInNaturalOrderWithTheirSettings) {
    ASSERT_FALSE(Engine::AssetsPath::GetAssetsDirectory().empty());
    const auto atlas = Resources::Load<Engine::SpriteAtlas>("art/placeholder");
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->GetName(), "placeholder");
    std::vector<std::string> names;
    for (const auto& sprite : atlas->GetSprites()) names.push_back(sprite->GetName());
    EXPECT_EQ(names, (std::vector<std::string>{"arrow", "checker", "disc", "frame_0", "gem2", "gem10"}));

    const auto frame = atlas->GetSprite("Frame_0");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->GetRect(), Engine::Rect(0, 0, 48, 48));
    EXPECT_EQ(frame->GetBorder(), Engine::Vector4(16, 16, 16, 16));
    EXPECT_FLOAT_EQ(frame->GetPixelsPerUnit(), 32.0f);
    // The rasterised PNG has the SVG's colours, upright: red top-left, yellow bottom-left.
    EXPECT_EQ(frame->GetTexture()->GetPixel(2, 45), (Engine::Color32{0xe0, 0x30, 0x30, 255}));
    EXPECT_EQ(frame->GetTexture()->GetPixel(2, 2), (Engine::Color32{0xf0, 0xc0, 0x20, 255}));

    // The same sprite by its own path, with the manifest's pivot.
    const auto disc = Resources::Load<Engine::Sprite>("art/placeholder/disc");
    ASSERT_TRUE(disc);
    EXPECT_EQ(disc, atlas->GetSprite("disc"));
    EXPECT_EQ(disc->GetNormalizedPivot(), Engine::Vector2(0.5f, 0.0f));
    EXPECT_FALSE(atlas->GetSprite("missing"));
}

}  // namespace
