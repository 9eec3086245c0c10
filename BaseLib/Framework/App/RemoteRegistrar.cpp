#include "BaseLib/Framework/App/RemoteRegistrar.h"

namespace Vunel::BaseLib::Framework {

void RemoteRegistrar::Register() {
    if (s_PromotingAppInitRemoteSettings) s_PromotingAppInitRemoteSettings();
}

void RemoteRegistrar::SetPromotingAppInitRemoteSettings(std::function<void()> initRemoteSettings) {
    s_PromotingAppInitRemoteSettings = std::move(initRemoteSettings);
}

}  // namespace Vunel::BaseLib::Framework
