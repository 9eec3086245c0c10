/*
 * Checks when the promotion button may appear, what it plays and when it hides again. PromotingApp
 * fetches its settings and then the video from local servers, and the button stays hidden until
 * both have arrived. From then on the promotion type, the interval, an earlier click and the
 * presence of an image decide. The interval is measured on a manual wall clock, so long waits take
 * no real time.
 */
#include "BaseLib/Framework/Operations/PromotionFixture.h"

#include <chrono>

#include "BaseLib/Framework/Operations/BtnPromotingApp.h"
#include "Engine/Core/WallClock.h"
#include "Engine/Platform/UrlOpener.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/UIModule.h"
#include "Engine/Video/TestClip.h"

namespace {

using namespace PromotionTest;
using Vunel::BaseLib::Framework::ConfigData;
using Vunel::BaseLib::Framework::ConfigValue;
using Vunel::BaseLib::Framework::Operations::BtnPromotingApp;
using Vunel::BaseLib::Framework::Operations::PromotionType;
namespace fs = std::filesystem;

// Used as the id in the settings document, as the file name of the stored video and as the clicked
// mark, and these have to match.
const std::string c_Id = "com.vunel.promoted";

class BtnPromotingAppTest : public Fixture {
protected:
    void Configure() override {
        // The base set-up comes first. The clock and the canvas follow, because MakeButton puts
        // its buttons under that canvas.
        Fixture::Configure();
        Engine::WallClock::SetCurrent(&m_Clock);
        m_Canvas = Engine::GameObject::Create("Canvas")->AddComponent<Engine::Canvas>();
    }

    // As the scene builds it: fields set before the button wakes, hidden until its panel shows it.
    BtnPromotingApp* MakeButton(PromotionType type, bool withImage = true) {
        Engine::GameObject* go = Engine::GameObject::Create("BtnPromotingApp", m_Canvas->GetTransform());
        go->SetActive(false);
        auto* button = go->AddComponent<BtnPromotingApp>();
        button->PromotionType = type;
        if (withImage) button->RawImage = Engine::Ref(go->AddComponent<Engine::RawImage>());
        button->VideoPlayer = Engine::Ref(go->AddComponent<Engine::VideoPlayer>());
        return button;
    }

    // What the button's panel does when it shows its controls.
    static bool Show(BtnPromotingApp* button) {
        button->Show();
        return button->GetGameObject()->IsActiveSelf();
    }

    // Ready with the video already on disk, so nothing is downloaded.
    PromotingApp& ReadyFromDisk() {
        // Has to be on disk before Start. The content is not a playable clip, so this suits tests
        // that ask whether the button may show and not how it plays.
        WriteFile(PromotingDir() / (c_Id + ".mp4"), "video");
        Serve(200, RemoteConfigTest::Document(Settings(c_Id, m_Videos.Url("/v/clip.mp4"))));
        PromotingApp& app = Start();
        EXPECT_TRUE(RunUntil([&] { return app.GetCanPromote(); }, 20.0));
        return app;
    }

    void Advance(double seconds) {
        m_Clock.Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<double>(seconds)));
    }

    Engine::ManualWallClock m_Clock;
    Engine::Canvas* m_Canvas = nullptr;
};

