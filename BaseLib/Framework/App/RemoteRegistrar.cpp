#include "BaseLib/Framework/App/RemoteRegistrar.h"

#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework {

void RemoteRegistrar::Register() {
    if (s_PromotingAppInitRemoteSettings) s_PromotingAppInitRemoteSettings();
}

void RemoteRegistrar::SetPromotingAppInitRemoteSettings(std::function<void()> initRemoteSettings) {
    s_PromotingAppInitRemoteSettings = std::move(initRemoteSettings);
}

namespace {
// Connected by a scene-load hook, which connects it again at the next first load.
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { RemoteRegistrar::SetPromotingAppInitRemoteSettings({}); }};
}  // namespace

}  // namespace Vunel::BaseLib::Framework
