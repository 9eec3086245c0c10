/*
 * Checks how numbers become sprite markup, how sprites are picked from an atlas, how one text
 * handle drives two kinds of control, how a reading timer appends its seconds, and how textures
 * turn into sprites and travel to and from disk. The tests build their own controls or atlas, call
 * the helper and compare the resulting text, sprite or log. Game time moves through Frame and
 * Frames, so the timer results are exact, while saving a texture is polled with real sleeps
 * because it runs on a worker.
 */
#include <chrono>
#include <climits>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/Presentation/ReadSeconds.h"
#include "BaseLib/Framework/Presentation/RichTextEx.h"
#include "BaseLib/Framework/Presentation/SpriteAtlasEx.h"
#include "BaseLib/Framework/Presentation/TextureEx.h"
#include "BaseLib/Framework/Presentation/UnitedText.h"
#include "Engine/Core/Time.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/Texture.h"
#include "Engine/UI/RichText.h"
#include "PanelsFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;

class RichTextAtlasTest : public PanelsTest::Fixture {};

// The index is a string so that single digit characters, as in the INT_MIN case, can be passed
// straight in.
std::string Short(const std::string& i) { return "<sprite index=" + i + ">"; }

TEST_F(RichTextAtlasTest, SpriteNumberTable) {
    auto* label = Make<Engine::RichTextLabel>("Label");
    struct Case {
        int Number;
        std::string Asset;
        bool NeedSign;
        std::uint32_t SignIndex;
        std::string Expected;
    };
    // The magnitude of INT_MIN, 2147483648, is one more than an int can hold, so the expected
    // digits are spelled from characters instead of by negating the number.
    const std::string minDigits = [] {
        std::string s;
        for (char c : std::string("2147483648")) s += Short(std::string(1, c));
        return s;
    }();
    // The sign sprite comes first when the number is negative or NeedSign is set, then one sprite
    // per decimal digit: -7 gives indexes 11 and 7, while 42 with NeedSign and sign index 10 gives
    // 10, 4 and 2. Zero still yields one digit, and a named asset is repeated in each tag.
    const Case cases[] = {
        {305, "", false, 11, Short("3") + Short("0") + Short("5")},
        {0, "", false, 11, Short("0")},
        {-7, "", false, 11, Short("11") + Short("7")},
        {42, "Digits", true, 10, "<sprite=\"Digits\" index=10><sprite=\"Digits\" index=4><sprite=\"Digits\" index=2>"},
        {9, " \t", false, 11, Short("9")},  // a blank asset name is no name
        {INT_MIN, "", false, 11, Short("11") + minDigits},
    };
    for (const Case& c : cases) {
        RichTextEx::SetSpriteNumber(label, c.Number, c.Asset, c.NeedSign, c.SignIndex);
        EXPECT_EQ(label->GetText(), c.Expected) << c.Number;
    }
    // What the label draws from it: the digit sprites, in order.
    RichTextEx::SetSpriteNumber(label, -7, "", false, 11);
    const auto tokens = Engine::ParseRichText(label->GetText());
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0].index, 11);
    EXPECT_EQ(tokens[1].index, 7);

    // A null label is accepted by all three helpers; the two that return a value give an empty
    // result.
    RichTextEx::SetSpriteNumber(nullptr, 5);
    EXPECT_FALSE(RichTextEx::GetRichSign(nullptr, -1, "", true, 1));
    EXPECT_FALSE(RichTextEx::GetRichNumber(nullptr, 1, ""));
}

TEST_F(RichTextAtlasTest, AtlasPicksByIndexByComposedNameAndAtRandom) {
    auto texture = std::make_shared<Engine::Texture>(40, 10);
    Engine::SpriteAtlas atlas("Gifts");
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    // Four 10 by 10 cells are cut side by side from the 40 by 10 texture, so the number in a
    // sprite's name equals its position in the atlas.
    for (int i = 0; i < 4; ++i) {
        sprites.push_back(Engine::Sprite::Create(texture, Engine::Rect(float(i * 10), 0, 10, 10)));
        sprites.back()->SetName("gift_box_" + std::to_string(i));
        atlas.Add(sprites.back());
    }
    // Blank keys are skipped when a name is composed; the rest are joined with underscores and the
    // index goes last, so index 2 gives "gift_box_2".
    const std::vector<std::string> keys{"gift", " ", "box"};
    const std::vector<std::string> blanks{"", " "};
    EXPECT_EQ(SpriteAtlasEx::GetSpriteName(&atlas, 2, keys), "gift_box_2");
    EXPECT_EQ(SpriteAtlasEx::GetSpriteName(&atlas, 3, blanks), "3");
    // Valid indexes are 0 to 3 here, so 4 and -1 have no name even though one could be composed.
    EXPECT_EQ(SpriteAtlasEx::GetSpriteName(&atlas, 4, keys), std::nullopt);
    EXPECT_EQ(SpriteAtlasEx::GetSpriteName(&atlas, -1), std::nullopt);
    EXPECT_EQ(SpriteAtlasEx::GetSprite(&atlas, 2, keys), sprites[2]);
    // With no keys the sprite is taken by position. Passing keys switches to a lookup by composed
    // name, even when all of them are blank, which is why the call with blanks below finds
    // nothing.
    EXPECT_EQ(SpriteAtlasEx::GetSprite(&atlas, 1), sprites[1]);
    EXPECT_EQ(SpriteAtlasEx::GetSprite(&atlas, 3, blanks), nullptr);  // no sprite is named "3"
    EXPECT_EQ(SpriteAtlasEx::GetSprite(nullptr, 0), nullptr);

    // The count limits the draw to the first sprites; a count of 0 or one above the atlas size
    // gives no sprite.
    EXPECT_EQ(SpriteAtlasEx::Random(&atlas, 5), nullptr);
    EXPECT_EQ(SpriteAtlasEx::Random(&atlas, 0), nullptr);
    const Engine::SpriteAtlas empty("Empty");
    EXPECT_EQ(SpriteAtlasEx::Random(&empty), nullptr);
    // A fixed seed makes the draws repeatable. With a count of 2, just the first two sprites may
    // come up, and over 200 draws both must.
    Engine::Random::InitState(7);
    std::vector<int> drawn(4, 0);
    for (int i = 0; i < 200; ++i) {
        const auto sprite = SpriteAtlasEx::Random(&atlas, 2, keys);
        ASSERT_TRUE(sprite == sprites[0] || sprite == sprites[1]);
        ++drawn[sprite == sprites[0] ? 0 : 1];
    }
    EXPECT_GT(drawn[0], 0);
    EXPECT_GT(drawn[1], 0);
}

