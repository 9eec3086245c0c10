/*
 * Turns the stored level number into the lane count and group aim that the level is played with,
 * and records the camera's half sizes. Waking subscribes to the settings; a publication then leads
 * through OnNext to SetLevel, which derives both values. The lane count depends on level limits
 * held in remote settings, and these are handed to the remote client at the first valid limit
 * query. The results are static and outlive the scene instance, so a registered state reset clears
 * them.
 */
#include "Game/Shared.h"

#include <algorithm>
#include <variant>

#include "BaseLib/Framework/App/ConfigData.h"
#include "BaseLib/Framework/App/RemoteConfigClient.h"
#include "BaseLib/Framework/App/RuntimeData.h"
#include "BaseLib/Framework/App/RuntimeKey.h"
#include "Engine/Core/StateReset.h"
#include "Game/AssetTree.h"

namespace Vunel::Game {

namespace Framework = BaseLib::Framework;

void Shared::Awake() {
    SingletonComponent::Awake();
    Init();
}

void Shared::Init() {
    Subscribe();
    InitCamera();
}

void Shared::OnDestroy() { Unsubscribe(); }

void Shared::Subscribe() { Framework::ConfigInfo::GetSingleton().Subscribe(this); }

void Shared::Unsubscribe() { Framework::ConfigInfo::GetSingleton().Unsubscribe(this); }

// The published value serves just as a signal; the level itself is read from the config data. With
// no level stored, the current level state stays as it is.
void Shared::OnNext(Framework::ConfigInfo* value) {
    if (!value) return;
    const auto stored = Framework::ConfigData::GetSingleton().Get(c_LevelKey);
    if (!stored) return;
    // A stored level that is no int of at least 1 counts as absent: it would leave the level
    // without lanes, stuck in Ready.
    const auto* level = std::get_if<int32_t>(&*stored);
    if (!level || *level < c_MinLevel) return Framework::ConfigData::GetSingleton().CountAsAbsent(c_LevelKey);
    SetLevel(*level);
}

void Shared::SetLevel(int level) {
    s_Level = level;
    SetSwimlaneCount(level);
    SetSwimlaneGroupCount(level);
}

// Takes the smallest lane count whose limit lies above the level. With the default limits 3, 6, 9
// and 12, level 2 gets 2 lanes, level 3 gets 3, level 6 gets 4 and level 9 gets 5. Levels past the
// last picture get the maximum at once.
void Shared::SetSwimlaneCount(int level) {
    if (level <= 0) return;
    s_SwimlaneCount = c_SwimlaneCountMax;
    if (level > GetLevelMax()) return;
    for (int count = c_SwimlaneCountMin; count <= c_SwimlaneCountMax; ++count) {
        if (GetSwimlaneCountLevelLimit(count) > level) {
            s_SwimlaneCount = count;
            return;
        }
    }
}

void Shared::SetSwimlaneGroupCount(int level) {
    if (level <= 0) return;
    // With 20 pictures, level 20 aims for 20 groups, while level 21 gets the unreachable aim and
    // so has no end by count.
    s_SwimlaneGroupAim = level > GetLevelMax() ? c_UnreachableAim : level;
}

int Shared::GetSwimlaneCountLevelLimit(int swimlaneCount) {
    if (swimlaneCount < c_SwimlaneCountMin || swimlaneCount > c_SwimlaneCountMax) return -1;
    // The array holds null pointers until this has run, so it must come before the lookup below.
    if (!m_RemoteConfigInitialized) InitRemoteConfig();
    return m_SwinlaneCountLevelLimitSettings[static_cast<std::size_t>(swimlaneCount - c_SwimlaneCountMin)]->GetRemote();
}

int Shared::GetOperationGuideLimit() const { return std::min(m_OpeationGuideLimitSetting->GetRemote(), 3); }

void Shared::InitRemoteConfig() {
    // Receiving fills the settings at once when a fetch has already completed.
    auto& client = Framework::RemoteConfigClient::GetRemoteConfigClient(std::nullopt, nullptr, nullptr);
    const IntSetting guideLimit[] = {m_OpeationGuideLimitSetting};
    client.Receive(std::span<const IntSetting>(guideLimit));
    // The order matters: a limit is found at lane count minus 2, so the setting for 2 lanes must
    // stay first.
    m_SwinlaneCountLevelLimitSettings = {m_SwimlaneCountLevelLimit2Setting, m_SwimlaneCountLevelLimit3Setting,
                                         m_SwimlaneCountLevelLimit4Setting, m_SwimlaneCountLevelLimit5Setting};
    client.Receive(std::span<const IntSetting>(m_SwinlaneCountLevelLimitSettings));
    m_RemoteConfigInitialized = true;
}

void Shared::InitCamera() {
    s_ActiveCamera = Framework::RuntimeData<Engine::Camera>::GetSingleton().Get(Framework::RuntimeKey::MainCamrea);
    if (auto* camera = s_ActiveCamera.Get()) {
        // The orthographic size is half the view height, so both values are half sizes: 5 at an
        // aspect of 0.5625 gives a half width of 2.8125. Without a camera the earlier sizes
        // remain.
        s_OrthographicHeight = camera->GetOrthographicSize();
        s_OrthographicWidth = s_OrthographicHeight * camera->GetAspect();
    }
}

int Shared::GetLevelMax() {
    const AssetTree* tree = AssetTree::GetSingleton();
    if (!tree || !tree->IceCreamAtlas || !tree->RewardIceCreamAtlas) return 0;
    return tree->IceCreamAtlas->GetSpriteCount() + tree->RewardIceCreamAtlas->GetSpriteCount();
}

const Engine::StateReset Shared::s_Reset{Engine::ResetStage::Game, &Shared::ResetState};

void Shared::ResetState() {
    s_SwimlaneCount = 0;
    s_FirstSwimlaneOrder = 0;
    s_Level = 0;
    s_PlayingLevel = 0;
    s_SwimlaneGroupAim = 0;
    s_ActiveCamera.Reset();
    s_OrthographicHeight = 0.0f;
    s_OrthographicWidth = 0.0f;
    s_FireSwimlanePosY = 0.0f;
    s_CameraViewSwimlane.reset();
}

}  // namespace Vunel::Game
