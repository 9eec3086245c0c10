/*
 * Projects the object's position to the screen through a camera that is looked up when first
 * needed and then kept.
 */
#include "BaseLib/Framework/Business/WorldBannerStop.h"

#include "BaseLib/Framework/App/RuntimeData.h"
#include "Engine/Core/Transform.h"

namespace Vunel::BaseLib::Framework::Business {

float WorldBannerStop::GetScreenY() {
    // The test runs at each call, so a camera not registered earlier gets another chance.
    if (!m_WorldCamera) SetWorldCamera(RuntimeData<Engine::Camera>::GetSingleton().Get(RuntimeKey::MainCamrea));
    Engine::Camera* camera = m_WorldCamera.Get();
    if (!camera) return c_NoStopLine;
    return camera->WorldToScreenPoint(GetTransform()->GetPosition()).y;
}

}  // namespace Vunel::BaseLib::Framework::Business
