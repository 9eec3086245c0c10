#pragma once

#include "Game/CombustibleBlockC.h"
#include "BaseLib/Framework/Scene/CollectionGenerator.h"

namespace Vunel::Game {

// New blocks show a random gift box at half size and keep a random unpacked ice cream.
class CombustibleBlockG final : public BaseLib::Framework::TemplateCollectionGenerator<CombustibleBlockG, CombustibleBlockC, CombustibleBlockC> {
public:
    CombustibleBlockC* Generate() override;

private:
    friend class BaseLib::Common::PlainSingleton<CombustibleBlockG>;
    CombustibleBlockG() : TemplateCollectionGenerator(BaseLib::Framework::UnitedCollectionMode::List) {}
};

}  // namespace Vunel::Game
