// The rewarded-ad buttons on a lost screen, with the real hub, the stand-in SDK and its overlay:
// the continue offer across losses, pay-outs reaching only the button that asked, and the
// countdowns (which stand still while an ad covers the game).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AdsFixture.h"
#include "BaseLib/Framework/App/GameStateRepeaterController.h"
#include "BaseLib/Framework/Business/BtnRestore.h"
#include "BaseLib/Framework/Business/BtnReward.h"
#include "BaseLib/Framework/Business/RewardButtonBase.h"
#include "BaseLib/Framework/Presentation/ReusableTweens.h"
#include "BaseLib/Framework/Presentation/StatePanel.h"
#include "BaseLib/Framework/Presentation/UICanvas.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/Scene.h"
#include "Engine/Tween/TweenManager.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/Text.h"
#include "Sdk/Ads/AdOverlayView.h"
#include "Sdk/Ads/FullScreenPresenter.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using namespace Vunel::BaseLib::Framework::Business;
using namespace AdsBusinessTest;
using Engine::GameObject;

// Fills in every format, because the loader's build fails on a record that lacks a part such as
// the rewarded one.
AdNetworkParam AdMobRecord() {
    AdNetworkParam r;
    r.AdNetworkName = Ads::AdNetworkName::AdMob;
    r.AdSdkParam = std::make_shared<Ads::AdSDKParam>(Ads::AdSDKParam{"app", ""});
    r.BannerParam = std::make_shared<Ads::BannerParam>();
    r.BannerParam->Android = "banner";
    r.InterstitialParam = std::make_shared<Ads::InterstitialParam>();
    r.InterstitialParam->Android = "interstitial";
    r.RewardParam = std::make_shared<Ads::RewardParam>();
    r.RewardParam->Android = "reward";
    return r;
}

class TestCanvas final : public UICanvas {};

// Another rewarded button on the same screen (a bonus offer): takes the pay-outs it asked for.
class BonusButton final : public RewardButtonBase {
public:
    bool Countdown = true;
    int Paid = 0;
    void Awake() override {
        RewardButtonBase::Awake();
        AdHub::Rewarded.Add(this, &BonusButton::AdHub_Rewarded);
    }
    bool CanShow() override { return AdHub::GetSingleton().IsRewardReady(); }
    bool CanShowCountdownImage() override { return Countdown; }
    // Rewarded also arrives for ads that other buttons asked for, so the hub has to be asked about
    // the requester; without that check a continue ad would be counted here too.
    void AdHub_Rewarded(std::uint32_t) {
        if (AdHub::GetSingleton().IsRewardFor(this)) ++Paid;
    }
};

// Returns the new component rather than its object, so the next call can use it as the parent; a
// null parent leaves the object without one.
template <class T>
T* Child(const char* name, Engine::Component* parent) {
    return GameObject::Create(name, parent ? parent->GetTransform() : nullptr)->AddComponent<T>();
}

bool Shown(const Engine::Component* c) { return c->GetGameObject()->IsActiveSelf(); }

// Frames by the real clock: game time stands still while an ad is up.
void StepSeconds(float seconds) { Step(static_cast<int>(seconds / kStep + 0.5f)); }

