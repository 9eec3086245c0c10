#pragma once

#include "BaseLib/Framework/App/SceneTimer.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"

namespace Engine {
class Image;
}

namespace Vunel::BaseLib::Framework {

// A countdown of TotalTime seconds (game time) that starts whenever the component becomes
// active and raises TimeUp once when it runs out; becoming inactive first abandons that run.
// The UI image on the same object (taken at Start) shows the share left as its fill amount,
// from 1 down to 0; without an image the countdown still raises TimeUp but shows nothing, and
// its elapsed time stays 0. A TotalTime of 0 or less (or NaN) is a countdown that is already
// over: fill 0, TimeUp on the next frame.
class CountdownLife : public Engine::Behaviour {
public:
    float TotalTime = 4.0f;
    Engine::Event<> TimeUp{"CountdownLife.TimeUp"};

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    // The share of the countdown left, clamped to [0, 1]: what the fill image shows.
    float GetFillAmount() const { return m_FillAmount; }
    // Elapsed while an image was there to show it.
    float GetElapsed() const { return m_Duration; }

private:
    float m_Duration = 0.0f;
    float m_FillAmount = 1.0f;
    Engine::Ref<Engine::Image> m_FillImage;
    Engine::Ref<SceneTimer> m_Timer;
};

}  // namespace Vunel::BaseLib::Framework
