#pragma once

#include <exception>
#include <vector>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/GameState.h"
#include "BaseLib/Framework/App/GameStateInfo.h"
#include "BaseLib/Framework/App/SingletonComponent.h"

namespace Vunel::BaseLib::Framework {

// A framework base that shows an interstitial (by the rule) when the game enters one of
// InterstitialGameStates. The game has no subclass of it.
class AdsControllerBase : public SingletonComponent<AdsControllerBase>,
                          public Common::IObserver<GameStateInfo>,
                          public Common::ISubscriber {
public:
    std::vector<GameState> InterstitialGameStates;

    void Start() override { Subscribe(); }
    void OnDestroy() override { Unsubscribe(); }
    void OnNext(GameStateInfo* info) override;
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
    void Subscribe() override { GameStateInfo::GetSingleton().Subscribe(this); }
    void Unsubscribe() override { GameStateInfo::GetSingleton().Unsubscribe(this); }

    virtual bool CanInterstitialShow(GameState state) const;
    virtual bool CanRewardShow() const;
    void ButtonRewardClick();

protected:
    AdsControllerBase() = default;
};

}  // namespace Vunel::BaseLib::Framework
