#include <SDL.h>

#include "AudioFixture.h"

namespace {

using AudioTest::MakeClip;

class SdlAudioDeviceBackendTest : public AudioTest::Fixture {};

// The two outputs: SDL's dummy driver (a device that consumes sound without hardware), and
// headless, the same mixer driven by the frame loop with no SDL audio started at all. Each plays
// a loop (sought, paused and resumed) beside a clip that ends, then hands its voices back to the
// silent backend.
TEST_F(SdlAudioDeviceBackendTest, PlaysThroughTheDummyDeviceAndHeadless) {
    for (const bool headless : {false, true}) {
        SCOPED_TRACE(headless ? "headless" : "dummy device");
        Engine::AudioDeviceOptions options;
        options.Driver = headless ? "" : "dummy";
        options.Headless = headless;
        ASSERT_TRUE(Engine::AudioSystem::OpenDevice(options));
        EXPECT_TRUE(Engine::AudioSystem::GetBackend().IsAudible());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO) != 0, !headless);
        auto* looped = MakeSource(MakeClip("hum", 200, 8000), true);
        auto* once = MakeSource(MakeClip("pop", 200, 8000));
        looped->Play();
        once->Play();
        for (int i = 0; i < 5; ++i) {
            Frame(0.01f);
            if (i == 1) looped->SetTimeSamples(150);  // a pass that starts mid-clip, then loops
            if (i == 2) looped->Pause();
            if (i == 3) looped->UnPause();
        }
        EXPECT_TRUE(looped->IsPlaying());
        EXPECT_FALSE(once->IsPlaying());
        once->PlayOneShot(MakeClip("shot", 400, 22050), 0.5f);
        Engine::AudioSystem::CloseDevice();  // voices move to the silent backend
        EXPECT_FALSE(Engine::AudioSystem::GetBackend().IsAudible());
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_TRUE(looped->IsPlaying());
        EXPECT_EQ(Log.CountOf(Engine::LogType::Error) + Log.CountOf(Engine::LogType::Warning), 0u);
        looped->Stop();
    }
}

TEST_F(SdlAudioDeviceBackendTest, NoDeviceMeansSilenceAndOneLogLine) {
    Engine::AudioDeviceOptions options;
    options.Driver = "no-such-driver";
    EXPECT_FALSE(Engine::AudioSystem::OpenDevice(options));
    EXPECT_FALSE(Engine::AudioSystem::GetBackend().IsAudible());
    EXPECT_EQ(Log.CountOf(Engine::LogType::Warning), 1u);
    auto* source = MakeSource(MakeClip("tone", 100));
    source->Play();
    Frame(0.2f);
    EXPECT_FALSE(source->IsPlaying());
}

}  // namespace
