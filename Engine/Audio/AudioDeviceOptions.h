#pragma once

#include <string>

namespace Engine {

// How AudioSystem::OpenDevice opens the output.
struct AudioDeviceOptions {
    int Frequency = 48000;
    int Channels = 2;
    int BufferFrames = 1024;  // smaller: less latency, more wake-ups
    // Empty: SDL's choice (SDL_AUDIODRIVER, else the platform's). "dummy": SDL's device that
    // consumes sound in real time without hardware.
    std::string Driver;
    // No device at all (headless runs): the frame loop's unscaled time drives the same mixer and
    // its output is dropped. Nothing starts an audio thread, and nothing waits for SDL to drain
    // one at the end (two buffers' time, some 40 ms, on every close).
    bool Headless = false;
};

}  // namespace Engine
