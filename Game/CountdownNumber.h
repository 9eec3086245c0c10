#pragma once

#include <string>

#include "Engine/Core/Behaviour.h"

namespace Vunel::Game {

// The 3-2-1 label on the starting fuse. SEAM: the label is a text here until the world-space
// rich-text label lands; the text is the one that label will show (one inline digit sprite
// per decimal digit).
class CountdownNumber final : public Engine::Behaviour {
public:
    std::string CountdownTextPro;

    void UpdateText(int number);
};

}  // namespace Vunel::Game