TEST_F(BtnPromotingAppTest, ShownOnlyOnceSettingsAndVideoHaveArrivedThenPlaysAndHidesAtTheEnd) {
    // The process id in the name keeps test runs in parallel from overwriting each other's clip.
    const fs::path clip = m_Directory.parent_path() / ("fuserelay-promo-clip-" + std::to_string(::getpid()) + ".mp4");
    VideoTest::WriteClip(clip, 6);
    std::ifstream in(clip, std::ios::binary);
    m_Videos.Serve("/v/clip.mp4", {200, std::string(std::istreambuf_iterator<char>(in), {})});
    // The clip is now held by the server alone, so the file found later in the promotion directory
    // can only have come from the download.
    fs::remove(clip);
    Serve(200, RemoteConfigTest::Document(Settings(c_Id, m_Videos.Url("/v/clip.mp4"))));

    BtnPromotingApp* button = MakeButton(PromotionType::OnShow);
    PromotingApp& app = Start();
    int shownBeforeReady = 0;
    ASSERT_TRUE(RunUntil(
        [&] {
            // Tries to show the button in each round before the promotion is ready. One success is
            // enough to make the sum differ from 0.
            if (app.GetStage() != PromotingApp::Stage::Ready) shownBeforeReady += Show(button) ? 1 : 0;
            return app.GetCanPromote();
        },
        20.0));
    EXPECT_EQ(shownBeforeReady, 0);
    EXPECT_TRUE(fs::exists(PromotingDir() / (c_Id + ".mp4")));

    ASSERT_TRUE(Show(button));
    EXPECT_EQ(button->VideoPlayer->GetUrl(), *app.GetVideoPath());
    EXPECT_TRUE(RunUntil([&] { return !button->GetGameObject()->IsActiveSelf(); }, 30.0));
    ASSERT_TRUE(button->RawImage->GetTexture());
    EXPECT_EQ(button->RawImage->GetTexture(), button->VideoPlayer->GetTexture());

    // OnShow: back every time the panel shows it, also after a click, which opens nothing.
    std::vector<std::string> opened;
    Engine::UrlOpener::SetOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    ASSERT_TRUE(Show(button));
    button->Btn_Click();
    EXPECT_FALSE(button->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(button->VideoPlayer->IsPlaying());
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(Show(button));
    // The opener holds a reference to the local opened, so it is removed before that goes out of
    // scope.
    Engine::UrlOpener::SetOpener({});
}

TEST_F(BtnPromotingAppTest, CanShowTable) {
    BtnPromotingApp* early = MakeButton(PromotionType::OnShow);
    Start();
    EXPECT_FALSE(early->CanShow());  // the promotion is not ready
    ResetServices();
    PromotingApp& app = ReadyFromDisk();

    struct Case {
        const char* name;
        PromotionType type;
        float interval;
        double elapsed;  // seconds since the button was made
        bool clicked;
        bool withImage;
        bool expected;
    };
    // OnShow ignores the interval and is stopped by an earlier click or a missing image. OnElapsed
    // needs a positive interval and strictly more time than that: 30 s of 30 is not enough, 30.5 s
    // is. An interval of 0 or -1 keeps it hidden even after 1000 s.
    const Case cases[] = {
        {"on show", PromotionType::OnShow, -1, 0, false, true, true},
        {"on show, clicked", PromotionType::OnShow, -1, 0, true, true, false},
        {"no raw image", PromotionType::OnShow, -1, 0, false, false, false},
        {"never", PromotionType::None, 30, 100, false, true, false},
        {"default interval", PromotionType::OnElapsed, -1, 1000, false, true, false},
        {"zero interval", PromotionType::OnElapsed, 0, 1000, false, true, false},
        {"exactly the interval", PromotionType::OnElapsed, 30, 30, false, true, false},
        {"past the interval", PromotionType::OnElapsed, 30, 30.5, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.GetIntervalSetting()->SetRemote(c.interval);
        // The settings store carries over from row to row, so the mark is removed explicitly where
        // a row has no click.
        if (c.clicked)
            ConfigData::GetSingleton().Set(PromotingApp::c_ClickedBundleId, ConfigValue(c_Id));
        else
            ConfigData::GetSingleton().Remove(PromotingApp::c_ClickedBundleId);
        // Made before the clock advances, because the elapsed time counts from the button's
        // creation.
        BtnPromotingApp* button = MakeButton(c.type, c.withImage);
        Advance(c.elapsed);
        EXPECT_EQ(button->CanShow(), c.expected);
    }

    // OnElapsed counts from the last time the button was hidden.
    ConfigData::GetSingleton().Remove(PromotingApp::c_ClickedBundleId);
    app.GetIntervalSetting()->SetRemote(30);
    BtnPromotingApp* button = MakeButton(PromotionType::OnElapsed);
    Advance(31);
    ASSERT_TRUE(Show(button));
    // Hiding through the game object restarts the count too. After 20 s more the button is 51 s
    // old but hidden for only 20, so it may not show; a further 11 s makes 31, which is past the
    // 30.
    button->GetGameObject()->SetActive(false);
    Advance(20);
    EXPECT_FALSE(button->CanShow());
    Advance(11);
    EXPECT_TRUE(button->CanShow());
}

}  // namespace
