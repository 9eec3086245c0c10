// The engine's mixer, fed by hand: what each voice adds, where it stops, how it loops.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Audio/VoiceMixer.h"

namespace {

using Engine::MixerSamples;
using Engine::VoiceMixer;

std::shared_ptr<const MixerSamples> Samples(std::vector<std::int16_t> values) {
    return std::make_shared<const MixerSamples>(std::move(values));
}

std::vector<std::int16_t> Mix(VoiceMixer& mixer, std::size_t samples) {
    std::vector<std::int16_t> out(samples, 7);  // whatever was there is overwritten
    mixer.Mix(out);
    return out;
}

// Volume 128 leaves a sample as it is, and others scale it by volume / 128 with the fraction
// dropped towards zero: -7 at 64 is -3.5 and gives -3, where a right shift would give -4. The sum
// is held to the 16-bit range and does not wrap, so 30000 + 30000 gives 32767.
TEST(VoiceMixer, ScalesByVolumeAndAddsWithClipping) {
    const struct {
        std::int16_t a;
        int volumeA;
        std::int16_t b;
        int volumeB;
        std::int16_t mixed;
    } cases[] = {
        {1000, 128, 20000, 64, 11000},   {30000, 128, 30000, 128, 32767}, {-30000, 128, -30000, 128, -32768},
        {-7, 64, 0, 128, -3},            {12345, 0, 100, 128, 100},       {32767, 127, 0, 128, 32511},
    };
    for (const auto& c : cases) {
        VoiceMixer mixer(1);
        // The arguments of Add are the voice id, the clip, the start frame, whether it loops, the
        // volume and whether it begins paused.
        mixer.Add(1, Samples({c.a, c.a}), 0, false, c.volumeA, false);
        mixer.Add(2, Samples({c.b, c.b}), 0, false, c.volumeB, false);
        EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{c.mixed, c.mixed})) << c.a << " + " << c.b;
    }
}

TEST(VoiceMixer, PlaysToTheEndOrLoopsFromTheTop) {
    VoiceMixer mixer(2);  // frames of two samples
    // Starting at frame 1 skips the samples 1, -1, so the first frame heard is 2 + 10 = 12 and -2
    // + 10 = 8.
    mixer.Add(1, Samples({1, -1, 2, -2, 3, -3}), 1, false, 128, false);
    mixer.Add(2, Samples({10, 10, 20, 20}), 0, true, 128, false);
    EXPECT_EQ(Mix(mixer, 8), (std::vector<std::int16_t>{12, 8, 23, 17, 10, 10, 20, 20}));
    EXPECT_TRUE(mixer.IsFinished(1));
    EXPECT_FALSE(mixer.IsFinished(2));
    EXPECT_EQ(mixer.TakeFinished(), (std::vector<std::uint64_t>{1}));
    mixer.SetLoop(2, false);  // the pass under way is the last one
    // Voice 2 has just completed two whole passes, so its position must already be back at the top
    // when looping is switched off; one more pass is heard before the zeros.
    EXPECT_EQ(Mix(mixer, 6), (std::vector<std::int16_t>{10, 10, 20, 20, 0, 0}));
    EXPECT_TRUE(mixer.IsFinished(2));
}

TEST(VoiceMixer, PausedVoicesHoldTheirPlace) {
    VoiceMixer mixer(1);
    mixer.Add(1, Samples({1, 2, 3, 4}), 0, false, 128, true);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{0, 0}));
    mixer.SetPaused(1, false);
    EXPECT_EQ(Mix(mixer, 2), (std::vector<std::int16_t>{1, 2}));
    mixer.SetPaused(1, true);
    // The paused sample is silence and does not move the position, so the next one heard is 3.
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{0}));
    mixer.SetPaused(1, false);
    mixer.SetVolume(1, 64);
    // At half volume 3 becomes 1 and 4 becomes 2, then the clip is over.
    EXPECT_EQ(Mix(mixer, 3), (std::vector<std::int16_t>{1, 2, 0}));
}

TEST(VoiceMixer, StartsAndSeeksWithinTheClipOrEnds) {
    const struct {
        std::size_t frame;
        bool loop;
        bool finished;
        std::vector<std::int16_t> heard;
    } cases[] = {
        {2, false, false, {3, 0}}, {3, false, true, {0, 0}}, {9, false, true, {0, 0}},
        {2, true, false, {3, 1}},  {3, true, false, {1, 2}}, {9, true, false, {1, 2}},
    };
    for (const auto& c : cases) {
        VoiceMixer started(1);
        started.Add(1, Samples({1, 2, 3}), c.frame, c.loop, 128, false);
        EXPECT_EQ(started.IsFinished(1), c.finished) << "start at " << c.frame;
        EXPECT_EQ(Mix(started, 2), c.heard) << "start at " << c.frame;

        VoiceMixer sought(1);
        sought.Add(1, Samples({1, 2, 3}), 0, c.loop, 128, false);
        // Three frames play the whole clip, so a voice that does not loop has finished by now and
        // Seek has to revive it: a seek to frame 2 is heard as 3 and then silence.
        Mix(sought, 3);
        sought.Seek(1, c.frame);
        EXPECT_EQ(sought.IsFinished(1), c.finished) << "seek to " << c.frame;
        EXPECT_EQ(Mix(sought, 2), c.heard) << "seek to " << c.frame;
    }
    VoiceMixer mixer(1);
    EXPECT_TRUE(mixer.IsFinished(42));  // unknown
    mixer.Seek(42, 0);                  // ignored
    mixer.Add(1, Samples({}), 0, true, 128, false);
    EXPECT_TRUE(mixer.IsFinished(1));  // an empty clip cannot loop
}

TEST(VoiceMixer, VoicesBeyondTheLimitStaySilent) {
    VoiceMixer mixer(1);
    for (std::uint64_t id = 1; id <= VoiceMixer::c_MaxVoices; ++id) mixer.Add(id, Samples({1, 1}), 0, true, 128, false);
    mixer.Add(999, Samples({1000, 1000}), 0, true, 128, false);
    EXPECT_TRUE(mixer.IsFinished(999));
    // With each accepted voice adding 1, the sum equals the number of voices; 999 would have added
    // 1000.
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{static_cast<std::int16_t>(VoiceMixer::c_MaxVoices)}));
    mixer.Remove(1);  // room again
    mixer.Add(1000, Samples({1000, 1000}), 0, true, 128, false);
    // One voice of 1 has left and one of 1000 has joined. The refused 999 was not kept waiting for
    // the free place, or the sum would be 1000 higher.
    EXPECT_EQ(Mix(mixer, 1), (std::vector<std::int16_t>{static_cast<std::int16_t>(VoiceMixer::c_MaxVoices - 1 + 1000)}));
}

}  // namespace
