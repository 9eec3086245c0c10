/*
 * Shrinks an orthographic camera's viewport to a target aspect and blackens what lies outside.
 * OrthographicAdaptive finds the orientation, lets SetCameraRect compute the viewport, then
 * attaches a RefreshViewPort. That component listens to the camera on its own object but clears
 * through the registered main camera, which it looks up once in Start, so the main camera has to
 * be registered by then.
 */
#include "BaseLib/Framework/Presentation/ScreenAdaptive.h"

#include "BaseLib/Framework/App/RuntimeData.h"
#include "Engine/Core/GameObject.h"
#include "Engine/Math/Color.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/Render/Screen.h"

namespace Vunel::BaseLib::Framework {

void ScreenAdaptive::OrthographicAdaptive(Engine::Camera* camera, float optimalAspect, CameraViewportPos /*viewportPos*/,
                                          AspectBenchmark aspectBenchmark) {
    if (!camera || optimalAspect < 0.0f || !camera->GetOrthographic()) return;
    const Orientation orientation = GetOrientation();
    if (orientation == Orientation::None) return;
    SetCameraRect(camera, orientation, optimalAspect, aspectBenchmark);
    RefreshViewPort::Attach(camera);
}

Orientation ScreenAdaptive::GetOrientation() {
    using Engine::Screen;
    switch (Screen::GetOrientationSetting()) {
        case Engine::ScreenOrientation::Portrait:
        case Engine::ScreenOrientation::PortraitUpsideDown:
            return Orientation::Portrait;
        case Engine::ScreenOrientation::LandscapeLeft:
        case Engine::ScreenOrientation::LandscapeRight:
            return Orientation::Landscape;
        // Automatic rotation counts as an orientation only when the allowed directions agree. With
        // both kinds allowed, or neither, the result is None and OrthographicAdaptive leaves the
        // camera alone.
        case Engine::ScreenOrientation::AutoRotation: {
            const bool portrait = Screen::GetAutorotateToPortrait() || Screen::GetAutorotateToPortraitUpsideDown();
            const bool landscape = Screen::GetAutorotateToLandscapeLeft() || Screen::GetAutorotateToLandscapeRight();
            if (landscape && !portrait) return Orientation::Landscape;
            if (portrait && !landscape) return Orientation::Portrait;
            return Orientation::None;
        }
    }
    return Orientation::None;
}

void ScreenAdaptive::SetCameraRect(Engine::Camera* camera, Orientation orientation, float optimalAspect,
                                   AspectBenchmark aspectBenchmark) {
    if (!camera || orientation == Orientation::None || !camera->GetOrthographic()) return;
    if (orientation == Orientation::Landscape) {
        // The 0 has to be replaced before the range check below, which would reject it as less
        // than 1.
        if (optimalAspect == 0.0f) optimalAspect = c_AspectStandard_Landscape;
        if (aspectBenchmark == AspectBenchmark::None) aspectBenchmark = AspectBenchmark::UseFullWidth;
        if (optimalAspect < 1.0f) return;
    } else {
        // With the default benchmark, a 0 left in place would pass the check below and shrink the
        // width to 0.
        if (optimalAspect == 0.0f) optimalAspect = c_AspectStandard_Portrait;
        if (aspectBenchmark == AspectBenchmark::None) aspectBenchmark = AspectBenchmark::UseFullHeight;
        if (optimalAspect > 1.0f) return;
    }
    const float aspect = camera->GetAspect();
    Engine::Rect rect = camera->GetRect();
    // Only a screen too narrow for the target loses height. A full viewport at aspect 1.333 with
    // target 1.77 gets height 0.753 and y of about 0.12, so equal bars appear above and below.
    if (aspectBenchmark == AspectBenchmark::UseFullWidth) {
        if (aspect < optimalAspect) {
            rect.height = rect.height * aspect / optimalAspect;
            rect.y = (1.0f - rect.height) / 2.0f;
        }
    } else if (aspect > optimalAspect) {
        // The mirror case for a screen that is too wide: aspect 0.75 with target 0.5625 turns a
        // full width into 0.75 and sets x to 0.125.
        rect.width = rect.width * optimalAspect / aspect;
        rect.x = (1.0f - rect.width) / 2.0f;
    }
    camera->SetRect(rect);
}

// Uses the same bounds as SetCameraRect: exactly 1 fits both orientations, and None accepts
// nothing.
bool ScreenAdaptive::VerifyAspect(Orientation orientation, float optimalAspect) {
    switch (orientation) {
        case Orientation::Portrait:
            return optimalAspect <= 1.0f;
        case Orientation::Landscape:
            return optimalAspect >= 1.0f;
        case Orientation::None:
            break;
    }
    return false;
}

RefreshViewPort* RefreshViewPort::Attach(Engine::Camera* camera) {
    if (!camera) return nullptr;
    return camera->GetGameObject()->AddComponent<RefreshViewPort>();
}

// The pre-cull notification comes from the camera on this object, the way a script on a camera
// hears its camera cull.
void RefreshViewPort::OnEnable() {
    Engine::Camera* own = GetComponent<Engine::Camera>();
    if (!own) return;
    own->PreCull.Add(this, &RefreshViewPort::OnPreCull);
    // Remembers the camera actually subscribed to, so OnDisable removes the handler from that one
    // without another component lookup.
    m_Hooked = Engine::Ref<Engine::Camera>(own);
}

void RefreshViewPort::OnDisable() {
    if (Engine::Camera* own = m_Hooked.Get()) own->PreCull.Remove(this, &RefreshViewPort::OnPreCull);
    m_Hooked.Reset();
}

void RefreshViewPort::Start() {
    m_Camera = Engine::Ref<Engine::Camera>(RuntimeData<Engine::Camera>::GetSingleton().Get(RuntimeKey::MainCamrea));
}

void RefreshViewPort::OnPreCull(Engine::Camera* /*culling*/) {
    Engine::Camera* camera = m_Camera.Get();
    // Also covers the time before Start has run, when m_Camera is still empty.
    if (!camera) return;
    const Engine::Rect kept = camera->GetRect();
    // The viewport is opened to the whole screen so that the clear reaches the bars, then put back
    // before the camera draws. Without the restore, the letterbox would be lost from the first
    // frame on.
    camera->SetRect(Engine::Rect(0.0f, 0.0f, 1.0f, 1.0f));
    Engine::RenderPipeline::ClearScreen(Engine::Color::Black());
    camera->SetRect(kept);
}

}  // namespace Vunel::BaseLib::Framework
