#pragma once

#include <limits>
#include <vector>

#include "BaseLib/Framework/App/GameState.h"
#include "BaseLib/Framework/Business/AdNetworkParam.h"
#include "Engine/Core/Behaviour.h"

namespace Vunel::BaseLib::Framework::Business {

// The scene's mark of the line banners keep clear of, carrying the configured networks.
class BannerStop : public Engine::Behaviour {
public:
    // The value of a line that cannot be measured.
    static constexpr float c_NoStopLine = std::numeric_limits<float>::lowest();

    // The states in which a banner that does not fit beside the line shows.
    std::vector<GameState> GameStates;
    std::vector<AdNetworkParam> AdNetworkParams;

    // The line's height in screen pixels from the bottom edge, or c_NoStopLine.
    virtual float GetScreenY() = 0;
};

}  // namespace Vunel::BaseLib::Framework::Business
