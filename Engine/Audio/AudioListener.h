#pragma once

#include "Engine/Core/Behaviour.h"

namespace Engine {

// The ears of the scene (the main camera carries it). Sounds are heard only while at least one
// listener is active and enabled: disabling it mutes everything, and sources keep their play
// positions moving meanwhile. The volume and the pause are process-wide, like the listener's
// role: a paused listener freezes every source where it is.
class AudioListener final : public Behaviour {
public:
    AudioListener();
    ~AudioListener() override;

    void OnEnable() override;
    void OnDisable() override;

    bool IsListening() const { return m_Listening; }

    // 0..1 (clamped), multiplies every sound.
    static float GetVolume();
    static void SetVolume(float volume);
    static bool GetPause();
    static void SetPause(bool paused);

private:
    bool m_Listening = false;
};

}  // namespace Engine
