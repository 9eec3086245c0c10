#pragma once

#include "Game/FireSwimlaneC.h"
#include "Game/Seams/CollectionGenerator.h"

namespace Vunel::Game {

// Lanes stay in creation order.
class FireSwimlaneG final : public CollectionGenerator<FireSwimlaneG, FireSwimlaneC, FireSwimlaneC> {
private:
    friend class BaseLib::Common::PlainSingleton<FireSwimlaneG>;
    FireSwimlaneG() : CollectionGenerator(BaseLib::Framework::UnitedCollectionMode::List) {}
};

}  // namespace Vunel::Game
