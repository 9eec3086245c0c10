/*
 * Scrolls a background's texture by the movement of a followed transform while the game is in the
 * Playing state. Start settles the offset ratio and a default target, OnNext switches following on
 * and off, and LateUpdate turns the movement since s_LastPos into a texture offset. The target and
 * its last position are static, so all instances share them.
 */
#include "BaseLib/Framework/Scene/AutoFollowBackground.h"

#include "BaseLib/Framework/Scene/BackgroundFollow.h"
#include "BaseLib/Framework/Scene/VectorEx.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/MeshRenderer.h"

namespace Vunel::BaseLib::Framework {

namespace {
FollowTargetDirection AsFollowDirection(AutoFollowBackground::BackgroundFollowDirection dir) {
    // The cast pairs the two enums by number, so a direction must keep the same value in both.
    return static_cast<FollowTargetDirection>(static_cast<std::int32_t>(dir));
}
}  // namespace

void AutoFollowBackground::InitComponents() { m_Material = GetComponent<Engine::MeshRenderer>(); }

void AutoFollowBackground::Awake() {
    Background::Awake();
    // Subscribing can deliver the current state to OnNext at once, so the base class's Awake goes
    // first.
    Subscribe();
}

void AutoFollowBackground::OnDestroy() { Unsubscribe(); }

void AutoFollowBackground::Subscribe() { GameStateInfo::GetSingleton().Subscribe(this); }
void AutoFollowBackground::Unsubscribe() { GameStateInfo::GetSingleton().Unsubscribe(this); }

void AutoFollowBackground::Start() {
    Background::Start();
    if (Dir != BackgroundFollowDirection::None) m_OffsetRatio = ViewOffsetRatio();
    // A target that is already set stays: an earlier SetFollowTrans call wins over the main
    // camera.
    if (!s_FollowTrans) {
        if (Engine::Camera* main = VectorEx::MainCamera()) SetFollowTrans(main->GetTransform());
    }
}

void AutoFollowBackground::SetFollowTrans(Engine::Transform* followTrans) {
    s_FollowTrans = followTrans;
    // Measuring starts from the new target's place. With the old position kept, the distance
    // between the two targets would count as movement and scroll the texture.
    if (followTrans) s_LastPos = followTrans->GetPosition();
}

void AutoFollowBackground::OnNext(GameStateInfo* value) {
    if (!value) return;
    const GameState state = value->GetState();
    const bool follow = state == GameState::Playing;
    // Start from where the transform is now: between two Playing states the camera moves (and
    // jumps back on a reset) with following off, and none of that may scroll the texture.
    if (follow && !m_CanFollow) {
        if (Engine::Transform* t = s_FollowTrans.Get()) s_LastPos = t->GetPosition();
    }
    m_CanFollow = follow;
    if (state == GameState::Ready) {
        if (Engine::MeshRenderer* renderer = m_Material.Get()) renderer->GetMaterial().mainTextureOffset = {0.0f, 0.0f};
    }
}

void AutoFollowBackground::LateUpdate() {
    Engine::MeshRenderer* renderer = m_Material.Get();
    Engine::Transform* target = s_FollowTrans.Get();
    if (!m_CanFollow || !renderer || !target) return;
    const Engine::Vector3 position = target->GetPosition();
    const FollowTargetDirection direction = AsFollowDirection(Dir);
    // With an AxisDelta of 2, a ratio of 0.1, and Speed and SameDir both 1, the offset is 0.2: Up
    // adds it to uv.y, Down subtracts it.
    const float offset = BackgroundScroll::AxisDelta(direction, s_LastPos, position) * m_OffsetRatio * Speed * float(SameDir);
    if (direction != FollowTargetDirection::None && BackgroundScroll::CheckOffset(IsCheck, direction, offset)) {
        // uv refers to the material's own offset, so the cases below change the texture directly.
        Engine::Vector2& uv = renderer->GetMaterial().mainTextureOffset;
        switch (Dir) {
            case BackgroundFollowDirection::Up: uv.y += offset; break;
            case BackgroundFollowDirection::Down: uv.y -= offset; break;
            case BackgroundFollowDirection::Left: uv.x -= offset; break;
            case BackgroundFollowDirection::Right: uv.x += offset; break;
            case BackgroundFollowDirection::None: break;
        }
    }
    // This also runs when CheckOffset refuses the step, so refused movement is dropped and not
    // made up in a later frame.
    s_LastPos = position;
}

Engine::Vector2 AutoFollowBackground::GetOffset() const {
    const Engine::MeshRenderer* renderer = m_Material.Get();
    return renderer ? renderer->GetMaterial().mainTextureOffset : Engine::Vector2();
}

const Engine::StateReset AutoFollowBackground::s_Reset{Engine::ResetStage::Framework, &AutoFollowBackground::ResetState};

void AutoFollowBackground::ResetState() {
    s_LastPos = Engine::Vector3();
    // With the reference emptied, the next Start takes the main camera again; a target left here
    // would keep it from doing so.
    s_FollowTrans.Reset();
}

}  // namespace Vunel::BaseLib::Framework
