#pragma once

// SEAM: a stand-in for the lane aim panels until the screens land: it keeps the last ignited
// count shown per lane.

#include <map>

#include "BaseLib/Framework/App/SingletonComponent.h"

namespace Vunel::Game {

class SwimlaneGroupAimPanel final : public BaseLib::Framework::SingletonComponent<SwimlaneGroupAimPanel> {
public:
    void SetIgintedGroupCount(int order, int count) { Counts[order] = count; }

    std::map<int, int> Counts;
};

}  // namespace Vunel::Game