// Builds a panel for the Lost state with a free continue, a rewarded continue under a time limit,
// and a bonus offer. SetUp ends with a rewarded ad ready, so a test can start with a loss.
struct LostScreen : Fixture {
    BtnRestore* Restore = nullptr;
    Engine::Text* Remaining = nullptr;
    BtnReward* Reward = nullptr;
    Engine::Image* TimeLimit = nullptr;
    BonusButton* Bonus = nullptr;
    Engine::Image* Ring = nullptr;
    Engine::Image* Plain = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        Fixture::SetUp();
        // The time limit is a tween and moves with the frames once this hook is in.
        Engine::TweenManager::InstallFrameHook();
        Engine::Scene::Load([this] {
            Child<GameStateRepeaterController>("Repeater", nullptr);
            auto* canvas = Child<TestCanvas>("UI", nullptr);
            auto* lost = Child<StatePanel>("LostPanel", canvas);
            lost->GameStates = {GameState::Lost};
            Restore = Child<BtnRestore>("BtnRestore", lost);
            Remaining = Child<Engine::Text>("Remaining", Restore);
            Restore->TextRemaining = Remaining;
            Reward = Child<BtnReward>("BtnReward", lost);
            TimeLimit = Child<Engine::Image>("TimeLimit", Reward);
            auto* fill = TimeLimit->GetGameObject()->AddComponent<Reusability::UIImageFillTween>();
            // Linear over 8 s from the moment the button is enabled; the last test passes that
            // mark after 1.5 + 2 + 5 = 8.5 s.
            fill->Duration = 8.0f;
            fill->ForwardEase = Engine::Ease::Linear;
            fill->DoOnEnable = true;
            Reward->FillTween = fill;
            // The rewarded button pays into the free continue's counter, hence the link.
            Reward->BtnRestore = Restore;
            Bonus = Child<BonusButton>("Bonus", lost);
            Ring = Child<Engine::Image>("Ring", Bonus);
            Plain = Child<Engine::Image>("Plain", Bonus);
            Bonus->CountdownImage = Ring;
            Bonus->DefaultImages = {Plain};
            Sdk::Ads::AdOverlayView::Build();
        });
        // The state is noted as the event arrives, so one comparison covers both the order of the
        // events and the moment the game moved on.
        AdHub::Rewarded.Add([this](std::uint32_t) { events.push_back("paid in " + State()); });
        AdHub::RewardClosed.Add([this] { events.push_back("closed in " + State()); });
        AdHub::GetSingleton().Load(&AdPrivacy::GetSingleton(), {AdMobRecord()});
        RunFor(6.0);
        ASSERT_TRUE(AdHub::GetSingleton().IsRewardReady());
    }
    static std::string State() { return std::to_string(static_cast<int>(GameStateInfo::GetSingleton().GetState())); }
    // Goes through Playing so that Lost is entered anew, whatever state the last step left.
    static void Lose() {
        GameStateInfo::GetSingleton().Update(GameState::Playing);
        GameStateInfo::GetSingleton().Update(GameState::Lost);
    }
    // Until the rewarded ad has loaded again after a show.
    static void WaitForReward() {
        // Gives up after 200 frames instead of hanging. A failed ASSERT leaves just this helper,
        // and the calling test goes on.
        for (int i = 0; i < 200 && !AdHub::GetSingleton().IsRewardReady(); ++i) Step();
        ASSERT_TRUE(AdHub::GetSingleton().IsRewardReady());
    }
};

const std::string c_Lost = std::to_string(static_cast<int>(GameState::Lost));
const std::string c_Ready = std::to_string(static_cast<int>(GameState::Ready));

TEST_F(LostScreen, ARewardedContinueRefillsTwoContinuesAndTheNextLossSpendsTheFreeOne) {
    // First loss: no free continue, so the ad is offered.
    Lose();
    // The continue counter starts at 0, which hides this button and leaves room for the offer of
    // an ad.
    EXPECT_FALSE(Shown(Restore));
    ASSERT_TRUE(Shown(Reward));
    StepSeconds(1.0f);
    const float fillBefore = TimeLimit->GetFillAmount();
    EXPECT_LT(fillBefore, 1.0f);

    Reward->BtnReward_Click();
    EXPECT_FALSE(Reward->CanShow()) << "right after a click it answers no once";
    StepSeconds(5.0f);
    ASSERT_TRUE(Sdk::Ads::FullScreenPresenter::IsShowing());
    EXPECT_FLOAT_EQ(TimeLimit->GetFillAmount(), fillBefore) << "the time limit stands still behind the ad";
    EXPECT_EQ(GameStateInfo::GetSingleton().GetState(), GameState::Lost);
    // With the 5 s above this makes 11 s, the time the next test also allows for a full ad and its
    // close.
    StepSeconds(6.0f);  // watched to the end
    EXPECT_EQ(events, (std::vector<std::string>{"paid in " + c_Lost, "closed in " + c_Ready}))
        << "paid out (and continued) before the close";
    EXPECT_EQ(GameStateInfo::GetSingleton().GetState(), GameState::Ready);
    // The pay-out adds two continues and the level resumes on one of them at once: 2 - 1 = 1.
    EXPECT_EQ(Restore->GetRewardRemaining(), 1u);
    EXPECT_EQ(Bonus->Paid, 0) << "the other button asked for nothing";

    // Second loss: the free continue is offered, the ad is not.
    WaitForReward();
    // The rewarded ad has been reloaded by now, so the hidden offer is due to the free continue
    // and not to a missing ad.
    Lose();
    ASSERT_TRUE(Shown(Restore));
    EXPECT_EQ(Remaining->GetText(), "1");
    EXPECT_FALSE(Shown(Reward));
    Restore->BtnRestore_Click();
    EXPECT_EQ(GameStateInfo::GetSingleton().GetState(), GameState::Ready);
    EXPECT_EQ(Restore->GetRewardRemaining(), 0u);

    // Third loss: none left, the ad again.
    Lose();
    // No ad was shown since the last wait, so the loaded one is still there and the offer can
    // return without waiting.
    EXPECT_FALSE(Shown(Restore));
    EXPECT_TRUE(Shown(Reward));
}

