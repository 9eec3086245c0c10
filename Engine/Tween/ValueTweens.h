#pragma once

#include <cmath>
#include <concepts>
#include <functional>
#include <memory>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Math/Mathf.h"
#include "Engine/Math/Quaternion.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Tween/PathTweener.h"
#include "Engine/Tween/ShakeTweener.h"
#include "Engine/Tween/Tween.h"

namespace Engine {

template <>
struct TweenValueTraits<Color> {
    static float Magnitude(const Color& change) {
        return std::sqrt(change.r * change.r + change.g * change.g + change.b * change.b + change.a * change.a);
    }
};

}  // namespace Engine

// Tween builders over getters and setters: every binding (transform, sprite, UI graphic, image
// fill, audio volume) is one of these plus its target, which the tween checks before every write
// and dies with.
namespace Engine::Tweens {

// One component (0 x, 1 y, 2 z) of a vector; the other components are read fresh at each write,
// so tweens of different axes of the same vector combine.
inline Tween Axis(std::function<Vector3()> getter, std::function<void(Vector3)> setter, int axis, float end,
                  float duration, Object* target = nullptr) {
    return Tween::To<float>([getter, axis] { return getter()[axis]; },
                            [getter, setter, axis](float v) {
                                Vector3 value = getter();
                                value[axis] = v;
                                setter(value);
                            },
                            end, duration, target);
}

// The alpha channel of a colour; red, green and blue are left as they are at each write.
inline Tween Alpha(std::function<Color()> getter, std::function<void(Color)> setter, float endAlpha,
                   float duration, Object* target = nullptr) {
    return Tween::To<float>([getter] { return getter().a; },
                            [getter, setter](float alpha) {
                                Color c = getter();
                                c.a = alpha;
                                setter(c);
                            },
                            endAlpha, duration, target);
}

// A value that must stay in [0, 1] even under overshooting eases (fill amounts, volumes).
inline Tween Unit(std::function<float()> getter, std::function<void(float)> setter, float end, float duration,
                  Object* target = nullptr) {
    return Tween::To<float>(std::move(getter), [setter](float v) { setter(Mathf::Clamp01(v)); },
                            Mathf::Clamp01(end), duration, target);
}

// Rotation through a quaternion getter and setter, the end given as Euler degrees.
inline Tween Rotation(std::function<Quaternion()> getter, std::function<void(Quaternion)> setter, Vector3 euler,
                      float duration, RotateMode mode = RotateMode::Shortest, Object* target = nullptr) {
    switch (mode) {
        case RotateMode::Beyond360:
            return Tween::To<Vector3>([getter] { return getter().GetEulerAngles(); },
                                      [setter](Vector3 v) { setter(Quaternion::Euler(v)); }, euler, duration,
                                      target);
        case RotateMode::Additive: {
            // The getter runs once, at the start: that is where the added turns are counted from.
            auto start = std::make_shared<Quaternion>(Quaternion::Identity());
            return Tween::To<Vector3>(
                [getter, start] {
                    *start = getter();
                    return Vector3::Zero();
                },
                [setter, start](Vector3 v) { setter(*start * Quaternion::Euler(v)); }, euler, duration, target);
        }
        case RotateMode::Shortest:
            break;
    }
    struct Ends {
        Quaternion From = Quaternion::Identity();
        Quaternion To = Quaternion::Identity();
    };
    auto ends = std::make_shared<Ends>();
    ends->To = Quaternion::Euler(euler);
    return Tween::To<float>(
        [getter, ends] {
            ends->From = getter();
            return 0.0f;
        },
        [setter, ends](float t) { setter(Quaternion::SlerpUnclamped(ends->From, ends->To, t)); }, 1.0f, duration,
        target);
}

// See ShakeTweener.
inline Tween Shake(std::function<Vector3()> getter, std::function<void(Vector3)> setter, float duration,
                   Vector3 strength, int vibrato = 10, float randomness = 90.0f, bool fadeOut = true,
                   bool snapping = false, Object* target = nullptr) {
    if (!getter || !setter) return Tween();
    auto* shake = TweenManager::Create<ShakeTweener>();
    shake->Setup(std::move(getter), std::move(setter), duration, strength, vibrato, randomness, fadeOut);
    shake->SetSnapping(snapping);
    shake->SetTarget(target);
    return Tween(shake->GetId());
}

// See PathTweener.
inline Tween Path(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                  std::vector<Vector3> waypoints, float duration, int resolution = 10, Object* target = nullptr) {
    if (!getter || !setter) return Tween();
    auto* path = TweenManager::Create<PathTweener>();
    path->Setup(std::move(getter), std::move(setter), std::move(waypoints), duration, resolution);
    path->SetTarget(target);
    return Tween(path->GetId());
}

// ---- Bindings for any object with the usual accessors (graphics, sprites, images, sources) ----

template <class T>
concept HasColor = std::derived_from<T, Object> && requires(T& t, Color c) {
    { t.GetColor() } -> std::convertible_to<Color>;
    t.SetColor(c);
};
template <class T>
concept HasFillAmount = std::derived_from<T, Object> && requires(T& t, float f) {
    { t.GetFillAmount() } -> std::convertible_to<float>;
    t.SetFillAmount(f);
};
template <class T>
concept HasVolume = std::derived_from<T, Object> && requires(T& t, float f) {
    { t.GetVolume() } -> std::convertible_to<float>;
    t.SetVolume(f);
};

// The target pointer is only used while the target lives: the tween checks it before each write.
template <HasColor T>
Tween Fade(T* target, float endAlpha, float duration) {
    if (!target) return Tween();
    return Alpha([target] { return Color(target->GetColor()); }, [target](Color c) { target->SetColor(c); },
                 endAlpha, duration, target);
}
template <HasColor T>
Tween ColorTo(T* target, Color end, float duration) {
    if (!target) return Tween();
    return Tween::To<Color>([target] { return Color(target->GetColor()); },
                            [target](Color c) { target->SetColor(c); }, end, duration, target);
}
template <HasFillAmount T>
Tween FillAmount(T* target, float end, float duration) {
    if (!target) return Tween();
    return Unit([target] { return float(target->GetFillAmount()); },
                [target](float v) { target->SetFillAmount(v); }, end, duration, target);
}
template <HasVolume T>
Tween Volume(T* target, float end, float duration) {
    if (!target) return Tween();
    return Unit([target] { return float(target->GetVolume()); }, [target](float v) { target->SetVolume(v); },
                end, duration, target);
}

}  // namespace Engine::Tweens
