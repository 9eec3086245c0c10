/*
 * Builds sound files in memory, decodes them through AudioClip and compares the result with the
 * samples that went in. Good WAV and Ogg data must keep rate, channels, length and waveform.
 * Damaged data must give a null clip and one logged error. The last test repeats both outcomes
 * with files on disk, where the clip takes its name from the path.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "../Core/LogCapture.h"
#include "AudioTestData.h"
#include "Engine/Audio/AudioClip.h"

namespace {

using AudioTest::EncodeOgg;
using AudioTest::EncodeWav16;
using AudioTest::Sine;

// Compares as far as the shorter list goes, so a difference in length is not reported; the caller
// checks the frame count separately.
float MaxError(const std::vector<float>& a, const std::vector<float>& b) {
    float error = 0.0f;
    for (std::size_t i = 0; i < std::min(a.size(), b.size()); ++i) error = std::max(error, std::abs(a[i] - b[i]));
    return error;
}

TEST(AudioClip, WavAndOggLoadFromGeneratedBuffers) {
    struct Case {
        const char* format;
        int rate, channels, frames;
        // One step of 16-bit PCM is 1/32767, about 0.00003, while the Ogg cases are allowed 0.05.
        float tolerance;  // Vorbis is lossy; PCM 16 is exact to one step
    };
    const Case cases[] = {
        {"wav", 22050, 1, 2205, 1.0f / 32767.0f},
        {"wav", 44100, 2, 4410, 1.0f / 32767.0f},
        {"ogg", 44100, 1, 8820, 0.05f},
        {"ogg", 48000, 2, 4800, 0.05f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + std::to_string(c.rate) + " x" + std::to_string(c.channels));
        const std::vector<float> samples = Sine(c.rate, c.channels, c.frames, 441.0);
        const auto bytes = std::string(c.format) == "wav" ? EncodeWav16(samples, c.rate, c.channels)
                                                          : EncodeOgg(samples, c.rate, c.channels);
        auto clip = Engine::AudioClip::LoadFromMemory(bytes, "tone");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->GetName(), "tone");
        EXPECT_EQ(clip->GetFrequency(), c.rate);
        EXPECT_EQ(clip->GetChannels(), c.channels);
        // GetSamples counts frames, not single values: the stereo case of 4410 frames holds 8820
        // floats and must still report 4410.
        EXPECT_EQ(clip->GetSamples(), c.frames);
        EXPECT_NEAR(clip->GetLength(), static_cast<float>(c.frames) / c.rate, 1e-6);
        // Skip the codec's first block, where Vorbis ramps in.
        const std::size_t skip = static_cast<std::size_t>(2048 * c.channels);
        EXPECT_LE(MaxError({samples.begin() + skip, samples.end()},
                           {clip->GetData()->Samples.begin() + skip, clip->GetData()->Samples.end()}),
                  c.tolerance);
    }
}

TEST(AudioClip, DamagedInputGivesNullAndAnError) {
    const std::vector<float> samples = Sine(8000, 1, 800, 400.0);
    const auto wav = EncodeWav16(samples, 8000, 1);
    const auto ogg = EncodeOgg(samples, 8000, 1);
    auto zeroRate = wav;
    // Bytes 24 to 27 of the header written by EncodeWav16 hold the sample rate, so the file stays
    // whole but claims 0 Hz.
    zeroRate[24] = zeroRate[25] = zeroRate[26] = zeroRate[27] = 0;
    const std::vector<std::vector<std::uint8_t>> inputs = {
        {},                                                    // empty
        {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},  // header only
        {wav.begin(), wav.begin() + 30},                       // cut inside the format chunk
        zeroRate,
        {ogg.begin(), ogg.begin() + 60},                       // cut inside the headers
        {'I', 'D', '3', 3, 0, 0, 0, 0},                        // some other format
    };
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        SCOPED_TRACE(i);
        // A new capture for each input keeps the counts apart, so one input logging twice can't
        // hide another that logs nothing.
        EngineTest::LogCapture log;
        EXPECT_FALSE(Engine::AudioClip::LoadFromMemory(inputs[i], "bad"));
        EXPECT_EQ(log.CountOf(Engine::LogType::Error), 1u);
    }
}

TEST(AudioClip, LoadsFromAPathNamedByItsStem) {
    const auto dir = std::filesystem::temp_directory_path() / ("fuserelay-audio-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto bytes = EncodeWav16(Sine(8000, 1, 400, 400.0), 8000, 1);
    // The stream is a temporary and closes at the end of this statement, which puts the bytes on
    // disk before Load opens the file.
    std::ofstream(dir / "pop.wav", std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                           static_cast<std::streamsize>(bytes.size()));
    auto clip = Engine::AudioClip::Load(dir / "pop.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->GetName(), "pop");
    EXPECT_EQ(clip->GetSamples(), 400);

    // Starts after the good load, so the count covers the missing file alone.
    EngineTest::LogCapture log;
    EXPECT_FALSE(Engine::AudioClip::Load(dir / "missing.wav"));
    EXPECT_EQ(log.CountOf(Engine::LogType::Error), 1u);
    std::filesystem::remove_all(dir);
}

}  // namespace
