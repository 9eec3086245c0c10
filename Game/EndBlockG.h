/*
 * Supplies end blocks through one shared instance: a group takes its block in GenerateBlocks and
 * hands it back to the collection in Dispose.
 */
#pragma once

#include "Game/EndBlockC.h"
#include "BaseLib/Framework/Scene/CollectionGenerator.h"

namespace Vunel::Game {

// New end blocks are inactive.
class EndBlockG final : public BaseLib::Framework::TemplateCollectionGenerator<EndBlockG, EndBlockC, EndBlockC> {
public:
    EndBlockC* Generate() override;

private:
    friend class BaseLib::Common::PlainSingleton<EndBlockG>;
    EndBlockG() : TemplateCollectionGenerator(BaseLib::Framework::UnitedCollectionMode::List) {}
};

}  // namespace Vunel::Game
