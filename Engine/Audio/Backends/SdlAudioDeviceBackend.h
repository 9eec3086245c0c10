#pragma once

#include <memory>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioDeviceOptions.h"

namespace Engine {

// The platform backend: our voice mixer (VoiceMixer) on the default SDL audio device, or driven
// by the frame loop when headless. Clips are converted to the output format once and shared by
// their voices. Only one device can be open at a time.
class SdlAudioDeviceBackend {
public:
    // Null, with the reason in the log, when no device opens (or one is open already).
    static std::unique_ptr<AudioBackend> Open(const AudioDeviceOptions& options = {});
};

}  // namespace Engine
