#pragma once

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Ref.h"
#include "Engine/Math/Vector2.h"

namespace Engine {
class Camera;
class MeshRenderer;
struct Material;
}  // namespace Engine

namespace Vunel::BaseLib::Framework {

// A square background quad sized to an orthographic camera's view: when it starts its local
// scale becomes (2 * size, 2 * size, unchanged z), as high as the view and, being square, at
// least as wide in portrait. With no camera, or one that is not orthographic, it does nothing
// at all (not even InitComponents).
class Background : public Engine::Behaviour {
public:
    static constexpr float c_BackgroundAspect = 1.0f;

    // Set in the scene.
    Engine::Ref<Engine::Camera> Camera;

    void Awake() override;
    void Start() override;

protected:
    // Runs in Awake when the camera is compatible; subclasses take what they need there.
    virtual void InitComponents() {}
    bool IsCompatible() const;
    // Texture offset per world unit when one texture repeat spans the view height; 0 without
    // a compatible camera of positive size.
    float ViewOffsetRatio() const;
};

// A background whose texture can be scrolled: it owns the material instance of the mesh
// renderer on its object and moves its texture offset (repeat wrap scrolls the picture).
class ScrollBackground : public Background {
public:
    void ResetOffset();
    void ScrollX(float offsetX);
    void ScrollY(float offsetY);
    // (0, 0) without a material.
    Engine::Vector2 GetOffset() const;

protected:
    void InitComponents() override;
    Engine::Material* GetMaterial() const;

private:
    Engine::Ref<Engine::MeshRenderer> m_Material;  // the renderer whose material instance is scrolled
};

}  // namespace Vunel::BaseLib::Framework
