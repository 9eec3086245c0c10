/*
 * Singleton generator of fuse blocks on top of the template generator, in List mode; the private
 * constructor leaves creation to the befriended PlainSingleton.
 */
#pragma once

#include "Game/FuseBlockC.h"
#include "BaseLib/Framework/Scene/CollectionGenerator.h"

namespace Vunel::Game {

class FuseBlockG final : public BaseLib::Framework::TemplateCollectionGenerator<FuseBlockG, FuseBlockC, FuseBlockC> {
public:
    FuseBlockC* Generate() override;

private:
    friend class BaseLib::Common::PlainSingleton<FuseBlockG>;
    FuseBlockG() : TemplateCollectionGenerator(BaseLib::Framework::UnitedCollectionMode::List) {}
};

}  // namespace Vunel::Game
