/*
 * Runs the privacy button and the restart button through whole user flows. The privacy button asks
 * a loopback server whether GDPR applies, shows the consent dialog where it does, stores the
 * answers and then loads the ads; a scripted responder plays the user. The server answers in real
 * time while frames run on the manual clock, so the tests wait on both. The restart button changes
 * the game state at once, or after the interstitial closes if one is shown.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <variant>
#include <vector>

#include "AdsFixture.h"
#include "BaseLib/Framework/Business/BtnPrivacy.h"
#include "BaseLib/Framework/Presentation/BtnRestart.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Net/LoopbackHttpServer.h"
#include "Sdk/Ads/FullScreenPresenter.h"
#include "Sdk/Consent/ConsentDialog.h"
#include "Sdk/Consent/ConsentService.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using namespace Vunel::BaseLib::Framework::Business;
using namespace AdsBusinessTest;
using Sdk::Consent::ConsentDialog;

// Counts how often the stop line is read, which the tests take as the number of ad loads. Reading
// it twice within one load would double their counts.
struct CountingStop final : BannerStop {
    int loads = 0;
    float GetScreenY() override {
        ++loads;
        return 10.0f;
    }
};

struct ConsentFlow : Fixture {
    TestSupport::LoopbackHttpServer server;
    std::vector<std::vector<std::string>> dialogs;  // section ids (or "link") of each dialog shown
    std::optional<bool> personalise;                 // what the user sets, if anything

    // Runs in SetUp and again in each Restart, because the reset takes the process state back to
    // its start and the responder has to be installed anew.
    void Configure() override {
        Fixture::Configure();
        ConsentDialog::SetResponder([this](ConsentDialog& dialog) {
            // The sections are recorded before the toggle is set, so dialogs holds what the user
            // was offered and not what was answered.
            std::vector<std::string> ids;
            for (const auto& s : dialog.GetSections()) ids.push_back(s.Id + "=" + (s.Value ? "on" : "off"));
            if (dialog.GetPrivacyPolicyUrl()) ids.push_back("link " + *dialog.GetPrivacyPolicyUrl());
            dialogs.push_back(ids);
            if (personalise) dialog.SetToggle(AdPrivacy::c_GDPRIsUserConsent, *personalise);
            dialog.Close();
        });
    }
    // Sets process-wide state, so it has to be called after the last Restart and before the button
    // starts.
    void Answer(bool applies) {
        server.Serve("/gdpr", {200, applies ? R"({"gdprApplies": true})" : R"({"gdprApplies": false})"});
        Sdk::Consent::ConsentService::SetEndpoint(server.Url("/gdpr"));
    }
    // Runs a privacy button to the end of its work.
    std::pair<UI::BtnPrivacy*, CountingStop*> StartButton() {
        auto* stop = Engine::GameObject::Create("stop")->AddComponent<CountingStop>();
        auto* button = Engine::GameObject::Create("privacy")->AddComponent<UI::BtnPrivacy>();
        // Set before Settle steps the first frame, so the button has its stop line by the time it
        // starts to work.
        button->BannerStop = stop;
        Settle(button);
        return {button, stop};
    }
    static void Settle(UI::BtnPrivacy* button) {
        // Two frames let the button begin, since it may not be busy before its first frame. Each
        // later round adds a frame and a real millisecond for the server's reply. After 2000
        // rounds the wait gives up silently and the caller's expectations report the failure.
        Step(2);
        for (int i = 0; i < 2000 && button->IsBusy(); ++i) {
            Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    static std::vector<std::optional<bool>> Keys() {
        std::vector<std::optional<bool>> keys;
        for (const char* key : {AdPrivacy::c_IsGDPRGDPRApplicable, AdPrivacy::c_GDPRIsUserConsent,
                                AdPrivacy::c_GDPRIsBelowConsentAge}) {
            auto value = ConfigData::GetSingleton().Get(key);
            // An absent key and a value that is not a bool both become nullopt, which keeps
            // "nothing stored" apart from a stored false.
            keys.push_back(value && std::holds_alternative<bool>(*value) ? std::optional<bool>(std::get<bool>(*value))
                                                                         : std::nullopt);
        }
        return keys;
    }
};

using Keys3 = std::vector<std::optional<bool>>;

TEST_F(ConsentFlow, StartTable) {
    struct Row {
        const char* name;
        bool preConfigured, online, applies;
        std::optional<bool> personalise;
        Keys3 keys;  // applicable, consent, below
        std::size_t dialogs;
        bool isConsent;
    };
    // A configured record skips the dialog although the server says GDPR applies. Offline nothing
    // is stored and the answer is no consent, yet the ads are still loaded once, as in the other
    // rows.
    const Row rows[] = {
        {"configured", true, true, true, {}, {true, false, false}, 0, false},
        {"offline: nothing stored", false, false, true, {}, {std::nullopt, std::nullopt, std::nullopt}, 0, false},
        {"online, not applicable", false, true, false, {}, {false, true, false}, 0, true},
        {"applicable, personalisation off", false, true, true, false, {true, false, false}, 1, false},
        {"applicable, left as offered", false, true, true, {}, {true, true, false}, 1, true},
    };
    for (const Row& row : rows) {
        Restart();
        SetOnline(row.online);
        // Has to follow Restart, which first writes the pending saves of the previous row;
        // deleting earlier would let them bring the old files back.
        std::filesystem::remove_all(m_Root / "persistent");
        dialogs.clear();
        personalise = row.personalise;
        if (row.preConfigured) {
            AdPrivacy::GetSingleton().SetIsGDPRApplicable(true);
            AdPrivacy::GetSingleton().SetIsUserConsent(false);
            AdPrivacy::GetSingleton().SetIsBelowConsentAge(false);
            // The second restart makes the button find the record on disk, as on a later start of
            // the app. It also puts the network back online, so the row's setting is applied
            // again.
            Restart();
            SetOnline(row.online);
        }
        Answer(row.applies);
        auto [button, stop] = StartButton();
        EXPECT_EQ(Keys(), row.keys) << row.name;
        EXPECT_EQ(dialogs.size(), row.dialogs) << row.name;
        EXPECT_EQ(stop->loads, 1) << row.name;
        EXPECT_EQ(AdPrivacy::GetSingleton().IsConsent(), row.isConsent) << row.name;
        SerializeHelper::WaitForPendingSaves();
    }
}

TEST_F(ConsentFlow, ReopeningPresetsTheTeenAnswerToNoAndShowsThePriorChoice) {
    Answer(true);
    personalise = false;
    auto [button, stop] = StartButton();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0], (std::vector<std::string>{"GDPRConsent=on", "GDPRIsBelowConsentAge=off"}));
    // Plants a yes in the consent store to prove that reopening presets the age answer to no. The
    // consent toggle, in contrast, comes back off, as the user left it.
    Sdk::Consent::ConsentStore::Set(AdPrivacy::c_GDPRIsBelowConsentAge, Sdk::Consent::ConsentState::Yes);
    personalise.reset();
    button->BtnPrivacy_Click();
    Settle(button);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_EQ(dialogs[1], (std::vector<std::string>{"GDPRConsent=off", "GDPRIsBelowConsentAge=off"}));
    EXPECT_EQ(stop->loads, 2) << "every dialog reloads the ads";
}

TEST_F(ConsentFlow, NotApplicableClickShowsOnlyTheHttpsLink) {
    Answer(false);
    auto [button, stop] = StartButton();
    button->PrivacyPolicyUrl = "http://insecure.example/privacy/";
    button->BtnPrivacy_Click();
    Settle(button);
    button->PrivacyPolicyUrl = "https://vunel.example/privacy/";
    button->BtnPrivacy_Click();
    Settle(button);
    ASSERT_EQ(dialogs.size(), 2u);
    EXPECT_TRUE(dialogs[0].empty()) << "a plain http link is refused";
    EXPECT_EQ(dialogs[1], std::vector<std::string>{"link https://vunel.example/privacy/"});
    // One load at the start and one after each click. The refused http link still opened a dialog,
    // an empty one, and that counts as well.
    EXPECT_EQ(stop->loads, 3);
}

TEST_F(ConsentFlow, ConsentAnswersParse) {
    using Sdk::Consent::ConsentService;
    // Surrounding white space and a bare true or 1 are accepted. An empty body, a web page or a
    // word that only resembles true means not applicable.
    for (auto [body, expected] : std::vector<std::pair<std::string, bool>>{
             {R"({"gdprApplies": true})", true}, {"{\"gdprApplies\":true}", true}, {" true\n", true}, {"1", true},
             {R"({"gdprApplies": false})", false}, {"", false}, {"<html>", false}, {"truthy", false}})
        EXPECT_EQ(ConsentService::ParseAnswer(body), expected) << body;
}

struct StartButtons : Fixture {
    static void LoadAds() {
        AdNetworkParam r;
        r.AdNetworkName = Ads::AdNetworkName::AdMob;
        r.AdSdkParam = std::make_shared<Ads::AdSDKParam>(Ads::AdSDKParam{"app", ""});
        r.InterstitialParam = std::make_shared<Ads::InterstitialParam>();
        r.InterstitialParam->Android = "interstitial";
        r.RewardParam = std::make_shared<Ads::RewardParam>();
        r.RewardParam->Android = "reward";
        AdHub::GetSingleton().Load(&AdPrivacy::GetSingleton(), {r});
        RunFor(6.0);
    }
};

TEST_F(StartButtons, StateTableWithoutAnInterstitial) {
    struct Row {
        GameState from, to;
    };
    // LoadAds is not called here, so there is no interstitial to wait for and the state has to
    // change within the click itself.
    auto* button = Engine::GameObject::Create("restart")->AddComponent<BtnRestart>();
    for (const Row& row : {Row{GameState::Initialized, GameState::Restart}, Row{GameState::Upgrade, GameState::Restart},
                           Row{GameState::Lost, GameState::Over}, Row{GameState::Playing, GameState::Playing},
                           Row{GameState::Won, GameState::Won}}) {
        GameStateInfo::GetSingleton().Update(row.from);
        button->BtnRestart_Click();
        EXPECT_EQ(GameStateInfo::GetSingleton().GetState(), row.to) << static_cast<int>(row.from);
    }
}

TEST_F(StartButtons, TheChangeWaitsForTheInterstitialsCloseAndHappensOnce) {
    auto* first = Engine::GameObject::Create("restart 1")->AddComponent<BtnRestart>();
    // A second button that is not clicked. If it reacted to the close as well, Restart would
    // appear twice in seen.
    Engine::GameObject::Create("restart 2")->AddComponent<BtnRestart>();
    std::vector<GameState> seen;
    struct Recorder final : Vunel::BaseLib::Common::IObserver<GameStateInfo> {
        std::vector<GameState>* seen;
        void OnNext(GameStateInfo* info) override { seen->push_back(info->GetState()); }
        void OnError(std::exception_ptr) override {}
        void OnCompleted() override {}
    } recorder;
    recorder.seen = &seen;
    GameStateInfo::GetSingleton().Update(GameState::Initialized);
    // Subscribing delivers the current state, which is why seen begins with Initialized although
    // that update came earlier.
    GameStateInfo::GetSingleton().Subscribe(&recorder);
    LoadAds();
    // An absolute clock time, so the seconds already run in LoadAds count towards it.
    RunUntil(61.0);
    first->BtnRestart_Click();
    EXPECT_EQ(GameStateInfo::GetSingleton().GetState(), GameState::Initialized) << "deferred to the close";
    EXPECT_TRUE(Sdk::Ads::FullScreenPresenter::IsShowing());
    RunFor(6.0);
    EXPECT_EQ(seen, (std::vector<GameState>{GameState::Initialized, GameState::Restart}));
    // The recorder is a local whose address was handed to the singleton, so it has to be withdrawn
    // before the test returns.
    GameStateInfo::GetSingleton().Unsubscribe(&recorder);
}

}  // namespace
