// The end-of-level screen: which of unpack and buttons it shows, the gift-box flight, and the
// rewarded bonus unpack reaching only the button that asked for it.

#include <algorithm>
#include <optional>
#include <vector>

#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/Business/AdHub.h"
#include "Engine/UI/Image.h"
#include "Game/AssetTree.h"
#include "Game/Screens/RewardAds.h"
#include "Game/Screens/RewardButton.h"
#include "Game/Screens/UnpackPanel.h"
#include "Game/Screens/UnpackPanels.h"
#include "Game/Screens/UpgradePanel.h"
#include "Game/Screens/WonButtonsPanel.h"
#include "ScreensFixture.h"

namespace ScreensTest {
namespace {

namespace Game = Vunel::Game;
using Framework::GameState;
using Framework::Business::AdHub;

constexpr int c_UpgradePictures = 4;
constexpr int c_RewardPictures = 3;

// Rewarded ads on demand: an ad shows for whoever asked, and the test pays out and closes it.
class FakeAds final : public Game::RewardAds {
public:
    bool Ready = true;
    const Engine::Object* Showing = nullptr;
    int Shows = 0;

    bool IsRewardReady() const override { return Ready; }
    bool ShowReward(Engine::Object* requester) override {
        if (!Ready) return false;
        Showing = requester;
        ++Shows;
        return true;
    }
    bool IsRewardFor(const Engine::Object* requester) const override { return requester && requester == Showing; }

    void Finish(bool payOut) {
        if (payOut) AdHub::Rewarded.Raise(1u);
        AdHub::RewardClosed.Raise();
        Showing = nullptr;
    }
};

std::optional<int> StoredCount(const char* key) {
    const auto value = Framework::ConfigData::GetSingleton().Get(key);
    if (!value) return std::nullopt;
    const auto* count = std::get_if<std::int32_t>(&*value);
    return count ? std::optional<int>(*count) : std::nullopt;
}

void Store(const char* key, int count) {
    Framework::ConfigData::GetSingleton().Set(key, Framework::ConfigValue(static_cast<std::int32_t>(count)));
}

class EndScreen : public ScreensWorld {
protected:
    void Configure() override {
        ScreensWorld::Configure();
        Game::RewardAds::Set(&Ads);
    }

    template <class Row>
    Row* MakeRow(const char* name, int slots, float x) {
        Row* row = Make<Row>(name);
        for (int i = 0; i < slots; ++i) {
            Engine::Transform* parent = row->GetTransform();
            Engine::GameObject* go = Engine::GameObject::Create(name + std::to_string(i), parent);
            auto* slot = go->AddComponent<Engine::Image>();
            slot->GetTransform()->SetPosition(Engine::Vector3(x + static_cast<float>(i), -400.0f, 0.0f));
            row->UnpackedIceCreams.push_back(slot);
        }
        return row;
    }

