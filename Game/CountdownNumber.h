#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/UI/RichText.h"

namespace Vunel::Game {

// The 3-2-1 label on the starting fuse: a world-space rich-text label whose own sprite asset
// maps the indices 0 to 9 to digit images (one inline sprite per decimal digit).
class CountdownNumber final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::RichTextLabel> CountdownTextPro;

    void UpdateText(int number);
};

}  // namespace Vunel::Game
