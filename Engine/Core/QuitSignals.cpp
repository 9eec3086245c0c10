#include "Engine/Core/QuitSignals.h"

#include <csignal>

#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {

volatile std::sig_atomic_t s_Received = 0;
std::sig_atomic_t s_Taken = 0;
bool s_Installed = false;
struct sigaction s_Previous[2];
constexpr int c_Signals[2] = {SIGTERM, SIGINT};

// The process's own handlers back, and no signal pending.
const StateReset c_Reset{ResetStage::Core, [] {
    QuitSignals::Uninstall();
    s_Received = 0;
    s_Taken = 0;
}};

// Only async-signal-safe calls: the count, and for a second signal the default action.
void Handle(int signal) {
    if (s_Received) {
        std::signal(signal, SIG_DFL);
        std::raise(signal);
        return;
    }
    s_Received = 1;
}

}  // namespace

void QuitSignals::Install() {
    if (s_Installed) return;
    struct sigaction action = {};
    action.sa_handler = &Handle;
    sigemptyset(&action.sa_mask);
    for (int i = 0; i < 2; ++i) sigaction(c_Signals[i], &action, &s_Previous[i]);
    s_Received = 0;
    s_Taken = 0;
    s_Installed = true;
}

void QuitSignals::Uninstall() {
    if (!s_Installed) return;
    for (int i = 0; i < 2; ++i) sigaction(c_Signals[i], &s_Previous[i], nullptr);
    s_Installed = false;
}

bool QuitSignals::TakePending() {
    if (s_Received == s_Taken) return false;
    s_Taken = s_Received;
    return true;
}

}  // namespace Engine
