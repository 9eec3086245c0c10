#pragma once

#include "Game/FuseBlockC.h"
#include "Game/Seams/CollectionGenerator.h"

namespace Vunel::Game {

class FuseBlockG final : public CollectionGenerator<FuseBlockG, FuseBlockC, FuseBlockC> {
public:
    FuseBlockC* Generate() override;

private:
    friend class BaseLib::Common::PlainSingleton<FuseBlockG>;
    FuseBlockG() : CollectionGenerator(BaseLib::Framework::UnitedCollectionMode::List) {}
};

}  // namespace Vunel::Game
