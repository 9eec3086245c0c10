#pragma once

#include "BaseLib/Framework/Presentation/ReusableTween.h"
#include "Engine/Audio/AudioSource.h"
#include "Engine/Core/Ref.h"

namespace Vunel::BaseLib::Framework::Reusability {

// Settings of a volume fade of one audio source, in and or out, with the timing of a TweenArg.
// A plain record like TweenArg: it runs nothing, so Restart does nothing. Nothing in the game
// uses it.
struct AudioFadeTween {
    Reusability::TweenArg TweenArg;
    Engine::Ref<Engine::AudioSource> AudioSource;
    bool FadeIn = true;
    bool FadeOut = false;

    void Restart() {}
};

}  // namespace Vunel::BaseLib::Framework::Reusability
