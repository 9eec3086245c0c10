#pragma once

#include "Game/EndBlockC.h"
#include "Game/Seams/CollectionGenerator.h"

namespace Vunel::Game {

// New end blocks are inactive.
class EndBlockG final : public CollectionGenerator<EndBlockG, EndBlockC, EndBlockC> {
public:
    EndBlockC* Generate() override;

private:
    friend class BaseLib::Common::PlainSingleton<EndBlockG>;
    EndBlockG() : CollectionGenerator(BaseLib::Framework::UnitedCollectionMode::List) {}
};

}  // namespace Vunel::Game
