/*
 * Exposes one lane to the rest of the game. Awake makes the model and Start begins generating, so
 * SetOrder has to be called in between: the model's first step already reads the order to decide
 * whether this lane may begin. The counts belong to this lane, but the two static setters attach
 * to events that all lanes raise.
 */
#pragma once

#include <functional>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/Generic/Controller.h"
#include "Game/FireSwimlaneM.h"

namespace Vunel::Game {

// The lane's scene component: runs the lane's first generation step when it starts.
class FireSwimlaneC final : public BaseLib::Framework::Generic::RoleController<FireSwimlaneM>,
                            public BaseLib::Common::IDisposable {
public:
    void Awake() override { InitModel(); }
    void Start() override { GenerateCombustibleGroup(); }
    void InitModel() override;
    // Stops the lane's pending chain steps and destroys the lane.
    void Dispose() override;

    void GenerateCombustibleGroup() {
        if (b_Model) b_Model->GenerateCombustibleGroup();
    }
    int GetOrder() const { return b_Model ? b_Model->Order : 0; }
    void SetOrder(int order) {
        if (b_Model) b_Model->Order = order;
    }
    int GetIgnitedGroupCount() const { return b_Model ? b_Model->IgnitedGroupCount : 0; }
    int GetBurnedGroupCount() const { return b_Model ? b_Model->BurnedGroupCount : 0; }
    FireSwimlaneM* GetModel() const { return b_Model.get(); }

    // Not tied to an owner object; an empty callback yields a default token and registers nothing.
    static Engine::EventToken SetGroupIgnitedEvent(std::function<void()> callback) {
        return callback ? FireSwimlaneM::GroupIgnited.Add(std::move(callback)) : Engine::EventToken{};
    }
    static Engine::EventToken SetGroupBurnedEvent(std::function<void()> callback) {
        return callback ? FireSwimlaneM::GroupBurned.Add(std::move(callback)) : Engine::EventToken{};
    }
};

}  // namespace Vunel::Game
