/*
 * Switches engine-message recording, creating the controller before the listener so its switches
 * exist when messages arrive.
 */
#include "BaseLib/Framework/App/TrackTool.h"

#include "BaseLib/Framework/App/Log.h"
#include "BaseLib/Framework/App/TrackController.h"

namespace Vunel::BaseLib::Framework {

void TrackTool::On() {
    TrackController::Init();
    Log::AddMessageReceivedListener();
}

void TrackTool::Off() { Log::RemoveMessageReceivedListener(); }

}  // namespace Vunel::BaseLib::Framework
