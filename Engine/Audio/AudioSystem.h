#pragma once

#include <memory>

#include "Engine/Audio/AudioBackend.h"
#include "Engine/Audio/AudioDeviceOptions.h"

namespace Engine {

class AudioSource;
class AudioListener;

// The process's audio output and the registry of sources and listeners.
//
// Until a device is opened everything plays into a silent backend, so code and tests that never
// open one run the same logic. Sources advance their play positions in the frame loop's first
// step (on unscaled time: audio does not slow down with the time scale), then the backend gets its
// Update. A source started during a frame is first advanced on the next one.
class AudioSystem {
public:
    // Opens the platform device. Without one, sounds are silent and the log says why, once;
    // never fatal. Returns whether a device opened.
    static bool OpenDevice(const AudioDeviceOptions& options = {});
    // Back to the silent backend (closes the device).
    static void CloseDevice();
    // Replaces the backend (null: silent). Playing sources move over at their current positions.
    static void SetBackend(std::unique_ptr<AudioBackend> backend);
    static AudioBackend& GetBackend();

private:
    friend class AudioSource;
    friend class AudioListener;

    static void Register(AudioSource* source);
    static void Unregister(AudioSource* source);
    static void Register(AudioListener* listener);
    static void Unregister(AudioListener* listener);
    // Gains and pause states of every voice after a listener change.
    static void RefreshSources();
    static bool AnyListenerListening();
    static void Advance();
};

}  // namespace Engine
