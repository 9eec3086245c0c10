#pragma once

#include <functional>
#include <vector>

#include "Engine/Math/Vector3.h"
#include "Engine/Tween/TweenCore.h"

namespace Engine {

// Shakes a vector (a position or a scale) around the value it had at the start and returns it
// there exactly at the end. The shake visits vibrato x duration points: each points roughly the
// opposite way from the last, turned by up to `randomness` degrees, at `strength` per axis,
// shrinking towards the end with fade-out. The ease runs over the whole shake (Linear unless
// set). Directions come from the library's own seedable stream (TweenManager::SeedShakes).
class ShakeTweener final : public TweenCore {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    ShakeTweener() { m_Ease = Ease::Linear; }

    void Setup(Getter getter, Setter setter, float duration, Vector3 strength, int vibrato,
               float randomness, bool fadeOut);
    // Rounds every written component to a whole number (pixel-aligned UI shakes).
    void SetSnapping(bool snapping) { m_Snapping = snapping; }

protected:
    void Startup() override;
    void Evaluate(float position, int loop, bool loopStart, bool callbacks) override;
    float ChangeMagnitude() const override { return m_Strength.Magnitude(); }
    void ResetForPool() override;

private:
    Getter m_Getter;
    Setter m_Setter;
    Vector3 m_Origin;
    Vector3 m_Strength;
    int m_Vibrato = 10;
    float m_Randomness = 90.0f;
    bool m_FadeOut = true;
    bool m_Snapping = false;
    std::vector<Vector3> m_Points;  // offsets from the origin; first and last are zero
};

}  // namespace Engine
