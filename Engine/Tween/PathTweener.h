#pragma once

#include <functional>
#include <vector>

#include "Engine/Math/Vector3.h"
#include "Engine/Tween/TweenCore.h"

namespace Engine {

// Moves a point along a Catmull-Rom curve that starts at the value the target has when the
// tween starts and passes through every waypoint. Progress is by distance along the curve, not
// by segment, so the speed stays even however the waypoints are spaced; `resolution` is the
// number of samples per segment used to measure it.
class PathTweener final : public TweenCore {
public:
    using Getter = std::function<Vector3()>;
    using Setter = std::function<void(Vector3)>;

    void Setup(Getter getter, Setter setter, std::vector<Vector3> waypoints, float duration, int resolution);

    float GetPathLength() const { return m_TotalLength; }
    // The point at a share of the path's length (0 start, 1 end); valid once started.
    Vector3 PointAt(float share) const;

protected:
    void Startup() override;
    void Evaluate(float position, int loop, bool loopStart, bool callbacks) override;
    float ChangeMagnitude() const override { return m_TotalLength; }
    void ResetForPool() override;

private:
    Vector3 Segment(int segment, float u) const;

    Getter m_Getter;
    Setter m_Setter;
    int m_Resolution = 10;
    std::vector<Vector3> m_Waypoints;
    std::vector<Vector3> m_Points;  // start, then the waypoints
    std::vector<float> m_Lengths;   // cumulative length at each sample
    float m_TotalLength = 0.0f;
};

}  // namespace Engine
