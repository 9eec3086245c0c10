#pragma once

// SEAM: a stand-in for the tap hint overlay until the screens land. The real one pauses the
// game until the next press; this one only counts its showings, so the model's timing is
// unchanged by it.

#include "BaseLib/Framework/App/SingletonComponent.h"

namespace Vunel::Game {

class TapOperationGuide final : public BaseLib::Framework::SingletonComponent<TapOperationGuide> {
public:
    void Show() { ++ShowCount; }

    int ShowCount = 0;
};

}  // namespace Vunel::Game
