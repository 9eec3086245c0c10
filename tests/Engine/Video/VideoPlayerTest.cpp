/*
 * Plays small generated clips through VideoPlayer on a stepped frame loop and compares the frames,
 * events and logs with what the clips must give. MakePlayer wires the player's events to the
 * fixture's counters; RunUntil then steps frames, samples the shown frame and its colour, and
 * stops when the test's condition holds. Decoding runs beside the loop in real time, so tests wait
 * for conditions instead of counting on a fixed number of frames. Counters and recordings belong
 * to the fixture, so a test that makes several players has to clear them in between.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Render/RenderFixture.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Video/VideoModule.h"
#include "Engine/Video/VideoPlayer.h"
#include "Engine/Video/TestClip.h"

namespace {

namespace fs = std::filesystem;
using Engine::VideoPlayer;

// One engine frame advances by exactly one clip frame, which is what lets the tests expect
// consecutive indices in Shown.
constexpr float kFrameStep = 0.125f;  // the clips' 8 fps, exact in binary

class VideoPlayerTest : public RenderTest::Fixture {
protected:
    void SetUp() override {
        RenderTest::Fixture::SetUp();
        // The process id and test name keep parallel runs and other tests out of each other's
        // files.
        m_Dir = fs::temp_directory_path() /
                ("fuserelay-video-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(m_Dir);
    }
    void TearDown() override {
        RenderTest::Fixture::TearDown();  // destroys the players, joining their threads
        fs::remove_all(m_Dir);
    }

    // A player recording what it shows and raises.
    VideoPlayer* MakePlayer(const fs::path& file, bool looping = false) {
        // The handlers are attached before the caller can start the player, so no event is missed.
        // They capture the fixture and add to the same counters for every player made in a test.
        VideoPlayer* player = Make<VideoPlayer>("video");
        player->SetUrl(file.string());
        player->SetLooping(looping);
        player->EndReached.Add([this](VideoPlayer*) { ++Ends; });
        player->PrepareCompleted.Add([this](VideoPlayer*) { ++Prepared; });
        player->ErrorReceived.Add([this](VideoPlayer*, const std::string& e) { Errors.push_back(e); });
        return player;
    }

    // Runs frames until done() or a bound, recording each newly shown frame and its colour.
    template <class Done>
    void RunUntil(VideoPlayer* player, Done done, int maxFrames = 4000) {
        // The condition is checked before each frame, so one that already holds runs nothing, and
        // one that is always false runs exactly maxFrames. Reaching the bound is not reported
        // here; the caller's expectations must catch it.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frame(kFrameStep);
            // Only a change of index is recorded, so a held frame appears once while a loop from 5
            // back to 0 records 0 again. The last index survives between calls, and clearing Shown
            // does not reset it.
            if (player->GetFrame() >= 0 && player->GetFrame() != m_LastFrame) {
                Shown.push_back(player->GetFrame());
                Colors.push_back(player->GetTexture()->GetPixel(32, 32));
            }
            m_LastFrame = player->GetFrame();
            std::this_thread::sleep_for(std::chrono::microseconds(500));  // let the decoder run
        }
    }

    // Compares channel by channel, because a colour that went through encoding and decoding need
    // not come back exact.
    static bool Near(Engine::Color32 a, Engine::Color32 b, int tolerance = 16) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
               std::abs(a.b - b.b) <= tolerance;
    }

    fs::path m_Dir;
    int Ends = 0;
    int Prepared = 0;
    std::vector<std::string> Errors;
    std::vector<int> Shown;
    std::vector<Engine::Color32> Colors;

private:
    int m_LastFrame = -1;
};

TEST_F(VideoPlayerTest, DecodesTheClipFrameByFrameAndReachesTheEndOnce) {
    const fs::path clip = m_Dir / "clip.mp4";
    VideoTest::WriteClip(clip, 16);
    VideoPlayer* player = MakePlayer(clip);
    player->Play();
    // Play returns before the clip is ready; preparation completes during the frames that follow.
    EXPECT_FALSE(player->IsPrepared());
    RunUntil(player, [&] { return Ends > 0 || !Errors.empty(); });
    // Twenty steps are 2.5 s, longer than the 2 s clip, so an unwanted restart or second end would
    // show in Shown or Ends.
    RunUntil(player, [] { return false; }, 20);  // nothing more after the end

    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty vector.
    EXPECT_TRUE(Errors.empty()) << Errors.front();
    EXPECT_EQ(Prepared, 1);
    EXPECT_EQ(Ends, 1);
    EXPECT_FALSE(player->IsPlaying());
    ASSERT_TRUE(player->GetTexture());
    EXPECT_EQ(player->GetTexture()->GetWidth(), 64);
    std::vector<int> expected(16);
    for (int i = 0; i < 16; ++i) expected[static_cast<std::size_t>(i)] = i;
    ASSERT_EQ(Shown, expected);  // every frame, in order, none skipped
    for (int i = 0; i < 16; ++i) {
        const Engine::Color32 c = Colors[static_cast<std::size_t>(i)];
        EXPECT_TRUE(Near(c, VideoTest::FrameColor(i)))
            << "frame " << i << ": " << int(c.r) << "," << int(c.g) << "," << int(c.b);
    }
    // Also shows that the texture is still readable after the end. Two corners of one frame are
    // compared exactly, without the tolerance.
    EXPECT_EQ(player->GetTexture()->GetPixel(0, 0), player->GetTexture()->GetPixel(63, 63));  // solid

    // Play after the end starts again from the first frame.
    Shown.clear();
    player->Play();
    RunUntil(player, [&] { return Shown.size() >= 2; });
    EXPECT_EQ(Shown, (std::vector<int>{0, 1}));
}

TEST_F(VideoPlayerTest, LoopingRestartsAtEveryEndAndPauseHoldsTheFrame) {
    const fs::path clip = m_Dir / "loop.mp4";
    VideoTest::WriteClip(clip, 6);
    VideoPlayer* player = MakePlayer(clip, true);
    player->Prepare();
    RunUntil(player, [&] { return player->IsPrepared(); });
    ASSERT_TRUE(player->IsPrepared());
    EXPECT_EQ(player->GetFrame(), 0);  // prepared shows the first frame
    EXPECT_FALSE(player->IsPlaying());

    player->Play();
    RunUntil(player, [&] { return player->GetFrame() == 3; });
    player->Pause();
    // Ten steps without a pause would lead from frame 3 to 13 mod 6 = 1, so a clip that kept
    // running would not be back on 3 by chance.
    RunUntil(player, [] { return false; }, 10);
    EXPECT_EQ(player->GetFrame(), 3);
    player->Play();
    RunUntil(player, [&] { return Ends == 2 && player->GetFrame() == 1; });

    EXPECT_TRUE(Errors.empty());
    // The first 0 comes from Prepare and is not repeated by Play, and the pause adds no second 3.
    // Two full rounds of six and the start of a third make 14 entries.
    EXPECT_EQ(Shown, (std::vector<int>{0, 1, 2, 3, 4, 5, 0, 1, 2, 3, 4, 5, 0, 1}));
    EXPECT_EQ(Ends, 2);
    EXPECT_TRUE(player->IsPlaying());

    player->Stop();
    EXPECT_FALSE(player->IsPrepared());
    EXPECT_FALSE(player->IsPlaying());
}

// Every bad source raises the error event once, logs an error, and leaves the player stopped.
TEST_F(VideoPlayerTest, BrokenMissingOrRemoteSourcesRaiseTheErrorEvent) {
    const fs::path whole = m_Dir / "whole.mp4";
    const fs::path streamable = m_Dir / "streamable.mp4";
    VideoTest::WriteClip(whole, 16);
    VideoTest::WriteClip(streamable, 16, 8, 64, true);
    // Keeps the first 60 percent of a copy, so 10000 bytes become 6000. This removes an index at
    // the end, while one at the start survives and only later data is lost.
    auto cut = [&](const fs::path& from, const char* name) {
        const fs::path to = m_Dir / name;
        fs::copy_file(from, to);
        fs::resize_file(to, fs::file_size(from) * 6 / 10);
        return to.string();
    };
    const fs::path garbage = m_Dir / "garbage.mp4";
    // The temporary stream closes at the end of this statement, so the bytes are on disk before a
    // player opens the file.
    std::ofstream(garbage) << std::string(4096, 'x');

    const std::vector<std::pair<const char*, std::string>> cases = {
        {"missing file", (m_Dir / "absent.mp4").string()},
        {"no URL", ""},
        {"remote URL", "http://127.0.0.1:9/clip.mp4"},
        {"not a video", garbage.string()},
        {"truncated, index at the end", cut(whole, "cut-end.mp4")},
        {"truncated, index at the start", cut(streamable, "cut-start.mp4")},
    };
    for (const auto& [name, url] : cases) {
        SCOPED_TRACE(name);
        Engine::ResetProcessState();
        // Without clearing these, the wait below would end at once on the previous case's error
        // and the counts would add up across cases.
        Errors.clear();
        Ends = 0;
        Log.Messages.clear();
        VideoPlayer* player = MakePlayer(url);
        player->Play();
        RunUntil(player, [&] { return !Errors.empty() || Ends > 0; });
        // A few more frames give a repeated error or a late end the chance to appear.
        RunUntil(player, [] { return false; }, 5);
        EXPECT_EQ(Errors.size(), 1u);
        EXPECT_EQ(Ends, 0);
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_FALSE(player->IsPrepared());
        EXPECT_EQ(Log.CountOf(Engine::LogType::Error), 1u);
    }
}

// Without a loadable decoding module a video fails like a broken file: one error saying why,
// the player stopped. Looking at the usual places again plays the clip.
TEST_F(VideoPlayerTest, AMissingOrBrokenDecodingModuleFailsCleanly) {
    const fs::path clip = m_Dir / "clip.mp4";
    VideoTest::WriteClip(clip, 4);
    const fs::path garbage = m_Dir / "fuserelay_video.so";
    std::ofstream(garbage) << std::string(4096, 'x');

    const std::vector<std::pair<const char*, fs::path>> cases = {
        {"missing module", m_Dir / "absent.so"},
        {"not a library", garbage},
    };
    for (const auto& [name, module] : cases) {
        SCOPED_TRACE(name);
        Engine::ResetProcessState();
        // Has to follow the reset, which brings back the usual search places.
        Engine::VideoModule::SetPathForTests(module.string());
        Errors.clear();
        Prepared = 0;
        Log.Messages.clear();
        VideoPlayer* player = MakePlayer(clip);
        player->Play();
        // Waiting for Prepared too ends the run early if the module loads after all, instead of
        // using up the whole bound.
        RunUntil(player, [&] { return !Errors.empty() || Prepared > 0; });
        // Stops the test here on a mismatch, since the next line reads the first error.
        ASSERT_EQ(Errors.size(), 1u);
        EXPECT_NE(Errors[0].find("video decoding is unavailable"), std::string::npos) << Errors[0];
        EXPECT_EQ(Prepared, 0);
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_EQ(Log.CountOf(Engine::LogType::Error), 1u);
    }

    Engine::ResetProcessState();  // the usual places again
    Errors.clear();
    VideoPlayer* player = MakePlayer(clip);
    player->Play();
    RunUntil(player, [&] { return !Errors.empty() || Prepared > 0; });
    EXPECT_TRUE(Errors.empty());
    EXPECT_TRUE(player->IsPrepared());
}

}  // namespace
