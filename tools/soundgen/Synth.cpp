/*
 * Mixes tones and filtered noise into one float buffer, then turns that buffer into 16-bit
 * samples. Tone and Noise add to what is already there, so layers may overlap and exceed 1.0 until
 * Finish scales the sum. Both cut off whatever runs past the length fixed by the constructor.
 * Noise calls share one generator state, so changing their order or lengths changes the noise that
 * later ones draw.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace SoundGen {

namespace {
constexpr double TwoPi = 6.283185307179586;

// With attack 0.002 and decay 0.022, the level reaches 1 at 2 ms and falls to about 0.37 at 24 ms.
double Envelope(double t, double attack, double decay) {
    const double rise = attack > 0.0 ? std::min(1.0, t / attack) : 1.0;
    return rise * std::exp(-std::max(0.0, t - attack) / decay);
}
}  // namespace

// The length is truncated to whole samples: 0.045 s gives 1984. A zero seed becomes 1 because
// xorshift can never leave zero.
Synth::Synth(float seconds, std::uint32_t seed)
    : m_Samples(static_cast<std::size_t>(seconds * Rate), 0.0f), m_Noise(seed ? seed : 1) {}

float Synth::NextNoise() {
    // xorshift32, ours, so the sequence never depends on a library's version.
    m_Noise ^= m_Noise << 13;
    m_Noise ^= m_Noise >> 17;
    m_Noise ^= m_Noise << 5;
    return static_cast<float>(m_Noise) / 2147483648.0f - 1.0f;
}

void Synth::Tone(float start, float duration, float f0, float f1, Wave wave, float level, float attack, float decay) {
    const std::size_t first = static_cast<std::size_t>(start * Rate);
    const std::size_t count = static_cast<std::size_t>(duration * Rate);
    double phase = 0.0;
    for (std::size_t i = 0; i < count && first + i < m_Samples.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        // The ratio needs both frequencies nonzero and of the same sign.
        const double frequency = f0 * std::pow(static_cast<double>(f1) / f0, t / duration);
        // Accumulating phase keeps the wave continuous while the pitch glides; wrapping it to 0..1
        // is what the triangle formula relies on.
        phase += frequency / Rate;
        phase -= std::floor(phase);
        double value = 0.0;
        switch (wave) {
            case Wave::Sine: value = std::sin(TwoPi * phase); break;
            case Wave::Triangle: value = 1.0 - 4.0 * std::abs(phase - 0.5); break;
            case Wave::Bell:
                value = std::sin(TwoPi * phase) + 0.35 * std::sin(2.0 * TwoPi * phase) +
                        0.12 * std::sin(3.0 * TwoPi * phase);
                break;
        }
        m_Samples[first + i] += static_cast<float>(value * level * Envelope(t, attack, decay));
    }
}

void Synth::Noise(float start, float duration, float c0, float c1, bool highPass, float level, float attack,
                  float decay) {
    const std::size_t first = static_cast<std::size_t>(start * Rate);
    const std::size_t count = static_cast<std::size_t>(duration * Rate);
    double low = 0.0;
    for (std::size_t i = 0; i < count && first + i < m_Samples.size(); ++i) {
        const double t = static_cast<double>(i) / Rate;
        const double cutoff = c0 * std::pow(static_cast<double>(c1) / c0, t / duration);
        // The share of the gap to the input closed per sample: about 0.35 at a 3000 Hz cutoff.
        const double alpha = 1.0 - std::exp(-TwoPi * cutoff / Rate);
        const double input = NextNoise();
        low += alpha * (input - low);
        const double value = highPass ? input - low : low;
        m_Samples[first + i] += static_cast<float>(value * level * Envelope(t, attack, decay));
    }
}

std::vector<std::int16_t> Synth::Finish(float peak) const {
    float max = 0.0f;
    for (float s : m_Samples) max = std::max(max, std::abs(s));
    // A silent buffer stays silent instead of dividing by zero.
    const float scale = max > 0.0f ? peak / max : 0.0f;
    const std::size_t fadeIn = Rate / 500;   // 2 ms
    const std::size_t fadeOut = Rate / 100;  // 10 ms
    std::vector<std::int16_t> out(m_Samples.size());
    for (std::size_t i = 0; i < m_Samples.size(); ++i) {
        float v = m_Samples[i] * scale;
        if (i < fadeIn) v *= static_cast<float>(i) / fadeIn;
        // Runs down to 1, so the last sample is scaled by 1/441, not to zero.
        const std::size_t left = m_Samples.size() - i;
        if (left < fadeOut) v *= static_cast<float>(left) / fadeOut;
        out[i] = static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    return out;
}

}  // namespace SoundGen
