/*
 * Checks the two collection rows, one filled by level-ups and one by rewards, which show pictures
 * from an atlas and keep their unpacked counts in ConfigData. Build wires an AssetTree and both
 * rows, then publishes Initialized, at which point the rows read their pictures and stored counts.
 * A test that needs a stored count, or a level that matters at start-up, must set it before Build.
 * The playing level and game state set afterwards decide which row may unpack.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "BaseLib/Framework/App/ConfigData.h"
#include "Engine/Core/Log.h"
#include "Engine/UI/Image.h"
#include "Game/AssetTree.h"
#include "Game/Screens/UnpackPanels.h"
#include "ScreensFixture.h"

namespace {

using namespace ScreensTest;
using Framework::ConfigData;
using Framework::ConfigValue;
using Game::UnpackByRewardPanel;
using Game::UnpackByUpgradePanel;

// Counts published configuration changes, so a test can tell a silent write from an announced one.
class ConfigCounter final : public Vunel::BaseLib::Common::IObserver<Framework::ConfigInfo> {
public:
    void OnNext(Framework::ConfigInfo*) override { ++Count; }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
    int Count = 0;
};

class CollectionRows : public Fixture {
protected:
    // Both rows, subscribed as the canvas does and set up by Initialized; the rows stay hidden.
    void Build(int upgradePictures, int rewardPictures, int upgradeSlots = 10) {
        // The tree gets its atlases while inactive and is activated before the rows exist, so the
        // pictures are available when Initialized reaches the rows.
        Engine::GameObject* tree = Inactive("AssetTree");
        auto* assets = tree->AddComponent<Game::AssetTree>();
        assets->IceCreamAtlas = Atlas("ice", upgradePictures);
        assets->RewardIceCreamAtlas = Atlas("reward", rewardPictures);
        tree->SetActive(true);
        // upgradeSlots may be lower than the number of pictures, which lets a test have unpacked
        // pictures with no slot to appear in.
        Upgrade = MakeRow<UnpackByUpgradePanel>("UpgradeRow", upgradeSlots);
        Reward = MakeRow<UnpackByRewardPanel>("RewardRow", 10);
        Publish(GameState::Initialized);
    }
    template <class Row>
    static Row* MakeRow(const std::string& name, int slots) {
        Engine::GameObject* go = Inactive(name);
        Row* row = go->AddComponent<Row>();
        // Slots start without a sprite, which SlotNames reports as "-".
        for (int i = 0; i < slots; ++i)
            row->UnpackedIceCreams.emplace_back(
                Engine::GameObject::Create("Slot" + std::to_string(i), go->GetTransform())->AddComponent<Engine::Image>());
        row->Subscribe();
        return row;
    }
    static void Store(const char* key, ConfigValue value) { ConfigData::GetSingleton().Set(key, std::move(value)); }
    // A null sprite becomes the text "null", so a missing picture can be compared like a name.
    static std::vector<std::string> Names(const std::vector<std::shared_ptr<Engine::Sprite>>& sprites) {
        std::vector<std::string> names;
        for (const auto& s : sprites) names.push_back(s ? s->GetName() : "null");
        return names;
    }
    template <class Row>
    static std::vector<std::string> SlotNames(const Row* row) {
        std::vector<std::string> names;
        for (const auto& slot : row->UnpackedIceCreams) names.push_back(slot->GetSprite() ? slot->GetSprite()->GetName() : "-");
        return names;
    }

    UnpackByUpgradePanel* Upgrade = nullptr;
    UnpackByRewardPanel* Reward = nullptr;
};

TEST_F(CollectionRows, FirstStartOwnsTheFirstLevelUpPictureWithoutPublishing) {
    ConfigCounter counter;
    Framework::ConfigInfo::GetSingleton().Subscribe(&counter);
    // Taken after subscribing, so a notification delivered by the subscription itself is not
    // mistaken for one from the rows.
    const int published = counter.Count;
    Build(3, 10);
    EXPECT_EQ(ConfigData::GetSingleton().Get(UnpackByUpgradePanel::c_UnpackCountKey), ConfigValue(std::int32_t{1}));
    EXPECT_EQ(counter.Count, published);

    Upgrade->GetGameObject()->SetActive(true);
    EXPECT_EQ(SlotNames(Upgrade), (std::vector<std::string>{"ice0", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));
    EXPECT_EQ(Names(Upgrade->GetUnpackedSprites()), std::vector<std::string>{"ice0"});
    // The unpacking picture is the one at index count - 1: count 1 gives slot 0 here, and count 2
    // gives ice1 further down.
    EXPECT_EQ(Upgrade->FindUnpackingImage(), Upgrade->UnpackedIceCreams[0].Get());

    // Nothing rewarded yet.
    EXPECT_EQ(Reward->GetUnpackedCount(), 0);
    EXPECT_EQ(Reward->FindUnpackingImage(), nullptr);
    EXPECT_EQ(Reward->FindUnpackingSprite(), nullptr);
    EXPECT_TRUE(Reward->GetUnpackedSprites().empty());

    // Winning level 1 unpacks the second picture, saved and published.
    Game::Shared::s_PlayingLevel = 1;
    Publish(GameState::Upgrade);
    Upgrade->UnpackGiftBox();
    Reward->UnpackGiftBox();  // the level-up row takes this win
    EXPECT_EQ(Upgrade->GetUnpackedCount(), 2);
    EXPECT_EQ(Reward->GetUnpackedCount(), 0);
    // Both rows were asked to unpack, but only one notification arrived, so the refused call
    // published nothing.
    EXPECT_EQ(counter.Count, published + 1);
    EXPECT_EQ(Upgrade->FindUnpackingSprite()->GetName(), "ice1");
    // Two calls with one picture left: the count goes from 2 to 3, and the second call changes
    // nothing.
    Upgrade->UnpackGiftBox();
    Upgrade->UnpackGiftBox();  // the row is full at 3
    EXPECT_EQ(Upgrade->GetUnpackedCount(), 3);
    // The singleton holds the address of a local variable, so it has to be released before the
    // test returns.
    Framework::ConfigInfo::GetSingleton().Unsubscribe(&counter);
}

TEST_F(CollectionRows, NoFirstPictureIsStoredOnceALaterLevelWasPlayed) {
    Game::Shared::s_PlayingLevel = 2;
    Build(3, 10);
    EXPECT_FALSE(ConfigData::GetSingleton().Contains(UnpackByUpgradePanel::c_UnpackCountKey));
    // The gift boxes still have the first picture to turn into.
    EXPECT_EQ(Names(Upgrade->GetUnpackedSprites()), std::vector<std::string>{"ice0"});
}

TEST_F(CollectionRows, WhichRowMayUnpackByStateLevelAndCounts) {
    struct Case {
        GameState State;
        int Level, UpgradeCount, RewardCount, UpgradePictures, RewardPictures;
        bool UpgradeCan, RewardCan;
    };
    // Neighbouring cases change one thing at a time. With counts 4 and 0, level 4 goes to the
    // reward row and level 5 to the level-up row; at Lost with counts 5 and 0, the turn changes
    // between levels 13 and 14. No case lets both rows unpack. When the reward row has the turn
    // but no picture to give, the level-up row does not step in, even at 5 of 10.
    const Case cases[] = {
        {GameState::Upgrade, 1, 1, 0, 10, 10, true, false},
        {GameState::Upgrade, 3, 3, 0, 10, 10, true, false},
        {GameState::Upgrade, 4, 4, 0, 10, 10, false, true},
        {GameState::Upgrade, 5, 4, 0, 10, 10, true, false},
        {GameState::Upgrade, 6, 5, 0, 10, 10, false, true},
        {GameState::Upgrade, 7, 10, 0, 10, 10, false, true},  // level-up row complete
        {GameState::Upgrade, 6, 5, 0, 10, 0, false, false},   // no rewarded pictures
        {GameState::Upgrade, 6, 5, 10, 10, 10, false, false}, // rewarded row complete
        {GameState::Lost, 13, 5, 0, 10, 10, true, false},
        {GameState::Lost, 14, 5, 0, 10, 10, false, true},
        {GameState::Playing, 14, 5, 0, 10, 10, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.Level) + " state " + std::to_string(static_cast<int>(c.State)));
        // The store, the state and the subscriptions are process-wide, so each case clears them
        // first and then stores its counts ahead of Build.
        StartOver();
        Store(UnpackByUpgradePanel::c_UnpackCountKey, ConfigValue(std::int32_t{c.UpgradeCount}));
        Store(UnpackByRewardPanel::c_UnpackCountKey, ConfigValue(std::int32_t{c.RewardCount}));
        Build(c.UpgradePictures, c.RewardPictures);
        Game::Shared::s_PlayingLevel = c.Level;
        Publish(c.State);
        EXPECT_EQ(Upgrade->CanUnpack(), c.UpgradeCan);
        EXPECT_EQ(Reward->CanUnpack(), c.RewardCan);
    }
}

// Plain string order would give x1, x10, x2. Build is bypassed because it names its pictures by
// prefix and index, which cannot produce a shuffled atlas.
TEST_F(CollectionRows, PicturesAreInNaturalNameOrder) {
    Engine::GameObject* tree = Inactive("AssetTree");
    auto* assets = tree->AddComponent<Game::AssetTree>();
    assets->IceCreamAtlas = Atlas({"x10", "x2", "x1"});
    tree->SetActive(true);
    UnpackByUpgradePanel* row = MakeRow<UnpackByUpgradePanel>("UpgradeRow", 3);
    Publish(GameState::Initialized);
    EXPECT_EQ(Names(row->GetAllIceCreamSprites()), (std::vector<std::string>{"x1", "x2", "x10"}));
}

// The string "7" is not converted to a number: a value of the wrong type counts as 0, just like a
// negative one.
TEST_F(CollectionRows, StoredCountsOutsideThePicturesAreClampedAndBadValuesCountAsNone) {
    struct Case {
        ConfigValue Stored;
        int Count;
        const char* Unpacking;  // FindUnpackingSprite
    };
    const Case cases[] = {
        {ConfigValue(std::int32_t{15}), 10, "ice9"},
        {ConfigValue(std::int32_t{-3}), 0, "null"},
        {ConfigValue(std::string("7")), 0, "null"},
        {ConfigValue(true), 0, "null"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Count);
        StartOver();
        // The capture belongs to the fixture and outlives each case, so it is emptied to make the
        // warning count refer to this case only.
        Log.Messages.clear();
        Store(UnpackByUpgradePanel::c_UnpackCountKey, c.Stored);
        // Ten pictures but eight slots: a count of 10 unpacks index 9, which lies past the last
        // slot.
        Build(10, 10, 8);
        EXPECT_EQ(Log.CountOf(Engine::LogType::Warning), 1u);
        Game::Shared::s_PlayingLevel = 1;
        EXPECT_EQ(Upgrade->GetUnpackedCount(), c.Count);
        // At level 1 the answer follows the count alone in these cases: 0 of 10 may unpack, 10 of
        // 10 may not.
        EXPECT_EQ(Upgrade->CanUnpack(), c.Count < 10);
        EXPECT_EQ(Names({Upgrade->FindUnpackingSprite()}), std::vector<std::string>{c.Unpacking});
        // The picture unpacked last has no slot among the eight.
        EXPECT_EQ(Upgrade->FindUnpackingImage(), nullptr);
        const auto sprites = Upgrade->GetUnpackedSprites();
        // With a count of 0 the list is not empty; it holds the first picture as a fallback.
        EXPECT_EQ(static_cast<int>(sprites.size()), c.Count > 0 ? c.Count : 1);
        Upgrade->GetGameObject()->SetActive(true);
        // Slot 7 is the last of the eight. It is filled when the count is clamped to 10, while a
        // count of 0 leaves it empty.
        EXPECT_EQ(SlotNames(Upgrade)[7], c.Count > 0 ? "ice7" : "-");
        // The stored value is left as it was.
        EXPECT_EQ(ConfigData::GetSingleton().Get(UnpackByUpgradePanel::c_UnpackCountKey), c.Stored);
    }
}

}  // namespace
