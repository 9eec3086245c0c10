/*
 * Keeps a box as centre and half-size and derives its corners on demand, so moving it touches one
 * vector. The tests and the growing methods work on the minimum and maximum corners, and SetMinMax
 * turns corners back into the stored form. Nothing reorders or checks the extents, so callers must
 * keep them non-negative.
 */
#pragma once

#include "Engine/Math/Vector3.h"

namespace Engine {

// Axis-aligned box as centre and half-size (extents). Contains is closed: points on a face
// are inside.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    // Takes the full size, not the extents.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 GetCenter() const { return center; }
    constexpr void SetCenter(Vector3 c) { center = c; }
    constexpr Vector3 GetExtents() const { return extents; }
    constexpr void SetExtents(Vector3 e) { extents = e; }
    constexpr Vector3 GetSize() const { return extents * 2.0f; }
    constexpr void SetSize(Vector3 s) { extents = s * 0.5f; }
    constexpr Vector3 GetMin() const { return center - extents; }
    constexpr Vector3 GetMax() const { return center + extents; }
    // Corners (0, 0, 0) and (4, 2, 2) give extents and centre (2, 1, 1). They are not swapped: a
    // min above max on an axis gives a negative extent, and Contains is then false for every
    // point.
    constexpr void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    constexpr bool Contains(Vector3 point) const {
        const Vector3 min = GetMin();
        const Vector3 max = GetMax();
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y &&
               point.z >= min.z && point.z <= max.z;
    }
    // Touching boxes intersect.
    constexpr bool Intersects(const Bounds& other) const {
        // Boxes overlap exactly when their intervals overlap on all three axes; one separated axis
        // is enough to fail.
        const Vector3 a0 = GetMin(), a1 = GetMax(), b0 = other.GetMin(), b1 = other.GetMax();
        return a0.x <= b1.x && a1.x >= b0.x && a0.y <= b1.y && a1.y >= b0.y && a0.z <= b1.z &&
               a1.z >= b0.z;
    }
    // Only grows: the present box stays covered, so a box built up from points should start at the
    // first of them.
    constexpr void Encapsulate(Vector3 point) {
        SetMinMax(Vector3::Min(GetMin(), point), Vector3::Max(GetMax(), point));
    }
    constexpr void Encapsulate(const Bounds& other) {
        // Two opposite corners are enough, as the other six mix the same coordinates.
        Encapsulate(other.center - other.extents);
        Encapsulate(other.center + other.extents);
    }
    // Grows the size (not the extents) by amount on every axis.
    constexpr void Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }
    // Each side moves by half the amount: a size of 4 expanded by 2 becomes 6, its extent going
    // from 2 to 3. Negative amounts shrink the box.
    constexpr void Expand(Vector3 amount) { extents += amount * 0.5f; }
    constexpr Vector3 ClosestPoint(Vector3 point) const {
        // Clamps each axis to the box, so a point already inside comes back unchanged.
        return Vector3::Min(Vector3::Max(point, GetMin()), GetMax());
    }

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
};

}  // namespace Engine
