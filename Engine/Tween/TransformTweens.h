/*
 * Wraps the accessors of a transform-like object as getter and setter lambdas and hands them to
 * the generic factories: Tween::To, Axis, Rotation, Shake and Path. The same pointer goes along a
 * second time as the tween's target, which ties the lambdas to the object's lifetime. A null
 * transform gives an empty handle and creates no tween. World and local variants differ only in
 * the accessor pair they pass on.
 */
#pragma once

#include <concepts>
#include <vector>

#include "Engine/Tween/ValueTweens.h"

// Tweens of a transform: position (world or local, whole or one axis), scale, rotation, shakes
// and paths. Each one targets the transform, so destroying it kills the tween silently.
// Written against the Transform accessors, so anything that has them (Transform itself, UI rect
// transforms) can be tweened the same way.
namespace Engine::Tweens {

// Object must be a public base because the pointer is also passed as the tween's target. Getters
// need only return something convertible, so an accessor may return a reference or a value.
template <class T>
concept TransformLike = std::derived_from<T, Object> && requires(T& t, Vector3 v, Quaternion q) {
    { t.GetPosition() } -> std::convertible_to<Vector3>;
    t.SetPosition(v);
    { t.GetLocalPosition() } -> std::convertible_to<Vector3>;
    t.SetLocalPosition(v);
    { t.GetLocalScale() } -> std::convertible_to<Vector3>;
    t.SetLocalScale(v);
    { t.GetRotation() } -> std::convertible_to<Quaternion>;
    t.SetRotation(q);
    { t.GetLocalRotation() } -> std::convertible_to<Quaternion>;
    t.SetLocalRotation(q);
};

namespace Detail {
// The lambdas here capture the raw pointer by value and do not keep the object alive, so a tween
// built from them needs that object as its target. The explicit Vector3 makes the getter return a
// copy even where the accessor returns a reference.
template <TransformLike T>
auto PositionGet(T* t) { return [t] { return Vector3(t->GetPosition()); }; }
template <TransformLike T>
auto PositionSet(T* t) { return [t](Vector3 v) { t->SetPosition(v); }; }
template <TransformLike T>
auto LocalPositionGet(T* t) { return [t] { return Vector3(t->GetLocalPosition()); }; }
template <TransformLike T>
auto LocalPositionSet(T* t) { return [t](Vector3 v) { t->SetLocalPosition(v); }; }
template <TransformLike T>
auto ScaleGet(T* t) { return [t] { return Vector3(t->GetLocalScale()); }; }
template <TransformLike T>
auto ScaleSet(T* t) { return [t](Vector3 v) { t->SetLocalScale(v); }; }
}  // namespace Detail

// ---- Position ----
template <TransformLike T>
Tween Move(T* t, Vector3 end, float duration) {
    // Tested before the lambdas are built, since they dereference t without a check of their own.
    if (!t) return Tween();
    return Tween::To<Vector3>(Detail::PositionGet(t), Detail::PositionSet(t), end, duration, t);
}
// Axis receives whole-vector accessors and a component index: 0 for X, 1 for Y, 2 for Z. The
// accessors and the index must be changed together when copying one of these functions.
template <TransformLike T>
Tween MoveX(T* t, float end, float duration) {
    return t ? Axis(Detail::PositionGet(t), Detail::PositionSet(t), 0, end, duration, t) : Tween();
}
template <TransformLike T>
Tween MoveY(T* t, float end, float duration) {
    return t ? Axis(Detail::PositionGet(t), Detail::PositionSet(t), 1, end, duration, t) : Tween();
}
template <TransformLike T>
Tween MoveZ(T* t, float end, float duration) {
    return t ? Axis(Detail::PositionGet(t), Detail::PositionSet(t), 2, end, duration, t) : Tween();
}
template <TransformLike T>
Tween LocalMove(T* t, Vector3 end, float duration) {
    if (!t) return Tween();
    return Tween::To<Vector3>(Detail::LocalPositionGet(t), Detail::LocalPositionSet(t), end, duration, t);
}
// Same component indices as the world versions; the end value is in the space of GetLocalPosition.
template <TransformLike T>
Tween LocalMoveX(T* t, float end, float duration) {
    return t ? Axis(Detail::LocalPositionGet(t), Detail::LocalPositionSet(t), 0, end, duration, t) : Tween();
}
template <TransformLike T>
Tween LocalMoveY(T* t, float end, float duration) {
    return t ? Axis(Detail::LocalPositionGet(t), Detail::LocalPositionSet(t), 1, end, duration, t) : Tween();
}
template <TransformLike T>
Tween LocalMoveZ(T* t, float end, float duration) {
    return t ? Axis(Detail::LocalPositionGet(t), Detail::LocalPositionSet(t), 2, end, duration, t) : Tween();
}

// ---- Scale (local) ----
template <TransformLike T>
Tween Scale(T* t, Vector3 end, float duration) {
    if (!t) return Tween();
    return Tween::To<Vector3>(Detail::ScaleGet(t), Detail::ScaleSet(t), end, duration, t);
}
// The null check is left to the Vector3 overload. A uniform 1.5 becomes (1.5, 1.5, 1.5), whatever
// proportions the scale had at the start.
template <TransformLike T>
Tween Scale(T* t, float uniform, float duration) {
    return Scale(t, Vector3(uniform, uniform, uniform), duration);
}

// ---- Rotation (Euler degrees; see RotateMode) ----
template <TransformLike T>
Tween Rotate(T* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Shortest) {
    if (!t) return Tween();
    // The end is given in Euler degrees while the accessors exchange quaternions, so Rotation gets
    // the mode as well as the angles.
    return Rotation([t] { return Quaternion(t->GetRotation()); }, [t](Quaternion q) { t->SetRotation(q); }, euler,
                    duration, mode, t);
}
template <TransformLike T>
Tween LocalRotate(T* t, Vector3 euler, float duration, RotateMode mode = RotateMode::Shortest) {
    if (!t) return Tween();
    return Rotation([t] { return Quaternion(t->GetLocalRotation()); },
                    [t](Quaternion q) { t->SetLocalRotation(q); }, euler, duration, mode, t);
}

// ---- Shakes (local position or local scale; see ShakeTweener) ----
template <TransformLike T>
Tween ShakePosition(T* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                    bool fadeOut = true, bool snapping = false) {
    if (!t) return Tween();
    // Works on the local position, so the shake rides along when a parent moves. The shake writes
    // origin plus offset to the whole vector, so another tween moving the same local position
    // meanwhile would compete with it.
    return Shake(Detail::LocalPositionGet(t), Detail::LocalPositionSet(t), duration, strength, vibrato, randomness,
                 fadeOut, snapping, t);
}
template <TransformLike T>
Tween ShakeScale(T* t, float duration, Vector3 strength, int vibrato = 10, float randomness = 90.0f,
                 bool fadeOut = true) {
    if (!t) return Tween();
    // Snapping is fixed to false: rounding to whole numbers would turn a scale of 1.2 into 1 and
    // hide small shakes.
    return Shake(Detail::ScaleGet(t), Detail::ScaleSet(t), duration, strength, vibrato, randomness, fadeOut, false,
                 t);
}

// ---- Paths (see PathTweener) ----
template <TransformLike T>
Tween MovePath(T* t, std::vector<Vector3> waypoints, float duration, int resolution = 10) {
    if (!t) return Tween();
    // The position at the start of the tween becomes the first point, so the waypoints should hold
    // only the places to go next. Three waypoints at resolution 10 make 3 segments and 30 measured
    // steps.
    return Path(Detail::PositionGet(t), Detail::PositionSet(t), std::move(waypoints), duration, resolution, t);
}
// Waypoints are in the space of GetLocalPosition, so the path follows the parent if that moves
// during the tween.
template <TransformLike T>
Tween LocalMovePath(T* t, std::vector<Vector3> waypoints, float duration, int resolution = 10) {
    if (!t) return Tween();
    return Path(Detail::LocalPositionGet(t), Detail::LocalPositionSet(t), std::move(waypoints), duration,
                resolution, t);
}

}  // namespace Engine::Tweens
