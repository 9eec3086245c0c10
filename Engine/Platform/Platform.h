#pragma once

#include <functional>

namespace Engine {

// Requests that go from game code to the host: quitting, and how long the screen may stay on
// without input. Frame-loop thread.
class Platform {
public:
    // Asks the application to quit. The application installs the handler (where its quit veto
    // lives); until then the request is only remembered.
    static void RequestQuit();
    static bool IsQuitRequested();
    // Empty handler: requests are remembered again.
    static void SetQuitHandler(std::function<void()> handler);

    // Screen sleep time-out: seconds without input before the screen may dim, or one of the
    // constants. Default SystemSetting. The window backend observes it through the handler.
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
    static int GetSleepTimeout();
    static void SetSleepTimeout(int seconds);
    static void SetSleepTimeoutHandler(std::function<void(int seconds)> handler);
};

}  // namespace Engine
