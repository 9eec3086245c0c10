#pragma once

#include "Engine/Math/Vector2.h"
#include "Engine/UI/UIBehaviour.h"

namespace Engine {

// Sets its root canvas's scale factor from the screen. ScaleWithScreenSize blends the width
// and height ratios to the reference resolution in log space by `matchWidthOrHeight` (0 width,
// 1 height), so a portrait 540 x 960 window shows a 1080 x 1920 canvas at scale 0.5.
class CanvasScaler final : public UIBehaviour {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode m_UiScaleMode = ScaleMode::ScaleWithScreenSize;
    Vector2 m_ReferenceResolution{1080.0f, 1920.0f};
    float m_MatchWidthOrHeight = 0.0f;
    float m_ScaleFactor = 1.0f;  // ConstantPixelSize

    // The factor for a covered area of `screenSize` pixels.
    float ComputeScaleFactor(Vector2 screenSize) const;
};

}  // namespace Engine
