#pragma once

#include <memory>
#include <string>

#include "Engine/Audio/AudioBackend.h"

namespace Engine {

struct AudioDeviceOptions {
    int Frequency = 48000;
    int Channels = 2;
    int BufferFrames = 1024;  // smaller: less latency, more wake-ups
    // Empty: SDL's choice (SDL_AUDIODRIVER, else the platform's). "dummy" for headless runs: a
    // device that consumes sound in real time without hardware.
    std::string Driver;
};

// The platform backend: the default audio device through SDL_mixer (headless runs use SDL's dummy
// driver, SDL_AUDIODRIVER=dummy). Clips are converted to the device format once and shared by
// their voices. Only one can be open at a time.
class SdlMixerBackend {
public:
    // Null, with the reason in the log, when no device opens (or one is open already).
    static std::unique_ptr<AudioBackend> Open(const AudioDeviceOptions& options = {});
};

}  // namespace Engine
