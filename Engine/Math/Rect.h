/*
 * Represents a rectangle as one corner plus a size, deriving the far edges as x + width and y +
 * height. Edge setters therefore rewrite the size, while the position and centre setters move the
 * rectangle and leave its size alone. Contains and Overlaps compare edges, optionally on a
 * Normalized copy, so queries do not alter the stored values.
 */
#pragma once

#include "Engine/Math/Mathf.h"
#include "Engine/Math/Vector2.h"

namespace Engine {

// Axis-aligned 2D rectangle: position (x, y) is the minimum corner. Contains is half-open,
// [min, max), so rects tiling a plane claim each point once.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect Zero() { return {}; }
    // Does not sort its arguments: xmin 5 with xmax 2 gives a width of -3. Normalized orders the
    // edges before calling it.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float GetXMin() const { return x; }
    constexpr float GetYMin() const { return y; }
    constexpr float GetXMax() const { return x + width; }
    constexpr float GetYMax() const { return y + height; }
    // Moving one edge keeps the opposite edge in place.
    constexpr void SetXMin(float v) { const float xMax = GetXMax(); x = v; width = xMax - x; }
    // The far edge must be read before y changes, as it is computed from y. With y 2 and height 3,
    // moving the edge to 4 keeps yMax at 5 and leaves height 1.
    constexpr void SetYMin(float v) { const float yMax = GetYMax(); y = v; height = yMax - y; }
    constexpr void SetXMax(float v) { width = v - x; }
    constexpr void SetYMax(float v) { height = v - y; }

    constexpr Vector2 GetPosition() const { return {x, y}; }
    constexpr void SetPosition(Vector2 p) { x = p.x; y = p.y; }
    constexpr Vector2 GetSize() const { return {width, height}; }
    constexpr void SetSize(Vector2 s) { width = s.x; height = s.y; }
    constexpr Vector2 GetMin() const { return {GetXMin(), GetYMin()}; }
    constexpr Vector2 GetMax() const { return {GetXMax(), GetYMax()}; }
    constexpr Vector2 GetCenter() const { return {x + width / 2.0f, y + height / 2.0f}; }
    // Uses the current size, so set the size first when changing both.
    constexpr void SetCenter(Vector2 c) { x = c.x - width / 2.0f; y = c.y - height / 2.0f; }

    // A Vector3 converts to its x, y. With allowInverse, negative sizes count as flipped.
    constexpr bool Contains(Vector2 point, bool allowInverse = false) const {
        // Without allowInverse a negative size contains nothing, because its minimum lies beyond
        // its maximum. With it, x 5 and width -3 cover [2, 5).
        const Rect r = allowInverse ? Normalized() : *this;
        return point.x >= r.GetXMin() && point.x < r.GetXMax() && point.y >= r.GetYMin() &&
               point.y < r.GetYMax();
    }
    // Touching edges do not overlap.
    constexpr bool Overlaps(Rect other, bool allowInverse = false) const {
        const Rect a = allowInverse ? Normalized() : *this;
        const Rect b = allowInverse ? other.Normalized() : other;
        // A zero-size rectangle strictly inside another still overlaps it, although it contains no
        // point itself.
        return b.GetXMax() > a.GetXMin() && b.GetXMin() < a.GetXMax() && b.GetYMax() > a.GetYMin() &&
               b.GetYMin() < a.GetYMax();
    }

    // Exact field comparison, unlike the tolerant == of Vector2.
    friend constexpr bool operator==(Rect, Rect) = default;

private:
    constexpr Rect Normalized() const {
        return MinMaxRect(Mathf::Min(GetXMin(), GetXMax()), Mathf::Min(GetYMin(), GetYMax()),
                          Mathf::Max(GetXMin(), GetXMax()), Mathf::Max(GetYMin(), GetYMax()));
    }
};

}  // namespace Engine
