/*
 * Passes a click on to the MoreApps singleton, which opens the developer's store page.
 */
#include "BaseLib/Framework/Operations/BtnMoreApps.h"

#include "BaseLib/Framework/Operations/MoreApps.h"

namespace Vunel::BaseLib::Framework {

void BtnMoreApps::Btn_Click() { Operations::MoreApps::Singleton().OpenDeveloperStorePage(); }

}  // namespace Vunel::BaseLib::Framework
