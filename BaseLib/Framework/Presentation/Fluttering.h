#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Prefab.h"
#include "Engine/Core/Ref.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/SpriteRenderer.h"

namespace Vunel::BaseLib::Framework {

enum class FlutteringDirection : std::int32_t { None = 0, RightToLeft = 1, LeftToRight = 2 };

// The field of that name hides the type inside the classes below.
using FlutteringDirectionType = FlutteringDirection;

// One drifting sprite. The drift settings are shared by every item: the Fluttering that
// started last sets them.
class FlutteringItem : public Engine::Behaviour {
public:
    Engine::Ref<Engine::SpriteRenderer> SpriteRenderer;

    static inline FlutteringDirectionType FlutteringDirection = FlutteringDirectionType::RightToLeft;
    static inline float MinSpeed = 2.0f;
    static inline float MaxSpeed = 5.0f;
    static inline float LeftBorder = 0.0f;
    static inline float RightBorder = 0.0f;
    static inline float MinHeight = -1.0f;
    static inline float MaxHeight = 5.0f;

    void Start() override;
    // After every other per-frame step: past the far border it starts a new crossing instead of
    // moving in that frame.
    void LateUpdate() override;

    void ChangeSprite(std::shared_ptr<Engine::Sprite> sprite);
    float GetSpeed() const { return m_Speed; }

private:
    void StartFlutter();
    void InitStartPos();
    bool IsReachBorder() const;
    void Flutter();
    void InitSpeed();
    void InitPos();
    static float GetHeight();

    float m_Speed = 0.0f;
};

// Spawns Count copies of Item below itself that drift across the view of the orthographic
// camera on its object or a parent, starting and ending each crossing c_Redundancy units
// beyond the view's edges.
class Fluttering : public Engine::Behaviour {
public:
    static constexpr float c_Redundancy = 2.0f;

    FlutteringDirectionType FlutteringDirection = FlutteringDirectionType::RightToLeft;
    Engine::Prefab<FlutteringItem> Item;
    std::uint32_t Count = 10;
    float MinSpeed = 2.0f;
    float MaxSpeed = 5.0f;
    float MinHeight = -1.0f;
    float MaxHeight = 5.0f;
    std::vector<std::shared_ptr<Engine::Sprite>> Sprites;

    void Start() override { Init(); }

private:
    void Init();
    void InitItemStaticMembers();
    void CreateItems();
    std::shared_ptr<Engine::Sprite> GetSprite() const;

    Engine::Ref<Engine::Camera> m_Camera;
    float m_CameraWidth = 0.0f;
};

}  // namespace Vunel::BaseLib::Framework
