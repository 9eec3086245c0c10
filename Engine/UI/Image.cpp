/*
 * Builds the meshes of sprite images and raw textures. An image turns its sprite's pixel rectangle
 * into texture coordinates, then emits one quad, a nine-part grid, a cropped quad or a fan of
 * triangles, depending on its type. The setters store a value and mark the mesh dirty, so several
 * changes before the next draw cost one rebuild. A raw image has no sprite and uses its own UV
 * rectangle.
 */
#include "Engine/UI/Image.h"

#include <algorithm>
#include <cmath>

#include "Engine/Math/Mathf.h"

namespace Engine {

namespace {

// Canvas units per sprite pixel: a 100-pixel-per-unit sprite maps one pixel to one unit.
float UnitsPerPixel(const Sprite& s) { return s.GetPixelsPerUnit() > 0.0f ? 100.0f / s.GetPixelsPerUnit() : 1.0f; }

// Maps a point in `r` to the same relative place in `uv`. With r from 0 to 200 and uv.x 0.5,
// uv.width 0.25, x = 50 is a quarter of the way and gives 0.5625. A flat side maps to the start of
// `uv` instead of dividing by zero.
Vector2 MapUV(Vector2 p, Rect r, Rect uv) {
    const float tx = r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f;
    const float ty = r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f;
    return {uv.x + uv.width * tx, uv.y + uv.height * ty};
}

}  // namespace

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    m_Sprite = std::move(sprite);
    SetVerticesDirty();
}
void Image::SetType(Type type) { m_Type = type; SetVerticesDirty(); }
void Image::SetFillMethod(FillMethod method) { m_FillMethod = method; SetVerticesDirty(); }
void Image::SetFillOrigin(int origin) { m_FillOrigin = origin; SetVerticesDirty(); }
void Image::SetFillAmount(float amount) {
    // NaN and infinities become 0, so they never reach the geometry; a NaN would also defeat the
    // equality test below.
    const float a = std::isfinite(amount) ? Mathf::Clamp01(amount) : 0.0f;
    if (a == m_FillAmount) return;
    m_FillAmount = a;
    SetVerticesDirty();
}
void Image::SetFillClockwise(bool clockwise) { m_FillClockwise = clockwise; SetVerticesDirty(); }
void Image::SetPreserveAspect(bool on) { m_PreserveAspect = on; SetVerticesDirty(); }

// A sprite 64 pixels wide at 50 pixels per unit has 2 canvas units per pixel and so wants a width
// of 128.
Vector2 Image::GetPreferredSize() const {
    if (!m_Sprite) return {};
    return m_Sprite->GetRect().GetSize() * UnitsPerPixel(*m_Sprite);
}

void Image::SetNativeSize() {
    if (m_Sprite) GetRectTransform()->SetSizeDelta(GetPreferredSize());
}

void Image::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetRectTransform()->GetRect();
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    if (m_Sprite) {
        const Texture& t = *m_Sprite->GetTexture();
        const Rect s = m_Sprite->GetRect();
        const float w = static_cast<float>(t.GetWidth());
        const float h = static_cast<float>(t.GetHeight());
        // A 64-pixel-wide sprite at x = 128 in a 256-pixel texture covers u from 0.5 to 0.75.
        uv = Rect(s.x / w, s.y / h, s.width / w, s.height / h);
    }
    // A sliced image without a sprite or border has nothing to slice and is drawn as a simple
    // quad. Without a sprite, `uv` stays the full unit square.
    if (m_Type == Type::Sliced && m_Sprite && m_Sprite->GetBorder().SqrMagnitude() > 0.0f) Sliced(vh, r, uv);
    else if (m_Type == Type::Filled) Filled(vh, r, uv);
    else Simple(vh, r, uv);
}

