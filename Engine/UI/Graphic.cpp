/*
 * Caches a graphic's mesh and rebuilds it on demand, and answers hit tests against its rectangle.
 * Changes only mark the mesh dirty; the next GetMesh populates it and then runs the enabled
 * effects over it.
 */
#include "Engine/UI/Graphic.h"

#include <cmath>

#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/ScreenPoint.h"

namespace Engine {

void Graphic::SetColor(Color color) {
    // Setting the same colour again, as per-frame code may do, costs no rebuild.
    if (color.r == m_Color.r && color.g == m_Color.g && color.b == m_Color.b && color.a == m_Color.a) return;
    m_Color = color;
    m_Dirty = true;
}

void Graphic::OnPopulateMesh(VertexHelper& vh) {
    const Rect r = GetRectTransform()->GetRect();
    vh.AddQuad(r.GetMin(), r.GetMax(), {0.0f, 0.0f}, {1.0f, 1.0f}, VertexColor());
}

const VertexHelper& Graphic::GetMesh() {
    const Rect rect = GetRectTransform()->GetRect();
    if (!m_Dirty && rect == m_BuiltRect && !IsMeshStale()) return m_Mesh;
    // Cleared before building, so a change marked during population or by an effect causes another
    // rebuild at the next request.
    m_Dirty = false;
    m_BuiltRect = rect;
    m_Mesh.Clear();
    OnPopulateMesh(m_Mesh);
    GameObject* go = GetGameObject();
    for (int i = 0; i < go->GetComponentCount(); ++i)
        if (auto* effect = dynamic_cast<BaseMeshEffect*>(go->GetComponentAt(i)); effect && effect->IsActiveAndEnabled())
            effect->ModifyMesh(m_Mesh);
    ++m_RebuildCount;
    return m_Mesh;
}

// A point that cannot be converted to local space is a miss.
bool Graphic::HitTest(Vector2 screenPoint, const Camera* eventCamera) const {
    Vector2 local;
    if (!ScreenPoint::ToLocalPoint(*GetRectTransform(), screenPoint, eventCamera, local)) return false;
    const Rect r = GetRectTransform()->GetRect();
    // Closed on every edge: a press on the last pixel row of a full-screen graphic counts.
    return local.x >= r.GetXMin() && local.x <= r.GetXMax() && local.y >= r.GetYMin() && local.y <= r.GetYMax();
}

// A disabled canvas is passed over and the search goes on to its ancestors.
Canvas* Graphic::GetCanvas() const {
    for (Transform* t = GetTransform(); t; t = t->GetParent())
        if (RectTransform* rt = RectTransform::Find(t->GetGameObject()))
            if (Canvas* c = rt->GetCanvas(); c && c->IsActiveAndEnabled()) return c;
    return nullptr;
}

// Does nothing when the object has no graphic.
void BaseMeshEffect::MarkGraphic() {
    if (Graphic* g = GetComponent<Graphic>()) g->SetVerticesDirty();
}

}  // namespace Engine
