#pragma once

#include <cstdint>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Camera.h"

namespace Vunel::BaseLib::Framework {

enum class Orientation : std::int32_t { None = 0, Portrait = 1, Landscape = 2 };

enum class AspectBenchmark : std::int32_t {
    None = 0,
    UseFullWidth = 1,   // keep the width, bars above and below
    UseFullHeight = 2,  // keep the height, bars left and right
};

// Accepted and ignored: the viewport is always centred on the screen.
enum class CameraViewportPos : std::int32_t { None = 0, TopOrLeft = 1, BottomOrRight = 2 };

// Letterboxes an orthographic camera to a designed aspect: its viewport is shrunk, centred on the
// whole screen, and a RefreshViewPort on the camera's object paints the bars black every frame.
//
//   ScreenAdaptive::OrthographicAdaptive(camera, 0, CameraViewportPos::None, AspectBenchmark::UseFullWidth);
class ScreenAdaptive {
public:
    // 1.77 exactly as a float, not 16/9.
    static constexpr float c_AspectStandard_Landscape = 1.77f;
    static constexpr float c_AspectStandard_Portrait = 0.5625f;

    // optimalAspect 0: the standard of the orientation; benchmark None: the orientation's default.
    // Nothing for a missing or non-orthographic camera, a negative aspect or an undecided
    // orientation (then no RefreshViewPort is attached either).
    static void OrthographicAdaptive(Engine::Camera* camera, float optimalAspect, CameraViewportPos viewportPos,
                                     AspectBenchmark aspectBenchmark);

    // From the screen's orientation setting; automatic rotation decides by its allowed flags.
    static Orientation GetOrientation();
    static void SetCameraRect(Engine::Camera* camera, Orientation orientation, float optimalAspect,
                              AspectBenchmark aspectBenchmark);
    static bool VerifyAspect(Orientation orientation, float optimalAspect);
};

// Paints the whole screen black before its camera draws, so whatever lies outside the
// letterboxed viewport stays black. It acts for the registered main camera, taken at Start.
class RefreshViewPort : public Engine::Behaviour {
public:
    // Adds a new one to the camera's object (a second call adds a second one).
    static RefreshViewPort* Attach(Engine::Camera* camera);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

private:
    void OnPreCull(Engine::Camera* camera);

    Engine::Ref<Engine::Camera> m_Camera;
    Engine::Ref<Engine::Camera> m_Hooked;
};

}  // namespace Vunel::BaseLib::Framework
