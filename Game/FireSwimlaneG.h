/*
 * Makes lanes with the template generator's own Generate, unchanged; the private constructor
 * leaves creation of the one instance to the befriended singleton base.
 */
#pragma once

#include "Game/FireSwimlaneC.h"
#include "BaseLib/Framework/Scene/CollectionGenerator.h"

namespace Vunel::Game {

// Lanes stay in creation order.
class FireSwimlaneG final : public BaseLib::Framework::TemplateCollectionGenerator<FireSwimlaneG, FireSwimlaneC, FireSwimlaneC> {
private:
    friend class BaseLib::Common::PlainSingleton<FireSwimlaneG>;
    FireSwimlaneG() : TemplateCollectionGenerator(BaseLib::Framework::UnitedCollectionMode::List) {}
};

}  // namespace Vunel::Game