    // The scene's end-of-level screen at the given state and level, rows set up (as at
    // Initialized) and the body not shown yet. Level-up slots lie right of the centre, rewarded
    // slots left of it.
    void Build(GameState state, int level, int upgradeSlots = c_UpgradePictures) {
        Game::Shared::s_PlayingLevel = level;
        auto* tree = Make<Game::AssetTree>("AssetTree");  // stays asleep: only its atlases are read
        tree->IceCreamAtlas = Atlas("icecream", c_UpgradePictures);
        tree->RewardIceCreamAtlas = Atlas("reward", c_RewardPictures);
        UpgradeRow = MakeRow<Game::UnpackByUpgradePanel>("UpgradeSlot", upgradeSlots, 100.0f);
        RewardRow = MakeRow<Game::UnpackByRewardPanel>("RewardSlot", c_RewardPictures, -100.0f);
        UpgradeRow->InitAllIceCeramSpites();
        RewardRow->InitAllIceCeramSpites();

        Box = Make<Game::UnpackPanel>("UnpackPanel");
        auto point = [this](const char* name, float x, float y) {
            Engine::Transform* t = Engine::GameObject::Create(name, Box->GetTransform())->GetTransform();
            t->SetPosition(Engine::Vector3(x, y, 0.0f));
            return t;
        };
        Box->PathStartPointTrans = point("Start", 0.0f, 0.0f);
        Box->PathPointTopTrans = point("Top", 0.0f, 200.0f);
        Box->PathPointLeftTrans = point("Left", -300.0f, 0.0f);
        Box->PathPointRightTrans = point("Right", 300.0f, 0.0f);
        Lid = Engine::GameObject::Create("Lid", Box->GetTransform())->AddComponent<Engine::Image>();
        Lid->GetTransform()->SetLocalPosition(Engine::Vector3(0.0f, 20.0f, 0.0f));
        Temp = Engine::GameObject::Create("Temp", Box->GetTransform())->AddComponent<Engine::Image>();
        Box->GiftBoxLidImage = Lid;
        Box->TempImage = Temp;
        Box->UnpackByUpgradePanel = UpgradeRow;
        Box->UnpackByRewardPanel = RewardRow;

        Buttons = Make<Game::WonButtonsPanel>("WonButtons");
        Reward = Engine::GameObject::Create("RewardButton", Buttons->GetTransform())->AddComponent<Game::RewardButton>();
        Reward->WonButtonsPanel = Buttons;
        Reward->UnpackPanel = Box;
        Reward->DonateSprite = NamedSprite("donate");
        Reward->DefaultImages.push_back(
            Engine::GameObject::Create("Default", Reward->GetTransform())->AddComponent<Engine::Image>());

        Body = Make<Game::UpgradePanel>("UpgradePanel");
        Body->UnpackPanel = Box;
        Body->WonButtonsPanel = Buttons;
        Body->UnpackByUpgradePanel = UpgradeRow;
        Body->UnpackByRewardPanel = RewardRow;
        Framework::GameStateInfo::GetSingleton().Update(state);
    }

    Engine::Image* Slot(const Game::UnpackByUpgradePanel* row, int i) { return row->UnpackedIceCreams[i].Get(); }
    Engine::Image* Slot(const Game::UnpackByRewardPanel* row, int i) { return row->UnpackedIceCreams[i].Get(); }

    // Runs the flight to its end, noting how far the flying copy swings left and right.
    void Fly(float seconds, float& minX, float& maxX) {
        minX = maxX = 0.0f;
        for (int i = 0; i < static_cast<int>(seconds / c_Dt); ++i) {
            Step();
            minX = std::min(minX, Temp->GetTransform()->GetPosition().x);
            maxX = std::max(maxX, Temp->GetTransform()->GetPosition().x);
        }
    }