TEST_F(RichTextAtlasTest, UnitedTextWrapsEitherControl) {
    auto* plain = Make<Engine::Text>("Plain");
    auto* rich = Make<Engine::RichTextLabel>("Rich");
    UnitedText a(plain), b(rich), none;
    a.SetText("one");
    b.SetColor(Engine::Color::Red());
    EXPECT_EQ(plain->GetText(), "one");
    EXPECT_EQ(b.GetColor(), Engine::Color::Red());
    EXPECT_EQ(b.GetType(), UnionTextType::RichTextUI);
    none.SetText("ignored");
    EXPECT_EQ(none.GetText(), std::nullopt);
    EXPECT_EQ(none.GetColor(), Engine::Color::White());
    // Destruction takes effect during the next frame. The wrapper outlives its control and then
    // reads as empty, like one that never had a control.
    Engine::Object::Destroy(plain->GetGameObject());
    Frame();
    EXPECT_EQ(a.GetText(), std::nullopt);
}

TEST_F(RichTextAtlasTest, ReadSecondsRoundsHalvesToEvenOnGameTime) {
    auto* text = Make<Engine::Text>("Tips");
    auto* reader = text->GetGameObject()->AddComponent<ReadSeconds>();
    reader->SetTextControl(text);
    reader->StartRead("   ");
    EXPECT_FALSE(reader->IsReading());
    reader->StartRead("Wait");
    // Steps of 0.25 add up exactly in binary, so the halves are really hit: 2.5 rounds to the even
    // 2 and 3.5 to the even 4.
    Frames(10, 0.25f);  // 2.5 s
    EXPECT_EQ(text->GetText(), "Wait 2s");
    Frames(4, 0.25f);  // 3.5 s
    EXPECT_EQ(text->GetText(), "Wait 4s");
    // The reader counts scaled time, so four frames at scale 0 leave it at 3.5 seconds.
    Engine::Time::SetTimeScale(0.0f);
    Frames(4, 0.25f);
    EXPECT_EQ(reader->GetSeconds(), 3.5f);
    Engine::Time::SetTimeScale(1.0f);
    reader->SetEnabled(false);
    reader->SetEnabled(true);
    // Two more seconds would have made 5.5 and shown "Wait 6s" if enabling had resumed the
    // reading.
    Frames(8, 0.25f);
    EXPECT_EQ(text->GetText(), "Wait 4s");  // disabling stopped the reading
}

TEST_F(RichTextAtlasTest, TexturesBecomeSpritesAndLoadFailuresAreLogged) {
    const auto sprite = TextureEx::ToSprite(std::make_shared<Engine::Texture>(200, 100));
    ASSERT_TRUE(sprite);
    // 200 by 100 pixels become 2 by 1 units, that is 100 pixels per unit, with the pivot in the
    // centre.
    EXPECT_EQ(sprite->GetSize(), Engine::Vector2(2.0f, 1.0f));
    EXPECT_EQ(sprite->GetNormalizedPivot(), Engine::Vector2(0.5f, 0.5f));
    EXPECT_EQ(TextureEx::ToSprite(nullptr), nullptr);

    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("texex-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string junk = (dir / "junk.png").string();
    std::ofstream(junk) << "not an image";
    auto texture = std::make_shared<Engine::Texture>(3, 3);
    const auto original = texture;
    // Emptying the log queue first lets the size checks below count just the entries from these
    // loads.
    Log::DiscardPending();
    TextureEx::Load(texture, (dir / "missing.png").string());
    EXPECT_TRUE(Log::GetPending().empty());
    // Unlike a missing file, one that exists but can't be decoded logs one entry; the caller's
    // texture pointer stays as it was.
    TextureEx::Load(texture, junk);
    EXPECT_EQ(texture, original);
    EXPECT_EQ(Log::GetPending().size(), 1u);
    Log::DiscardPending();

    // Save on a worker, then load back the same size.
    auto saved = std::make_shared<Engine::Texture>(5, 4);
    const std::string file = (dir / "saved.png").string();
    Engine::Tasks::Run(TextureEx::SaveAsync(saved, file));
    // Frames keep running while the worker writes. The wait ends when the file appears, or after
    // 2000 rounds so that a failed save can't hang the test.
    for (int i = 0; i < 2000 && !std::filesystem::exists(file); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        Frame();
    }
    Frames(2);
    TextureEx::Load(texture, file);
    EXPECT_EQ(texture->GetWidth(), 5);
    EXPECT_EQ(texture->GetHeight(), 4);
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    std::filesystem::remove_all(dir);
}

}  // namespace