void Image::Simple(VertexHelper& vh, Rect r, Rect uv) const {
    if (m_PreserveAspect && m_Sprite && m_Sprite->GetRect().height > 0.0f && r.height > 0.0f) {
        const float spriteAspect = m_Sprite->GetRect().width / m_Sprite->GetRect().height;
        const Vector2 pivot = GetRectTransform()->GetPivot();
        // The sprite is fitted inside the rectangle and the spare space split by the pivot. A
        // square sprite in a 200 x 100 rectangle becomes 100 wide, and a pivot x of 0.5 moves it
        // right by 50.
        if (spriteAspect > r.width / r.height) {
            const float h = r.width / spriteAspect;
            r.y += (r.height - h) * pivot.y;
            r.height = h;
        } else {
            const float w = r.height * spriteAspect;
            r.x += (r.width - w) * pivot.x;
            r.width = w;
        }
    }
    vh.AddQuad(r.GetMin(), r.GetMax(), uv.GetMin(), uv.GetMax(), VertexColor());
}

void Image::Sliced(VertexHelper& vh, Rect r, Rect uv) const {
    const Sprite& s = *m_Sprite;
    const Vector4 b = s.GetBorder();  // x left, y bottom, z right, w top; pixels
    const float k = UnitsPerPixel(s);
    float left = b.x * k, bottom = b.y * k, right = b.z * k, top = b.w * k;
    // Borders wider than the rectangle shrink in proportion, so the sides never cross.
    if (left + right > r.width && left + right > 0.0f) {
        // Borders of 30 and 30 in a width of 40 give f = 2/3, so each becomes 20 and they meet in
        // the middle.
        const float f = r.width / (left + right);
        left *= f;
        right *= f;
    }
    if (bottom + top > r.height && bottom + top > 0.0f) {
        const float f = r.height / (bottom + top);
        bottom *= f;
        top *= f;
    }
    const Rect px = s.GetRect();
    const float xs[4] = {r.GetXMin(), r.GetXMin() + left, r.GetXMax() - right, r.GetXMax()};
    const float ys[4] = {r.GetYMin(), r.GetYMin() + bottom, r.GetYMax() - top, r.GetYMax()};
    // The texture cuts use the original pixel borders, not the shrunk ones, so a squeezed corner
    // still shows its whole artwork.
    const float us[4] = {uv.GetXMin(), uv.GetXMin() + uv.width * (b.x / px.width), uv.GetXMax() - uv.width * (b.z / px.width), uv.GetXMax()};
    const float vs[4] = {uv.GetYMin(), uv.GetYMin() + uv.height * (b.y / px.height), uv.GetYMax() - uv.height * (b.w / px.height), uv.GetYMax()};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x) {
            // Strips without area are skipped: a zero border, or the middle once the borders have
            // used up the rectangle.
            if (xs[x + 1] <= xs[x] || ys[y + 1] <= ys[y]) continue;
            vh.AddQuad({xs[x], ys[y]}, {xs[x + 1], ys[y + 1]}, {us[x], vs[y]}, {us[x + 1], vs[y + 1]}, VertexColor());
        }
}

void Image::Filled(VertexHelper& vh, Rect r, Rect uv) const {
    // An empty fill adds no geometry at all.
    if (m_FillAmount <= 0.0f) return;
    if (m_FillMethod == FillMethod::Radial360) {
        Radial(vh, r, uv);
        return;
    }
    Rect part = r;
    if (m_FillMethod == FillMethod::Horizontal) {
        part.width = r.width * m_FillAmount;
        // Origin 1 fills from the right, or from the top in the vertical case below; other values
        // fill from the left or bottom.
        if (m_FillOrigin == 1) part.x = r.GetXMax() - part.width;
    } else {
        part.height = r.height * m_FillAmount;
        if (m_FillOrigin == 1) part.y = r.GetYMax() - part.height;
    }
    // The UVs are cut along with the quad, so a partial fill reveals part of the picture rather
    // than squashing it.
    vh.AddQuad(part.GetMin(), part.GetMax(), MapUV(part.GetMin(), r, uv), MapUV(part.GetMax(), r, uv), VertexColor());
}

