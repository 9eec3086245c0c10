#pragma once

#include <array>
#include <vector>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/SingletonComponent.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Ref.h"
#include "Engine/Core/Transform.h"
#include "Engine/Tween/Tween.h"
#include "Engine/UI/Image.h"
#include "Game/Screens/GroupAimPanel.h"

namespace Vunel::Game {
inline namespace Screens {

// The in-play display of every lane's ignited count against the level's aim. It keeps a pool of
// five GroupAimPanels made from the template at Initialized; at Playing it hands the first
// Shared::s_SwimlaneCount of them to the lanes, as its children in lane order, and fades in; at
// Lost it slides to local y 85 while the counts short of the aim shake; at Ready it returns home
// (TargetTrans's local position). The lanes report each ignition through SetIgintedGroupCount.
//
// The UI canvas subscribes it to the game state (it is an ISubscriber below the canvas); the
// canvas shows its panel first, so its Awake has built the fades before its Playing reaction.
class SwimlaneGroupAimPanel final : public BaseLib::Framework::SingletonComponent<SwimlaneGroupAimPanel>,
                                    public BaseLib::Common::IObserver<BaseLib::Framework::GameStateInfo>,
                                    public BaseLib::Common::ISubscriber {
public:
    static constexpr int c_PoolSize = 5;

    Engine::Ref<Engine::Transform> TargetTrans;
    Engine::Ref<Engine::Image> PanelImage;
    Engine::Prefab<GroupAimPanel> GourpAimPanelTemplate;

    void Awake() override;
    void OnDestroy() override;

    void OnNext(BaseLib::Framework::GameStateInfo* value) override;
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
    void Subscribe() override;
    void Unsubscribe() override;

    // The working panel of that lane shows count; a lane without one (order -1, 5 or more, or
    // beyond this level's lanes) changes nothing.
    void SetIgintedGroupCount(int swimlaneOrder, int count);

    void HandleInitializedState();
    void HandlePlayingState();
    void InitFadeTween(Engine::Image* image);

    const std::array<Engine::Ref<GroupAimPanel>, c_PoolSize>& GetPool() const { return m_GourpAimPanels; }
    const std::vector<Engine::Ref<GroupAimPanel>>& GetWorkingPanels() const { return m_WorkingGroupAimPanels; }
    const Engine::Tween& GetLostTweener() const { return m_LostTweener; }

private:
    void LoadGourpAimPanels();
    void RestorePos();
    void RemoveGRoupAimPanels();
    void AddGroupAimPanels();
    void RestartFadeTweener();
    void RestartLostTweener();

    std::array<Engine::Ref<GroupAimPanel>, c_PoolSize> m_GourpAimPanels{};
    std::vector<Engine::Ref<GroupAimPanel>> m_WorkingGroupAimPanels;
    Engine::Tween m_FadeTweener;
    Engine::Tween m_LostTweener;
};

}  // namespace Screens
}  // namespace Vunel::Game
