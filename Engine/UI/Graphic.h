#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Math/Rect.h"
#include "Engine/UI/UIBehaviour.h"
#include "Engine/UI/VertexHelper.h"

namespace Engine {

class Camera;
class Canvas;
class Texture;

// Something drawn on a canvas: a mesh in its RectTransform's local space, tinted by `color`.
// The mesh is rebuilt lazily (when drawn or asked for) after a change of the graphic, of its
// rectangle's size, or of its mesh effects; after OnPopulateMesh every enabled mesh effect on
// the object edits it, in component order. A raycast target receives pointer presses inside
// its rectangle, whatever its alpha (a transparent full-screen graphic catches presses).
class Graphic : public UIBehaviour {
public:
    Color GetColor() const { return m_Color; }
    void SetColor(Color color);
    bool GetRaycastTarget() const { return m_RaycastTarget; }
    void SetRaycastTarget(bool on) { m_RaycastTarget = on; }

    // The texture of sections that name none (null: vertex colour only).
    virtual const Texture* GetMainTexture() const { return nullptr; }
    // Size the content wants (layout groups that control child size use it); 0 when none.
    virtual Vector2 GetPreferredSize() const { return {}; }

    void SetVerticesDirty() { m_Dirty = true; }
    // The current mesh, rebuilt first if needed.
    const VertexHelper& GetMesh();
    // Mesh rebuilds so far (tests and effects that count them).
    int GetRebuildCount() const { return m_RebuildCount; }

    // Whether the screen point (pixels, y up) falls inside the rectangle, seen through
    // `eventCamera` (null: screen space is world space, as on an overlay canvas).
    bool HitTest(Vector2 screenPoint, const Camera* eventCamera) const;

    // The nearest enabled canvas at or above this object.
    Canvas* GetCanvas() const;

    void OnEnable() override { m_Dirty = true; }

protected:
    Graphic() { GetRectTransform()->Register(this); }
    // Default: one quad over the rectangle in the graphic's colour.
    virtual void OnPopulateMesh(VertexHelper& vh);
    // Whether the built mesh no longer fits something the graphic reads (a text's screen scale).
    virtual bool IsMeshStale() const { return false; }
    Color32 VertexColor() const { return m_Color; }

private:
    Color m_Color = Color::White();
    bool m_RaycastTarget = true;
    bool m_Dirty = true;
    Rect m_BuiltRect;
    VertexHelper m_Mesh;
    int m_RebuildCount = 0;
};

// A component beside a graphic that edits its mesh on every rebuild.
class BaseMeshEffect : public UIBehaviour {
public:
    virtual void ModifyMesh(VertexHelper& vh) = 0;

    void OnEnable() override { MarkGraphic(); }
    void OnDisable() override { MarkGraphic(); }
    // Call after changing the effect's settings.
    void MarkGraphic();
};

}  // namespace Engine