// Draws the fill as a fan around the centre whose outer points lie on the rectangle's edge, not on
// a circle.
void Image::Radial(VertexHelper& vh, Rect r, Rect uv) const {
    const Vector2 c = r.GetCenter();
    const float hw = r.width * 0.5f;
    const float hh = r.height * 0.5f;
    if (hw <= 0.0f || hh <= 0.0f) return;
    // The rectangle's edge in direction `a` (radians), seen from the centre.
    auto edge = [&](float a) {
        const float dx = std::cos(a), dy = std::sin(a);
        // The ray leaves through whichever side it reaches first, so the smaller distance wins. A
        // direction nearly parallel to a side gets a huge distance, which avoids dividing by zero.
        const float tx = std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f;
        const float ty = std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f;
        const float t = std::min(tx, ty);
        return Vector2(c.x + dx * t, c.y + dy * t);
    };
    constexpr float kPi = 3.14159265358979f;
    const float starts[4] = {-kPi / 2, 0.0f, kPi / 2, kPi};  // bottom, right, top, left
    const float start = starts[std::clamp(m_FillOrigin, 0, 3)];
    // Angles grow anticlockwise with y up, so a clockwise fill steps them downwards.
    const float dir = m_FillClockwise ? -1.0f : 1.0f;
    const float sweep = m_FillAmount * 2.0f * kPi;
    // Boundary points: the start, every corner inside the sweep, the end.
    float cuts[6];
    // Six slots suffice: the start, up to four corners and the end.
    int n = 0;
    cuts[n++] = 0.0f;
    const float cornerAngles[4] = {std::atan2(hh, hw), std::atan2(hh, -hw), std::atan2(-hh, -hw), std::atan2(-hh, hw)};
    float corners[4];
    int nc = 0;
    for (float ca : cornerAngles) {
        // Distances are wrapped into one turn from the start. For a square filled a quarter
        // anticlockwise from the bottom, the bottom right corner lies at 45 degrees, inside the
        // 90-degree sweep, and the top right at 135, outside it. The cuts are then 0, 45 and 90.
        float d = (ca - start) * dir;  // how far along the sweep the corner lies
        d = std::fmod(d, 2.0f * kPi);
        if (d < 0.0f) d += 2.0f * kPi;
        if (d > 0.0f && d < sweep) corners[nc++] = d;
    }
    // The corners are listed by absolute angle, so their distances from the start can be out of
    // order; unsorted, the fan would fold over itself.
    for (int i = 1; i < nc; ++i)  // at most four: an insertion sort
        for (int j = i; j > 0 && corners[j] < corners[j - 1]; --j) std::swap(corners[j], corners[j - 1]);
    for (int i = 0; i < nc; ++i) cuts[n++] = corners[i];
    cuts[n++] = sweep;
    const Color32 colour = VertexColor();
    // The helper may already hold vertices, so the triangle indices are offset by its current
    // count.
    const int centre = vh.GetCurrentVertCount();
    vh.AddVert({Vector3(c.x, c.y, 0.0f), colour, MapUV(c, r, uv)});
    for (int i = 0; i < n; ++i) {
        const Vector2 p = edge(start + dir * cuts[i]);
        vh.AddVert({Vector3(p.x, p.y, 0.0f), colour, MapUV(p, r, uv)});
        // Outer point i sits at index centre + i + 1, so each triangle joins the centre, the
        // previous point and this one. The corner points keep these straight edges on the
        // rectangle's outline instead of cutting across it.
        if (i > 0) vh.AddTriangle(centre, centre + i, centre + i + 1);
    }
}

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    m_Texture = std::move(texture);
    SetVerticesDirty();
}

void RawImage::SetUVRect(Rect uv) {
    m_UVRect = uv;
    SetVerticesDirty();
}

// The UV rectangle is passed on as set, without clamping to the 0 to 1 range.
void RawImage::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetRectTransform()->GetRect();
    vh.AddQuad(r.GetMin(), r.GetMax(), m_UVRect.GetMin(), m_UVRect.GetMax(), VertexColor());
}

}  // namespace Engine
