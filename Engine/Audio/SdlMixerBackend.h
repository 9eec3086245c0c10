#pragma once

#include <memory>
#include <string>

#include "Engine/Audio/AudioBackend.h"

namespace Engine {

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

// The platform backend: our voice mixer (VoiceMixer) on the default SDL audio device, or driven
// by the frame loop when headless. Clips are converted to the output format once and shared by
// their voices. Only one device can be open at a time.
class SdlMixerBackend {
public:
    // Null, with the reason in the log, when no device opens (or one is open already).
    static std::unique_ptr<AudioBackend> Open(const AudioDeviceOptions& options = {});
};

}  // namespace Engine
