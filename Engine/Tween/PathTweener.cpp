/*
 * Startup samples the curve into a table of running lengths, and PointAt searches that table to
 * turn a share of the distance back into a segment and a local parameter for Segment. Evaluate
 * eases the time and passes the result to PointAt. Setup has to come before Startup, and until
 * Startup has run PointAt returns zero.
 */
#include "Engine/Tween/PathTweener.h"

#include <algorithm>

#include "Engine/Math/Mathf.h"

namespace Engine {

void PathTweener::Setup(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration,
                        int resolution) {
    m_Getter = std::move(getter);
    m_Setter = std::move(setter);
    m_Waypoints = std::move(waypoints);
    m_Duration = std::max(0.0f, duration);
    // At least one sample per segment, because the value is a divisor in Startup and PointAt.
    m_Resolution = std::max(1, resolution);
}

void PathTweener::Startup() {
    m_Points.clear();
    m_Points.push_back(m_Getter());
    m_Points.insert(m_Points.end(), m_Waypoints.begin(), m_Waypoints.end());
    const int segments = int(m_Points.size()) - 1;
    // The leading zero lets entry j - 1 hold the length before entry j. Two waypoints at
    // resolution 10 give 2 segments and 21 entries.
    m_Lengths.assign(1, 0.0f);
    float total = 0.0f;
    for (int s = 0; s < segments; ++s) {
        Vector3 previous = m_Points[std::size_t(s)];
        for (int k = 1; k <= m_Resolution; ++k) {
            const Vector3 p = Segment(s, float(k) / float(m_Resolution));
            total += Vector3::Distance(previous, p);
            m_Lengths.push_back(total);
            previous = p;
        }
    }
    m_TotalLength = total;
}

// Uniform Catmull-Rom through points s and s + 1; the end points stand in for the missing
// neighbours, so the curve starts and ends exactly on the first and last point.
Vector3 PathTweener::Segment(int s, float u) const {
    const int last = int(m_Points.size()) - 1;
    const Vector3& p0 = m_Points[std::size_t(std::max(s - 1, 0))];
    const Vector3& p1 = m_Points[std::size_t(s)];
    const Vector3& p2 = m_Points[std::size_t(std::min(s + 1, last))];
    const Vector3& p3 = m_Points[std::size_t(std::min(s + 2, last))];
    const float u2 = u * u;
    const float u3 = u2 * u;
    return (p1 * 2.0f + (p2 - p0) * u + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * u2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * u3) * 0.5f;
}

Vector3 PathTweener::PointAt(float share) const {
    if (m_Points.empty()) return Vector3::Zero();
    if (m_Points.size() == 1 || m_TotalLength <= 0.0f) return m_Points.back();
    // The clamp holds an overshooting ease at the ends of the path.
    const float distance = Mathf::Clamp01(share) * m_TotalLength;
    // Skipping entry 0 keeps j at 1 or more, so j - 1 is valid even at distance 0.
    auto it = std::lower_bound(m_Lengths.begin() + 1, m_Lengths.end(), distance);
    if (it == m_Lengths.end()) return m_Points.back();
    const std::size_t j = std::size_t(it - m_Lengths.begin());
    const float before = m_Lengths[j - 1];
    const float span = *it - before;
    const float fraction = span > 0.0f ? (distance - before) / span : 0.0f;
    // With resolution 10, j = 14 gives sample 13: segment 1, local step 3, so u is (3 + fraction)
    // / 10.
    const int sample = int(j - 1);
    const int segment = sample / m_Resolution;
    return Segment(segment, (float(sample % m_Resolution) + fraction) / float(m_Resolution));
}

void PathTweener::Evaluate(float position, int loop, bool, bool) {
    if (TargetGone()) return;
    float t = m_Duration > 0.0f ? position / m_Duration : 1.0f;
    // Odd loops mirror the time before easing, so the way back retraces the same eased curve.
    if (m_LoopType == LoopType::Yoyo && (loop & 1)) t = 1.0f - t;
    m_Setter(PointAt(EvaluateEase(m_Ease, t)));
}

void PathTweener::ResetForPool() {
    TweenCore::ResetForPool();
    m_Getter = nullptr;
    m_Setter = nullptr;
    m_Waypoints.clear();
    m_Points.clear();
    m_Lengths.clear();
    m_TotalLength = 0.0f;
}

}  // namespace Engine
