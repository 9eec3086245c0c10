#pragma once

#include <functional>

namespace Vunel::BaseLib::Framework {

// How start-up has the subsystems above this layer declare their remote settings. The
// cross-promotion connects its PromotingApp::InitRemoteSettings here (it is built above the
// framework, so the framework cannot call it by name).
class RemoteRegistrar {
public:
    // Runs the connected declarations (start-up calls it once). Nothing is connected: nothing
    // happens. A failure is not caught here: it reaches the caller.
    static void Register();

    // The cross-promotion's declaration of its remote settings; an empty function disconnects.
    static void SetPromotingAppInitRemoteSettings(std::function<void()> initRemoteSettings);

private:
    static inline std::function<void()> s_PromotingAppInitRemoteSettings;
};

}  // namespace Vunel::BaseLib::Framework