TEST_F(LostScreen, APayOutReachesOnlyTheButtonThatAskedForIt) {
    Lose();
    ASSERT_TRUE(Shown(Reward) && Shown(Bonus));
    Bonus->Button_Click();
    StepSeconds(11.0f);
    EXPECT_EQ(Bonus->Paid, 1);
    EXPECT_EQ(Restore->GetRewardRemaining(), 0u) << "no continue refilled for the bonus offer's ad";
    EXPECT_EQ(GameStateInfo::GetSingleton().GetState(), GameState::Lost) << "and the level did not continue";
    EXPECT_EQ(events, (std::vector<std::string>{"paid in " + c_Lost, "closed in " + c_Lost}));

    // An ad closed early pays nobody, and the next ad's pay-out is not taken for the old asker.
    WaitForReward();
    // This configuration is shared state, so early closing is set for one ad and put back before
    // the next is requested.
    Sdk::Ads::HouseAdServer::GetConfig().Dismiss = Sdk::Ads::DismissPolicy::CloseEarly;
    Bonus->Button_Click();
    StepSeconds(4.0f);
    Sdk::Ads::HouseAdServer::GetConfig().Dismiss = Sdk::Ads::DismissPolicy::WatchFully;
    WaitForReward();
    Reward->BtnReward_Click();
    StepSeconds(11.0f);
    // Still 1: the request behind the unpaid ad was dropped, or the continue ad would have paid
    // the bonus as well.
    EXPECT_EQ(Bonus->Paid, 1);
    EXPECT_EQ(Restore->GetRewardRemaining(), 1u);
}

TEST_F(LostScreen, CountdownRingRunsOutIntoTheDefaultImagesAndTheTimeLimitHidesTheOffer) {
    Lose();
    ASSERT_TRUE(Shown(Bonus));
    EXPECT_TRUE(Shown(Ring));
    EXPECT_FALSE(Shown(Plain));
    EXPECT_EQ(Ring->GetType(), Engine::Image::Type::Filled);
    StepSeconds(1.5f);
    // Half gone after 1.5 s means a countdown of 3 s; the tolerance covers whole frames. At 3.5 s
    // it is over and the ring has given way.
    EXPECT_NEAR(Ring->GetFillAmount(), 0.5f, 0.1f);
    StepSeconds(2.0f);
    EXPECT_FALSE(Shown(Ring));
    EXPECT_TRUE(Shown(Plain));

    StepSeconds(5.0f);  // the offer's 8 s are up
    EXPECT_FALSE(Shown(Reward));

    // Shown again without a countdown: the defaults at once.
    Bonus->Countdown = false;
    // Leaving Lost closes the panel, so the next loss shows the buttons again and they choose
    // their images afresh.
    GameStateInfo::GetSingleton().Update(GameState::Restore);
    Lose();
    EXPECT_FALSE(Shown(Ring));
    EXPECT_TRUE(Shown(Plain));
}

}  // namespace
