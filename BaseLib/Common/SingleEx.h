#pragma once

namespace Vunel::BaseLib::Common {

// Single-precision angle conversion and range mapping.
class SingleEx {
public:
    static constexpr float c_PI = 3.1415927f;
    static constexpr float c_DegToRad = 0.017453292f;
    static constexpr float c_RadToDeg = 57.29578f;

    static float DegToRad(float f) { return f * c_DegToRad; }
    static float RadToDeg(float f) { return f * c_RadToDeg; }

    // Maps value from [min, max] onto [mappingMin, mappingMax] linearly (mirrored with isReverse).
    // 0 unless mappingMin < mappingMax, min < max and min <= value <= max.
    static float GetMapping(float value, float min, float max, float mappingMin, float mappingMax, bool isReverse);
};

}  // namespace Vunel::BaseLib::Common
