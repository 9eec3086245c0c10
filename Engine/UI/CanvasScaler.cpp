/*
 * Turns a screen size into a canvas scale factor, falling back to 1 when an input it divides by or
 * takes a logarithm of is not positive.
 */
#include "Engine/UI/CanvasScaler.h"

#include <cmath>

namespace Engine {

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    if (m_UiScaleMode == ScaleMode::ConstantPixelSize) return m_ScaleFactor > 0.0f ? m_ScaleFactor : 1.0f;
    if (screenSize.x <= 0.0f || screenSize.y <= 0.0f || m_ReferenceResolution.x <= 0.0f || m_ReferenceResolution.y <= 0.0f)
        return 1.0f;
    const float w = std::log2(screenSize.x / m_ReferenceResolution.x);
    const float h = std::log2(screenSize.y / m_ReferenceResolution.y);
    // Width ratio 0.5 and height ratio 1 give w = -1 and h = 0; a match of 0.5 yields 2^-0.5,
    // about 0.71.
    return std::exp2(w + (h - w) * m_MatchWidthOrHeight);
}

}  // namespace Engine
