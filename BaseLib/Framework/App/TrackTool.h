#pragma once

namespace Vunel::BaseLib::Framework {

// Turns the recording of engine messages into error reports on and off. Start-up calls On once;
// the hook then stays on for the process.
class TrackTool {
public:
    // Creates the recording switches (TrackController::Init), then hooks the engine's log stream
    // into the error log.
    static void On();
    // Unhooks the engine's log stream; the switches stay.
    static void Off();
};

}  // namespace Vunel::BaseLib::Framework
