#pragma once

#include <array>
#include <optional>

#include "Engine/Math/Vector2.h"
#include "Engine/Math/Vector3.h"
#include "Engine/Math/Vector4.h"

namespace Engine {
class Canvas;
class RectTransform;
}  // namespace Engine

namespace Vunel::BaseLib::Framework {

// Resets of UI rectangles and their size on screen (the game calls none of them). Every form
// does nothing for a null rectangle.
class RectTransformEx {
public:
    // Fills its parent: no offset, rotation or scale, pivot centred, anchors (0, 0) to (1, 1).
    static void Reset(Engine::RectTransform* rect);
    // A centred box of the given size; nothing unless both are above 0.
    static void Reset(Engine::RectTransform* rect, float width, float height);
    static void Reset(Engine::RectTransform* rect, Engine::Vector2 anchorMin, Engine::Vector2 anchorMax);
    // Insets from the parent's edges, in the order left, right, bottom, top.
    static void Reset(Engine::RectTransform* rect, Engine::Vector4 insets);

    // The rectangle's corners (bottom-left, top-left, top-right, bottom-right), as screen points
    // for a camera canvas with a camera, and pixelSize the width and height they span. Without a
    // canvas, the first canvas below the rectangle's root is used. Nothing (and pixelSize at the
    // lowest float on both axes) for a world-space canvas or when there is no canvas.
    static std::optional<std::array<Engine::Vector3, 4>> GetPixelSize(Engine::RectTransform* rect,
                                                                      Engine::Canvas* canvas,
                                                                      Engine::Vector2& pixelSize);
};

}  // namespace Vunel::BaseLib::Framework
