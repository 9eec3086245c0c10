/*
 * Interpolates linearly between two ranges.
 */
#include "BaseLib/Common/SingleEx.h"

namespace Vunel::BaseLib::Common {

float SingleEx::GetMapping(float value, float min, float max, float mappingMin, float mappingMax, bool isReverse) {
    // Negating the whole test also sends NaN to 0, since comparisons with it are false.
    if (!(mappingMin < mappingMax && min < max && min <= value && value <= max)) return 0.0f;
    float t = (value - min) / (max - min);
    if (isReverse) t = 1.0f - t;
    return mappingMin + t * (mappingMax - mappingMin);
}

}  // namespace Vunel::BaseLib::Common
