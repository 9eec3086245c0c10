#pragma once

// SEAM: a stand-in for the presentation helpers' camera letterboxing until it lands. It only
// shrinks an orthographic camera's viewport to the designed aspect, centred; the real one also
// paints the bars black. Same names and arguments as the game calls.

#include <cstdint>

#include "Engine/Render/Camera.h"
#include "Engine/Render/Screen.h"

namespace Vunel::Game {

enum class AspectBenchmark : std::int32_t { None = 0, UseFullWidth = 1, UseFullHeight = 2 };
enum class CameraViewportPos : std::int32_t { None = 0, TopOrLeft = 1, BottomOrRight = 2 };

class ScreenAdaptive {
public:
    static constexpr float c_AspectStandard_Landscape = 1.77f;
    static constexpr float c_AspectStandard_Portrait = 0.5625f;

    static void OrthographicAdaptive(Engine::Camera* camera, float optimalAspect, CameraViewportPos,
                                     AspectBenchmark aspectBenchmark) {
        if (!camera || optimalAspect < 0.0f || !camera->GetOrthographic()) return;
        const auto orientation = Engine::Screen::GetOrientation();
        const bool landscape = orientation == Engine::ScreenOrientation::LandscapeLeft ||
                               orientation == Engine::ScreenOrientation::LandscapeRight;
        if (optimalAspect == 0.0f) optimalAspect = landscape ? c_AspectStandard_Landscape : c_AspectStandard_Portrait;
        if (aspectBenchmark == AspectBenchmark::None)
            aspectBenchmark = landscape ? AspectBenchmark::UseFullWidth : AspectBenchmark::UseFullHeight;
        const float aspect = camera->GetAspect();
        Engine::Rect rect = camera->GetRect();
        if (aspectBenchmark == AspectBenchmark::UseFullWidth) {
            if (aspect >= optimalAspect) return;
            rect.height = rect.height * aspect / optimalAspect;
            rect.y = (1.0f - rect.height) / 2.0f;
        } else {
            if (aspect <= optimalAspect) return;
            rect.width = rect.width * optimalAspect / aspect;
            rect.x = (1.0f - rect.width) / 2.0f;
        }
        camera->SetRect(rect);
    }
};

}  // namespace Vunel::Game
