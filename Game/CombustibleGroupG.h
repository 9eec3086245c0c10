#pragma once

#include "Game/CombustibleGroupArg.h"
#include "Game/CombustibleGroupC.h"
#include "BaseLib/Framework/Scene/CollectionGenerator.h"

namespace Vunel::Game {

// Makes a group of Arg.BlockCount rows: cloned inactive, given its row count, then activated,
// so its blocks are generated with the right count.
class CombustibleGroupG final
    : public BaseLib::Framework::TemplateArgCollectionGenerator<CombustibleGroupG, CombustibleGroupC, CombustibleGroupArg, CombustibleGroupC> {
public:
    CombustibleGroupC* Generate() override;

private:
    friend class BaseLib::Common::PlainSingleton<CombustibleGroupG>;
    CombustibleGroupG() : TemplateArgCollectionGenerator(BaseLib::Framework::UnitedCollectionMode::List) {}
};

}  // namespace Vunel::Game
