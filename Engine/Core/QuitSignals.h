#pragma once

namespace Engine {

// SIGTERM and SIGINT (a logout, `timeout`, Ctrl+C) ask the application to quit the way its
// window's close button does, windowed or headless: the handler only notes the signal, and the
// frame loop's platform step takes it and calls Application::Quit, so the quit hooks run and the
// records are saved. A second signal ends the process at once (the signal's default action), so
// a run that no longer reaches its frame loop can still be stopped. Application::Run installs
// them for the rest of the process.
namespace QuitSignals {

// Replaces the current handlers of both signals; Uninstall puts them back (tests).
void Install();
void Uninstall();
// True once for a signal noted since the last call.
bool TakePending();

}  // namespace QuitSignals

}  // namespace Engine
