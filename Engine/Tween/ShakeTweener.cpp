/*
 * Startup draws a fresh zigzag of offsets from the random stream, with zero at both ends, and
 * Evaluate interpolates between neighbouring offsets. Each write is the captured origin plus an
 * offset, not a change to the current value, so error does not build up from frame to frame.
 */
#include "Engine/Tween/ShakeTweener.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math/Mathf.h"
#include "Engine/Tween/TweenManager.h"

namespace Engine {

namespace {

// Of a 32-bit draw the top 24 bits remain, which a float holds exactly, so the result stays below
// 1.
float Random01() { return float(TweenManager::NextShakeRandom() >> 8) / float(1u << 24); }

}  // namespace

void ShakeTweener::Setup(Getter getter, Setter setter, float duration, Vector3 strength, int vibrato,
                         float randomness, bool fadeOut) {
    m_Getter = std::move(getter);
    m_Setter = std::move(setter);
    m_Duration = std::max(0.0f, duration);
    m_Strength = strength;
    m_Vibrato = std::max(1, vibrato);
    m_Randomness = Mathf::Clamp(randomness, 0.0f, 180.0f);
    m_FadeOut = fadeOut;
}

void ShakeTweener::Startup() {
    m_Origin = m_Getter();
    // Two segments at least, so a displaced point lies between the zero ends. Vibrato 10 over 0.5
    // s gives 5 segments, and fade-out scales the inner points by 0.8, 0.6, 0.4 and 0.2.
    const int segments = std::max(2, int(std::lround(float(m_Vibrato) * m_Duration)));
    m_Points.assign(std::size_t(segments) + 1, Vector3::Zero());
    float angle = Random01() * 360.0f;
    for (int i = 1; i < segments; ++i) {
        if (i > 1) angle += 180.0f + (Random01() * 2.0f - 1.0f) * m_Randomness;
        const float decay = m_FadeOut ? 1.0f - float(i) / float(segments) : 1.0f;
        const float radians = angle * Mathf::Deg2Rad;
        // Depth has no angle of its own: it alternates sides at a random share of its strength.
        const float depth = (i & 1 ? 1.0f : -1.0f) * Random01();
        m_Points[std::size_t(i)] = Vector3(m_Strength.x * std::cos(radians), m_Strength.y * std::sin(radians),
                                           m_Strength.z * depth) * decay;
    }
}

void ShakeTweener::Evaluate(float position, int loop, bool, bool) {
    if (TargetGone() || m_Points.size() < 2) return;
    float t = m_Duration > 0.0f ? position / m_Duration : 1.0f;
    if (m_LoopType == LoopType::Yoyo && (loop & 1)) t = 1.0f - t;
    // The clamp keeps the index inside m_Points when the ease overshoots.
    const float progress = Mathf::Clamp01(EvaluateEase(m_Ease, t));
    const int segments = int(m_Points.size()) - 1;
    const float f = progress * float(segments);
    // At progress 1, f equals segments; the cap selects the last pair with a fraction of 1, which
    // is the zero offset.
    const int i = std::min(int(f), segments - 1);
    const Vector3 offset = Vector3::LerpUnclamped(m_Points[std::size_t(i)], m_Points[std::size_t(i) + 1], f - float(i));
    Vector3 value = m_Origin + offset;
    if (m_Snapping) value = Vector3(std::round(value.x), std::round(value.y), std::round(value.z));
    m_Setter(value);
}

void ShakeTweener::ResetForPool() {
    TweenCore::ResetForPool();
    m_Ease = Ease::Linear;
    m_Getter = nullptr;
    m_Setter = nullptr;
    // Setup does not touch this flag, so a reused shake would otherwise keep it.
    m_Snapping = false;
    m_Points.clear();
}

}  // namespace Engine
