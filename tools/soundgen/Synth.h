#pragma once

#include <cstdint>
#include <vector>

namespace SoundGen {

// A mono float buffer and the few instruments our sounds are made of. Everything is plain
// arithmetic in a fixed order with our own noise generator, so the same build writes the same
// bytes every time.
class Synth {
public:
    static constexpr int Rate = 44100;

    enum class Wave { Sine, Triangle, Bell };

    explicit Synth(float seconds, std::uint32_t seed = 1);

    // A tone from start for duration seconds whose pitch glides exponentially from f0 to f1; the
    // level rises over attack seconds, then decays exponentially with time constant decay.
    void Tone(float start, float duration, float f0, float f1, Wave wave, float level, float attack, float decay);
    // Noise through a one-pole low-pass whose cutoff glides from c0 to c1 (Hz); highPass keeps
    // what the low-pass removes instead.
    void Noise(float start, float duration, float c0, float c1, bool highPass, float level, float attack, float decay);

    // Peak-normalises to peak, fades both ends to kill clicks, and gives 16-bit samples.
    std::vector<std::int16_t> Finish(float peak = 0.8f) const;

private:
    float NextNoise();

    std::vector<float> m_Samples;
    std::uint32_t m_Noise;
};

}  // namespace SoundGen
