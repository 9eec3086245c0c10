/*
 * Checks sprite markup for numbers, atlas lookup by index, name and chance, and the reading timer
 * with its text wrapper, using the shared presentation fixture. The atlas comes from the loaded
 * resources, so its size is read at run time and the limits are tested relative to that count.
 * Timer steps use the fixture's default frame of 0.125 seconds, which adds up without rounding
 * error.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "BaseLib/Framework/Presentation/ReadSeconds.h"
#include "BaseLib/Framework/Presentation/RichTextEx.h"
#include "BaseLib/Framework/Presentation/UnitedText.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/Time.h"
#include "Engine/Resources/Resources.h"
#include "PresentationFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;

class RichText : public PresentationTest::Fixture {};

TEST_F(RichText, SpriteNumberTable) {
    struct Case {
        int number;
        const char* asset;
        bool needSign;
        std::string expected;
    };
    // All rows share sign index 11, passed in the loop. A row starts with that sprite when the
    // number is negative or needSign is set, so 12 with needSign gives 11, 1, 2. INT_MIN is
    // included because its magnitude does not fit in an int.
    const Case cases[] = {
        {305, "", false, "<sprite index=3><sprite index=0><sprite index=5>"},
        {0, "", false, "<sprite index=0>"},
        {-7, "", false, "<sprite index=11><sprite index=7>"},
        {12, "", true, "<sprite index=11><sprite index=1><sprite index=2>"},
        {4, "  ", false, "<sprite index=4>"},  // a blank name is no name
        {42, "Digits", false, "<sprite=\"Digits\" index=4><sprite=\"Digits\" index=2>"},
        {-1, "Digits", false, "<sprite=\"Digits\" index=11><sprite=\"Digits\" index=1>"},
        {INT_MIN, "", false,
         "<sprite index=11><sprite index=2><sprite index=1><sprite index=4><sprite index=7><sprite index=4>"
         "<sprite index=8><sprite index=3><sprite index=6><sprite index=4><sprite index=8>"},
    };
    auto* label = Engine::GameObject::Create("Label")->AddComponent<Engine::RichTextLabel>();
    for (const Case& c : cases) {
        // Adds the number to a failure message, since all rows fail on the same line.
        SCOPED_TRACE(c.number);
        RichTextEx::SetSpriteNumber(label, c.number, c.asset, c.needSign, 11);
        EXPECT_EQ(label->GetText(), c.expected);
    }
    RichTextEx::SetSpriteNumber(nullptr, 1, "", true, 11);
    EXPECT_EQ(RichTextEx::GetRichNumber(nullptr, 1, ""), std::nullopt);
    // 5 is not negative and no sign is asked for, so there is no sign markup even though the label
    // is valid.
    EXPECT_EQ(RichTextEx::GetRichSign(label, 5, "", false, 11), std::nullopt);
}

TEST_F(RichText, AtlasByIndexNameAndChance) {
    auto atlas = Engine::Resources::Load<Engine::SpriteAtlas>("art/placeholder");
    ASSERT_TRUE(atlas);
    const int count = atlas->GetSpriteCount();
    // The draw from the first two sprites further down and the lookup at index 1 need at least two
    // sprites.
    ASSERT_GT(count, 1);
    // Blank keys add nothing to the name, leaving just the index, whereas "frame" and 0 are joined
    // as "frame_0".
    EXPECT_EQ(SpriteAtlasEx::GetSpriteName(atlas.get(), 3, {"", " "}), std::optional<std::string>("3"));
    EXPECT_EQ(SpriteAtlasEx::GetSpriteName(atlas.get(), 0, {"frame"}), std::optional<std::string>("frame_0"));
    EXPECT_EQ(SpriteAtlasEx::GetSpriteName(atlas.get(), count, {}), std::nullopt);
    EXPECT_EQ(SpriteAtlasEx::GetSprite(atlas.get(), 0, {"frame"}), atlas->GetSprite("frame_0"));
    EXPECT_EQ(SpriteAtlasEx::GetSprite(atlas.get(), 1), atlas->GetSprites()[1]);
    // The index just below the range and the one just past its end both give null instead of
    // throwing.
    EXPECT_EQ(SpriteAtlasEx::GetSprite(atlas.get(), -1), nullptr);
    EXPECT_EQ(SpriteAtlasEx::GetSprite(atlas.get(), count), nullptr);
    EXPECT_EQ(SpriteAtlasEx::Random(atlas.get(), count + 1), nullptr);
    EXPECT_EQ(SpriteAtlasEx::Random(atlas.get(), 0), nullptr);
    EXPECT_EQ(SpriteAtlasEx::Random(nullptr), nullptr);
    Engine::Random::InitState(3);
    // A count of 2 restricts the draw to positions 0 and 1, however many sprites the atlas has.
    for (int i = 0; i < 20; ++i) {
        auto sprite = SpriteAtlasEx::Random(atlas.get(), 2);
        EXPECT_TRUE(sprite == atlas->GetSprites()[0] || sprite == atlas->GetSprites()[1]);
    }
}

TEST_F(RichText, ReadSecondsRoundsHalvesToEvenOnGameTime) {
    Engine::GameObject* go = Engine::GameObject::Create("Toast");
    auto* text = go->AddComponent<Engine::Text>();
    auto* read = go->AddComponent<ReadSeconds>();
    read->TextControl = Engine::Ref<Engine::Text>(text);
    read->StartRead("Wait");
    // 20 frames of 0.125 make 2.5 seconds and 28 make 3.5; halves round to the even neighbour,
    // giving 2 and 4.
    Frames(20);  // 2.5 s
    EXPECT_EQ(text->GetText(), "Wait 2s");
    Frames(8);  // 3.5 s
    EXPECT_EQ(text->GetText(), "Wait 4s");
    // At time scale 0 frames still run but add no seconds to the reading.
    Engine::Time::SetTimeScale(0.0f);
    Frames(4);
    EXPECT_FLOAT_EQ(read->GetSeconds(), 3.5f);
    read->Cancel();
    Engine::Time::SetTimeScale(1.0f);
    Frames(4);
    EXPECT_EQ(text->GetText(), "Wait 4s");

    UnitedText united(text);
    united.SetText("Hi");
    EXPECT_EQ(united.GetText(), std::optional<std::string>("Hi"));
    // The cast picks the rich text constructor, since a bare nullptr would not say which kind of
    // control is meant. Without a control the text is empty and the colour falls back to white.
    UnitedText none(static_cast<Engine::RichTextLabel*>(nullptr));
    EXPECT_EQ(none.GetText(), std::nullopt);
    EXPECT_EQ(none.GetColor(), Engine::Color::White());
}

}  // namespace