    FakeAds Ads;
    Game::UnpackByUpgradePanel* UpgradeRow = nullptr;
    Game::UnpackByRewardPanel* RewardRow = nullptr;
    Game::UnpackPanel* Box = nullptr;
    Game::WonButtonsPanel* Buttons = nullptr;
    Game::RewardButton* Reward = nullptr;
    Game::UpgradePanel* Body = nullptr;
    Engine::Image* Lid = nullptr;
    Engine::Image* Temp = nullptr;
};

TEST_F(EndScreen, ShowsTheUnpackOrTheButtonsByStateLevelAndCount) {
    struct Case {
        GameState State;
        int Level;
        std::optional<int> Stored;  // UnpackByUpgradeCount before Initialized
        int Slots;
        int CountAfter;
        bool Box;      // still flying right after the body shows
        bool Buttons;  // shown right after the body shows
    };
    const Case cases[] = {
        {GameState::Upgrade, 1, std::nullopt, 4, 2, true, false},  // first win: the first picture was given at start
        {GameState::Upgrade, 3, 3, 4, 4, true, false},
        {GameState::Upgrade, 4, 2, 4, 2, false, true},             // even levels past 3 give nothing
        {GameState::Upgrade, 5, 2, 4, 3, true, false},
        {GameState::Upgrade, 6, 2, 4, 2, false, true},
        {GameState::Upgrade, 7, 4, 4, 4, false, true},             // complete row
        {GameState::Upgrade, 1, 99, 4, 99, false, true},           // an edited count past the pictures: complete
        {GameState::Upgrade, 2, -5, 4, 1, true, false},            // below 0 counts as 0
        {GameState::Upgrade, 1, 1, 1, 2, false, true},             // no slot for the new picture: nothing waits for a flight
        {GameState::Lost, 5, 2, 4, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.Level) + " stored " + (c.Stored ? std::to_string(*c.Stored) : "none"));
        StartOver();
        if (c.Stored) Store(Game::UnpackByUpgradePanel::c_UnpackCountKey, *c.Stored);
        Build(c.State, c.Level, c.Slots);
        Show(Body);
        EXPECT_EQ(StoredCount(Game::UnpackByUpgradePanel::c_UnpackCountKey), c.CountAfter);
        EXPECT_EQ(IsShown(Box), c.Box);
        EXPECT_EQ(IsShown(Buttons), c.Buttons);
        EXPECT_TRUE(IsShown(UpgradeRow) && IsShown(RewardRow));
        EXPECT_LE(UpgradeRow->GetUnpackedCount(), c_UpgradePictures);
        RunFor(1.5f);
        EXPECT_FALSE(IsShown(Box)) << "every unpack ends";
        EXPECT_TRUE(IsShown(Buttons));
        Show(Body, false);
        EXPECT_FALSE(IsShown(UpgradeRow) || IsShown(RewardRow));
    }
}

TEST_F(EndScreen, TheGiftBoxFliesTheNewPictureIntoItsSlotThenBringsTheButtonsBack) {
    Build(GameState::Upgrade, 1);
    Show(Body);
    Engine::Image* slot = Slot(UpgradeRow, 1);
    EXPECT_EQ(slot->GetSprite(), UpgradeRow->GetAllIceCreamSprites()[1]);
    EXPECT_FLOAT_EQ(slot->GetColor().a, 0.0f);
    EXPECT_FLOAT_EQ(Temp->GetRectTransform()->GetSizeDelta().x, 100.0f);

    float minX = 0.0f, maxX = 0.0f;
    Fly(0.42f, minX, maxX);  // a frame past 0.4 s: the flight starts with the next tween step
    EXPECT_NEAR(Lid->GetTransform()->GetLocalPosition().y, Game::UnpackPanel::c_GiftBoxLidOffset, 1e-3f);
    EXPECT_NEAR(Temp->GetTransform()->GetLocalScale().x, 1.0f, 1e-3f);
    Fly(0.93f, minX, maxX);
    EXPECT_TRUE(IsShown(Box)) << "1.35 s of 1.4";
    EXPECT_FLOAT_EQ(slot->GetColor().a, 0.0f);
    EXPECT_GT(maxX, 150.0f) << "a slot right of the centre bends over the right point";

    Step(6);
    EXPECT_FLOAT_EQ(slot->GetColor().a, 1.0f);
    const Engine::Vector3 landed = Temp->GetTransform()->GetPosition();
    EXPECT_NEAR(landed.x, slot->GetTransform()->GetPosition().x, 1e-3f);
    EXPECT_NEAR(landed.y, slot->GetTransform()->GetPosition().y, 1e-3f);
    EXPECT_FALSE(IsShown(Box));
    EXPECT_TRUE(IsShown(Buttons));
    EXPECT_NEAR(Lid->GetTransform()->GetLocalPosition().y, 20.0f, 1e-6f) << "the lid is back on the box";
}

TEST_F(EndScreen, ARewardAskedByTheButtonUnpacksARewardedPictureAndOtherRewardsPassBy) {
    Build(GameState::Upgrade, 4);  // no level-up picture at level 4
    Show(Body);
    ASSERT_TRUE(IsShown(Buttons));
    EXPECT_TRUE(Reward->CanShow());

    // The continue offer's ad pays out while this screen is up: not ours.
    Engine::GameObject* continueButton = Engine::GameObject::Create("BtnReward");
    Ads.ShowReward(continueButton);
    Ads.Finish(true);
    EXPECT_EQ(StoredCount(Game::UnpackByRewardPanel::c_UnpackCountKey), std::nullopt);
    EXPECT_FALSE(IsShown(Box));
    EXPECT_FALSE(Box->GetIsReawrd());
    EXPECT_TRUE(IsShown(Buttons));

    Reward->Button_Click();
    EXPECT_EQ(Ads.Showing, Box) << "asked on behalf of the gift box";
    EXPECT_FALSE(IsShown(Buttons));
    Ads.Finish(true);
    EXPECT_EQ(StoredCount(Game::UnpackByRewardPanel::c_UnpackCountKey), 1);
    EXPECT_EQ(StoredCount(Game::UnpackByUpgradePanel::c_UnpackCountKey), std::nullopt) << "the level-up row is untouched";
    ASSERT_TRUE(IsShown(Box));
    EXPECT_FLOAT_EQ(Slot(RewardRow, 0)->GetColor().a, 0.0f);

    float minX = 0.0f, maxX = 0.0f;
    Fly(1.5f, minX, maxX);
    EXPECT_LT(minX, -150.0f) << "a slot left of the centre bends over the left point";
    EXPECT_FLOAT_EQ(Slot(RewardRow, 0)->GetColor().a, 1.0f);
    EXPECT_EQ(Slot(RewardRow, 0)->GetSprite(), RewardRow->GetAllIceCreamSprites()[0]);
    EXPECT_FALSE(IsShown(Box));
    EXPECT_TRUE(IsShown(Buttons));
    EXPECT_FALSE(IsShown(Reward)) << "one rewarded picture per screen";
}

TEST_F(EndScreen, TheButtonsStayOrComeBackWhenNoAdShowsOrNothingIsPaid) {
    // Donate mode: the rewarded row is complete and no ad is ready.
    Store(Game::UnpackByRewardPanel::c_UnpackCountKey, c_RewardPictures);
    Build(GameState::Lost, 20);
    Ads.Ready = false;
    Show(Body);
    EXPECT_TRUE(Reward->CanShow());
    EXPECT_EQ(Reward->DefaultImages[0]->GetSprite(), Reward->DonateSprite);
    Reward->Button_Click();
    EXPECT_EQ(Ads.Shows, 0);
    EXPECT_TRUE(IsShown(Buttons)) << "a click that shows no ad keeps the way on";
    EXPECT_TRUE(IsShown(Reward));

    // An ad that closes without paying out in Lost: nothing to fly, the buttons come back.
    Store(Game::UnpackByRewardPanel::c_UnpackCountKey, 0);
    Ads.Ready = true;
    Reward->Button_Click();
    ASSERT_FALSE(IsShown(Buttons));
    Ads.Finish(false);
    EXPECT_FALSE(IsShown(Box));
    EXPECT_TRUE(IsShown(Buttons));
    EXPECT_EQ(StoredCount(Game::UnpackByRewardPanel::c_UnpackCountKey), 0);
}

TEST_F(EndScreen, TheRewardButtonOffersAPictureOnlyWhereTheRewardedRowMayUnpack) {
    struct Case {
        GameState State;
        int Level;
        int RewardStored;
        bool AdReady;
        bool Shows;
    };
    const Case cases[] = {
        {GameState::Lost, 13, 0, true, false},   // lost at 13 or below: nothing to offer
        {GameState::Lost, 14, 0, true, true},
        {GameState::Lost, 14, 0, false, false},  // no ad ready
        {GameState::Lost, 13, 3, false, true},   // complete row: the donate picture, ad or not
        {GameState::Lost, 13, 7, false, true},   // an edited count past the pictures is complete too
        {GameState::Upgrade, 6, 0, true, true},
        {GameState::Upgrade, 5, 0, true, false},  // the level-up row gives this win's picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.Level));
        StartOver();
        Store(Game::UnpackByUpgradePanel::c_UnpackCountKey, 2);
        Store(Game::UnpackByRewardPanel::c_UnpackCountKey, c.RewardStored);
        Build(c.State, c.Level);
        Ads.Ready = c.AdReady;
        EXPECT_EQ(Reward->CanShow(), c.Shows);
    }
}

}  // namespace
}  // namespace ScreensTest
