/*
 * Keeps the last quit and sleep requests in one function-local state and passes each on to the
 * handler set at that moment. The value is stored before the handler runs, so a handler that reads
 * it back sees the new one. A reset at the Modules stage drops requests and handlers together.
 */
#include "Engine/Platform/Platform.h"

#include "Engine/Core/Guard.h"
#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {
struct State {
    bool quitRequested = false;
    std::function<void()> quitHandler;
    int sleepTimeout = Platform::SystemSetting;
    std::function<void(int)> sleepHandler;
};

State& GetState() {
    static State state;
    return state;
}
const StateReset c_Reset{ResetStage::Modules, [] { GetState() = State{}; }};
}  // namespace

void Platform::RequestQuit() {
    State& s = GetState();
    s.quitRequested = true;
    if (s.quitHandler) {
        // A copy: the handler may replace itself.
        auto handler = s.quitHandler;
        CatchAndLog("Platform quit handler", handler);
    }
}

bool Platform::IsQuitRequested() { return GetState().quitRequested; }

// An earlier request is not replayed to a new handler, so the installer has to ask IsQuitRequested
// itself.
void Platform::SetQuitHandler(std::function<void()> handler) { GetState().quitHandler = std::move(handler); }

int Platform::GetSleepTimeout() { return GetState().sleepTimeout; }

void Platform::SetSleepTimeout(int seconds) {
    State& s = GetState();
    s.sleepTimeout = seconds;
    if (s.sleepHandler) {
        auto handler = s.sleepHandler;
        CatchAndLog("Platform sleep time-out handler", [&] { handler(seconds); });
    }
}

void Platform::SetSleepTimeoutHandler(std::function<void(int)> handler) {
    GetState().sleepHandler = std::move(handler);
}

}  // namespace Engine
