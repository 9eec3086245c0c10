/*
 * Sizes a background quad to an orthographic view and shifts the texture of its scrolling
 * subclass. Awake and Start each test the camera again, but the renderer is fetched in Awake
 * alone, so the camera has to be set before then. Without that fetch GetMaterial returns null and
 * the scroll and reset calls do nothing.
 */
#include "BaseLib/Framework/Scene/Background.h"

#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"

namespace Vunel::BaseLib::Framework {

bool Background::IsCompatible() const {
    const Engine::Camera* camera = Camera.Get();
    return camera && camera->GetOrthographic();
}

float Background::ViewOffsetRatio() const {
    if (!IsCompatible()) return 0.0f;
    const float size = Camera->GetOrthographicSize();
    // With size 5 the view is 10 units high, so one unit is 0.1 of a repeat; the test keeps a zero
    // size out of the division.
    return size > 0.0f ? 1.0f / (2.0f * size) : 0.0f;
}

void Background::Awake() {
    if (IsCompatible()) InitComponents();
}

void Background::Start() {
    if (!IsCompatible()) return;
    const float side = 2.0f * Camera->GetOrthographicSize();
    Engine::Transform* t = GetTransform();
    t->SetLocalScale({side, side * c_BackgroundAspect, t->GetLocalScale().z});
}

void ScrollBackground::InitComponents() { m_Material = GetComponent<Engine::MeshRenderer>(); }

Engine::Material* ScrollBackground::GetMaterial() const {
    Engine::MeshRenderer* renderer = m_Material.Get();
    return renderer ? &renderer->GetMaterial() : nullptr;
}

void ScrollBackground::ResetOffset() {
    if (Engine::Material* material = GetMaterial()) material->mainTextureOffset = {0.0f, 0.0f};
}

void ScrollBackground::ScrollX(float offsetX) {
    if (Engine::Material* material = GetMaterial()) material->mainTextureOffset.x += offsetX;
}

void ScrollBackground::ScrollY(float offsetY) {
    if (Engine::Material* material = GetMaterial()) material->mainTextureOffset.y += offsetY;
}

Engine::Vector2 ScrollBackground::GetOffset() const {
    const Engine::Material* material = GetMaterial();
    return material ? material->mainTextureOffset : Engine::Vector2();
}

}  // namespace Vunel::BaseLib::Framework
