#pragma once

#include <exception>
#include <string>

#include "BaseLib/Common/ObserverProtocol.h"
#include "BaseLib/Framework/App/ScoreInfo.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Text;
}

namespace Vunel::BaseLib::Framework {

// Shows the current Score value of ScoreData (0 when there is none) whenever the score record
// publishes a change of some key. The UI canvas subscribes it when it lies below the canvas.
class ScorePanel : public Engine::Behaviour,
                   public Common::IObserver<ScoreInfo>,
                   public Common::ISubscriber {
public:
    Engine::Ref<Engine::Text> ScoreText;

    // Leaves the observer list itself, also when it never woke (the canvas subscribes inactive
    // panels too): one destroyed before its canvas must not stay listed.
    ~ScorePanel() override;

    void OnNext(ScoreInfo* value) override;
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override {}
    void Subscribe() override;
    void Unsubscribe() override;

    // The current Score value as text.
    static std::string CurrentScoreText();

private:
    bool m_Subscribed = false;
};

// Shows the same value each time it is enabled.
class ScoreboardPanel : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Text> ScoreText;

    void OnEnable() override;
};

}  // namespace Vunel::BaseLib::Framework
