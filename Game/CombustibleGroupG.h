#pragma once

#include "Game/CombustibleGroupArg.h"
#include "Game/CombustibleGroupC.h"
#include "Game/Seams/CollectionGenerator.h"

namespace Vunel::Game {

// Makes a group of Arg.BlockCount rows: cloned inactive, given its row count, then activated,
// so its blocks are generated with the right count.
class CombustibleGroupG final
    : public CollectionGenerator<CombustibleGroupG, CombustibleGroupC, CombustibleGroupArg, CombustibleGroupC> {
public:
    CombustibleGroupC* Generate() override;

private:
    friend class BaseLib::Common::PlainSingleton<CombustibleGroupG>;
    CombustibleGroupG() : CollectionGenerator(BaseLib::Framework::UnitedCollectionMode::List) {}
};

}  // namespace Vunel::Game
