#pragma once

#include "BaseLib/Framework/Business/BannerStop.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Camera.h"

namespace Vunel::BaseLib::Framework::Business {

// A stop line at an object in the world, measured through its camera (the registry's main
// camera when none is set).
class WorldBannerStop final : public BannerStop {
public:
    Engine::Camera* GetWorldCamera() const { return m_WorldCamera.Get(); }
    void SetWorldCamera(Engine::Camera* camera) { m_WorldCamera = Engine::Ref<Engine::Camera>(camera); }

    float GetScreenY() override;

private:
    Engine::Ref<Engine::Camera> m_WorldCamera;
};

}  // namespace Vunel::BaseLib::Framework::Business
