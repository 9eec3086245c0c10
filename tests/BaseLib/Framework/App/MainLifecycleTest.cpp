/*
 * Runs the engine application frame by frame and checks what Main does, and in which order, when
 * focus is lost, focus returns and the application quits. Send queues an event in m_Events,
 * EventBackend hands it out during the next Frame, and the hooks for sent errors and for
 * destroying ads append to Steps. Each step also notes whether the pause time and the score file
 * had changed by then, so one string proves the order of the work before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/App/Main.h"
#include "Engine/Core/Application.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Core/PlatformBackend.h"
#include "RecordTestSupport.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using Calls = std::vector<std::string>;

struct GameMainLike : Main {};

// A window whose focus events the test sends.
class EventBackend final : public Engine::PlatformBackend {
public:
    explicit EventBackend(std::vector<Engine::PlatformEvent>* pending) : m_Pending(pending) {}
    bool Open(const Engine::WindowSettings&) override { return true; }
    void Close() override {}
    // Hands over the queued events and clears the fixture's vector, so each event is delivered in
    // one frame only. The vector is not owned and has to outlive the backend.
    void PollEvents(std::vector<Engine::PlatformEvent>& out) override {
        out.insert(out.end(), m_Pending->begin(), m_Pending->end());
        m_Pending->clear();
    }
    void PresentClear(const Engine::Color&) override {}
    int GetWidth() const override { return 540; }
    int GetHeight() const override { return 960; }

private:
    std::vector<Engine::PlatformEvent>* m_Pending;
};

class MainLifecycle : public RecordTest::RecordFixture {
protected:
    // Lets hooks without captures reach the running test; SetUp sets it before installing them.
    static inline MainLifecycle* s_Current = nullptr;

    void SetUp() override {
        RecordFixture::SetUp();
        s_Current = this;
        Log::SetSender([](const std::string& text) { s_Current->Sent(text); });
        Main::SetDestroyAllAds([] { s_Current->Steps.push_back("DestroyAllAds " + s_Current->ScoreState()); });
        ASSERT_TRUE(Engine::Application::Open({}, std::make_unique<EventBackend>(&m_Events)));
        Engine::GameObject::Create("GameMain")->AddComponent<GameMainLike>();
        TimeData::GetSingleton();  // this run's start is stamped
        // Loading the records may have queued saves. They must finish before Score.dat is removed,
        // or a late write could bring the file back and pass for a save made by the event.
        Vunel::BaseLib::Framework::SerializeHelper::WaitForPendingSaves();
        std::filesystem::remove(RecordPath("Score.dat"));
    }

    void Sent(const std::string& text) { Steps.push_back("sent " + text + " after pause=" + PauseState() + " " + ScoreState()); }
    // Says "recorded" only when the pause time differs from m_LastPause, so a test notes the old
    // value and moves the clock before it sends the event.
    std::string PauseState() const {
        return TimeData::GetSingleton().GetAppPause().Ticks == m_LastPause ? "old" : "recorded";
    }
    std::string ScoreState() {
        // Saves are written in the background; without the wait a queued one would read as
        // "unsaved".
        Vunel::BaseLib::Framework::SerializeHelper::WaitForPendingSaves();
        return std::filesystem::exists(RecordPath("Score.dat")) ? "score=saved" : "score=unsaved";
    }
    void Send(Engine::PlatformEvent::Type type) {
        Engine::PlatformEvent event;
        event.type = type;
        m_Events.push_back(event);
        Engine::Application::Frame(1.0f / 60.0f);
    }

    Calls Steps;
    std::int64_t m_LastPause = 0;
    std::vector<Engine::PlatformEvent> m_Events;
};

TEST_F(MainLifecycle, PauseRecordsTheTimeSavesTheScoreThenFlushesAndResumeOnlyResumes) {
    Send(Engine::PlatformEvent::Type::FocusGained);  // the first resume starts play time
    const auto resumedAt = TimeData::GetSingleton().GetAppContinue().Ticks;
    m_LastPause = TimeData::GetSingleton().GetAppPause().Ticks;
    Log::Write("pending before the pause");
    SetLocalTime(2024, 3, 10, 9, 20, 0);
    Send(Engine::PlatformEvent::Type::FocusLost);
    EXPECT_EQ(Steps, Calls{"sent pending before the pause after pause=recorded score=saved"});
    EXPECT_TRUE(Log::GetPending().empty());

    Steps.clear();
    // With the file gone, a score saved by the resume would show up as "score=saved".
    std::filesystem::remove(RecordPath("Score.dat"));
    m_LastPause = TimeData::GetSingleton().GetAppPause().Ticks;
    Log::Write("pending before the resume");
    SetLocalTime(2024, 3, 10, 9, 30, 0);
    Send(Engine::PlatformEvent::Type::FocusGained);
    EXPECT_GT(TimeData::GetSingleton().GetAppContinue().Ticks, resumedAt);
    EXPECT_EQ(PauseState(), "old");
    EXPECT_EQ(ScoreState(), "score=unsaved");
    EXPECT_TRUE(Steps.empty());
    EXPECT_EQ(Log::GetPending(), std::vector<std::string>{"pending before the resume"});
}

TEST_F(MainLifecycle, QuitSavesTheScoreOnceThenDestroysTheAds) {
    Engine::Application::Quit();
    Engine::Application::Frame(1.0f / 60.0f);
    Engine::Application::Shutdown();  // the quit hook is not sent a second time
    // The hook reads the score state when it is called, so this single step shows that the save
    // came first.
    EXPECT_EQ(Steps, Calls{"DestroyAllAds score=saved"});
}

}  // namespace
