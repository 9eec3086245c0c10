#include "Sounds.h"

#include "Synth.h"

namespace SoundGen {

namespace {

using Wave = Synth::Wave;

// The tap on every press in play: a short round pop that falls in pitch, soft enough to hear
// a hundred times a minute.
std::vector<std::int16_t> Tap() {
    Synth s(0.09f, 11);
    s.Tone(0.0f, 0.09f, 1100.0f, 520.0f, Wave::Sine, 1.0f, 0.002f, 0.022f);
    s.Tone(0.0f, 0.05f, 2200.0f, 1040.0f, Wave::Sine, 0.18f, 0.001f, 0.010f);
    s.Noise(0.0f, 0.006f, 3000.0f, 1500.0f, false, 0.25f, 0.0005f, 0.002f);
    return s.Finish(0.7f);
}

// UI buttons, on press: a crisp, very short tick.
std::vector<std::int16_t> Click() {
    Synth s(0.045f, 12);
    s.Tone(0.0f, 0.045f, 1900.0f, 1500.0f, Wave::Triangle, 0.8f, 0.001f, 0.008f);
    s.Noise(0.0f, 0.01f, 6000.0f, 3000.0f, true, 0.5f, 0.0005f, 0.003f);
    return s.Finish(0.6f);
}

// A fuse catching fire: a hiss that opens up, over a low rising body.
std::vector<std::int16_t> Ignite() {
    Synth s(0.45f, 13);
    s.Noise(0.0f, 0.45f, 700.0f, 5000.0f, false, 1.0f, 0.03f, 0.16f);
    s.Tone(0.0f, 0.35f, 110.0f, 210.0f, Wave::Sine, 0.45f, 0.02f, 0.12f);
    return s.Finish(0.7f);
}

// Fire passing from one fuse to the next: an airy swish with a gliding tone.
std::vector<std::int16_t> Relay() {
    Synth s(0.3f, 14);
    s.Noise(0.0f, 0.3f, 2500.0f, 700.0f, false, 1.0f, 0.08f, 0.09f);
    s.Tone(0.0f, 0.3f, 480.0f, 900.0f, Wave::Sine, 0.3f, 0.06f, 0.1f);
    return s.Finish(0.65f);
}

// A tap that missed: a soft, low, slightly detuned bonk (never a harsh buzzer).
std::vector<std::int16_t> Miss() {
    Synth s(0.22f, 15);
    s.Tone(0.0f, 0.22f, 190.0f, 160.0f, Wave::Triangle, 0.7f, 0.004f, 0.07f);
    s.Tone(0.0f, 0.22f, 199.0f, 167.0f, Wave::Triangle, 0.5f, 0.004f, 0.06f);
    return s.Finish(0.7f);
}

// A fuse burning out: a fizzle that thins away.
std::vector<std::int16_t> BurnOut() {
    Synth s(0.6f, 16);
    s.Noise(0.0f, 0.6f, 3000.0f, 9000.0f, true, 1.0f, 0.01f, 0.2f);
    s.Noise(0.0f, 0.3f, 400.0f, 150.0f, false, 0.6f, 0.005f, 0.08f);
    return s.Finish(0.6f);
}

// The countdown's seconds.
std::vector<std::int16_t> Tick() {
    Synth s(0.06f, 17);
    s.Tone(0.0f, 0.06f, 1000.0f, 980.0f, Wave::Sine, 1.0f, 0.001f, 0.012f);
    return s.Finish(0.6f);
}

// A level won: a rising major arpeggio of bells, the last note held.
std::vector<std::int16_t> Win() {
    Synth s(1.0f, 18);
    const float notes[] = {523.25f, 659.25f, 783.99f, 1046.5f};
    for (int i = 0; i < 4; ++i) {
        const float start = 0.11f * static_cast<float>(i);
        const float decay = i == 3 ? 0.3f : 0.14f;
        s.Tone(start, 1.0f - start, notes[i], notes[i], Wave::Bell, 0.6f, 0.004f, decay);
    }
    return s.Finish(0.75f);
}

// A level lost: two gentle falling notes.
std::vector<std::int16_t> Lose() {
    Synth s(0.9f, 19);
    s.Tone(0.0f, 0.35f, 392.0f, 385.0f, Wave::Triangle, 0.7f, 0.01f, 0.15f);
    s.Tone(0.28f, 0.62f, 311.13f, 293.66f, Wave::Triangle, 0.7f, 0.01f, 0.25f);
    return s.Finish(0.7f);
}

// A gift box opening: a pop of air, then a quick sparkle upwards.
std::vector<std::int16_t> Unpack() {
    Synth s(0.6f, 20);
    s.Noise(0.0f, 0.05f, 1800.0f, 600.0f, false, 0.9f, 0.002f, 0.015f);
    const float notes[] = {1318.5f, 1568.0f, 1975.5f, 2349.3f, 2637.0f};
    for (int i = 0; i < 5; ++i) {
        const float start = 0.05f + 0.06f * static_cast<float>(i);
        s.Tone(start, 0.6f - start, notes[i], notes[i], Wave::Bell, 0.35f, 0.002f, 0.07f);
    }
    return s.Finish(0.7f);
}

}  // namespace

std::vector<std::int16_t> MakeSound(std::string_view name) {
    if (name == "tap") return Tap();
    if (name == "click") return Click();
    if (name == "ignite") return Ignite();
    if (name == "relay") return Relay();
    if (name == "miss") return Miss();
    if (name == "burnout") return BurnOut();
    if (name == "tick") return Tick();
    if (name == "win") return Win();
    if (name == "lose") return Lose();
    if (name == "unpack") return Unpack();
    return {};
}

}  // namespace SoundGen
