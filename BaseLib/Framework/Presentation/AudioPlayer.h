#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "BaseLib/Framework/App/SingletonComponent.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Ref.h"

namespace Vunel::BaseLib::Framework {

// When the player starts its first source on its own.
enum class AudioPlayMode : std::int32_t {
    None = 0,
    OnCreated = 1,
    OnEnabled = 2,
    OnCollisionBegin = 3,
    OnTriggerBegin = 4,
};

// The scene's sound player: an indexed set of audio sources (source 0 is the tap sound), each
// started only while the mute setting holds exactly false. Reached as AudioPlayer::GetSingleton().
//
// Scene data goes in before the object is activated: AudioSources (a single null slot means
// "make my own source at creation"), AudioPlayMode, StopPre.
class AudioPlayer : public SingletonComponent<AudioPlayer> {
public:
    static constexpr std::string_view c_ConfigName = "Vunel.BaseLib.Framework.Config.IsMute";

    AudioPlayMode PlayMode = AudioPlayMode::None;
    std::vector<Engine::Ref<Engine::AudioSource>> AudioSources{Engine::Ref<Engine::AudioSource>()};
    bool StopPre = false;

    void Awake() override;
    void OnEnable() override;
    // The engine has no 3D physics; a physics layer calls these when contact begins.
    void OnCollisionEnter();
    void OnTriggerEnter();

    // Nothing unless CanPlay(); index outside the sources plays nothing.
    void Play(int index);
    void Stop(int index);
    // The source at index; null outside 0 .. size-1 or for a destroyed source.
    Engine::AudioSource* Find(int index) const;
    // True only when the mute key is stored and holds the boolean false: an absent key, another
    // type or true all mean silence.
    static bool CanPlay();

    void InitMembers() { InitAudioSources(); }
    void InitAudioSources();
    static void InitAudioSource(Engine::AudioSource* source);
};

}  // namespace Vunel::BaseLib::Framework
