/*
 * Keeps one stored boolean, the toggle and the audio listener in agreement. Waking finds the
 * listener on the main camera, seeds the stored value if absent and applies it; enabling copies it
 * to the toggle; a toggle change writes it back and switches the listener.
 */
#include "BaseLib/Framework/Presentation/ToggleAudio.h"

#include <optional>
#include <variant>

#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/App/ConfigInfo.h"
#include "BaseLib/Framework/App/RuntimeData.h"
#include "BaseLib/Framework/Presentation/AudioPlayer.h"
#include "BaseLib/Framework/Scene/SceneObjectEx.h"
#include "Engine/Render/Camera.h"

namespace Vunel::BaseLib::Framework {

namespace {

// Empty both for an absent key and for a value that is not a bool, so callers leave the toggle or
// listener as it is in either case.
std::optional<bool> StoredMute() {
    const auto value = ConfigData::GetSingleton().Get(AudioPlayer::c_ConfigName);
    if (!value) return std::nullopt;
    if (const bool* muted = std::get_if<bool>(&*value)) return *muted;
    return std::nullopt;
}

}  // namespace

void ToggleAudio::InitMembers() {
    InitComponents();
    // Seeding comes before applying: with no stored value, false is written first, and the next
    // call then reads it and enables the listener.
    InitConfigs();
    InitAudioListenerState();
}

void ToggleAudio::InitComponents() {
    if (Engine::Camera* camera = RuntimeData<Engine::Camera>::GetSingleton().Get(RuntimeKey::MainCamrea))
        m_AudioListener = Engine::Ref<Engine::AudioListener>(camera->GetComponent<Engine::AudioListener>());
}

void ToggleAudio::InitConfigs() {
    if (!ConfigData::GetSingleton().Get(AudioPlayer::c_ConfigName))
        ConfigInfo::GetSingleton().SetConfig(AudioPlayer::c_ConfigName, ConfigValue(false));
}

void ToggleAudio::InitAudioListenerState() {
    if (const auto muted = StoredMute()) BehaviourEx::SetEnableEx(m_AudioListener.Get(), !*muted);
}

void ToggleAudio::OnEnable() {
    Engine::Toggle* toggle = TogAudio.Get();
    if (!toggle) return;
    if (const auto muted = StoredMute()) toggle->SetIsOn(*muted);
}

void ToggleAudio::OnToggleValueChanged(bool /*isOn*/) {
    Engine::Toggle* toggle = TogAudio.Get();
    if (!toggle) return;
    const bool muted = toggle->GetIsOn();
    ConfigInfo::GetSingleton().SetConfig(AudioPlayer::c_ConfigName, ConfigValue(muted));
    BehaviourEx::SetEnableEx(m_AudioListener.Get(), !muted);
}

}  // namespace Vunel::BaseLib::Framework
