#pragma once

namespace Engine {

// Easing curves of the tween library. Each maps normalised time t in [0, 1] to progress with
// f(0) = 0 and f(1) = 1; Back and Elastic overshoot that range in between. The constants are the
// customary ones (Back overshoot 1.70158, Elastic period 0.3, Bounce 7.5625 / 2.75), so curves
// authored elsewhere look the same here.
enum class Ease : unsigned char {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// What a new tween uses until SetEase says otherwise.
inline constexpr Ease DefaultEase = Ease::OutQuad;

float EvaluateEase(Ease ease, float t);

}  // namespace Engine
