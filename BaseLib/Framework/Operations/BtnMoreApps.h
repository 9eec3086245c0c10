#pragma once

#include "Engine/Core/Behaviour.h"

namespace Vunel::BaseLib::Framework {

// The "more apps" button: the scene binds its click to Btn_Click.
class BtnMoreApps final : public Engine::Behaviour {
public:
    void Btn_Click();
};

}  // namespace Vunel::BaseLib::Framework
