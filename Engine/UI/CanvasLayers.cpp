/*
 * Gathers the UI's graphics into layers and sorts them for drawing, bottom first. Each call walks
 * the hierarchy below every root canvas, putting active graphics into the layer that is current on
 * their path, then orders pointers to those layers. One static collector holds both lists, so a
 * result stays valid until the next call.
 */
#include "Engine/UI/CanvasLayers.h"

#include <algorithm>

#include "Engine/Core/Transform.h"
#include "Engine/Render/Camera.h"
#include "Engine/UI/Graphic.h"
#include "Engine/UI/UIState.h"

namespace Engine {

namespace {

struct Collector {
    std::vector<CanvasLayer> layers;  // storage kept between calls
    std::vector<const CanvasLayer*> sorted;
    std::size_t used = 0;

    // Returns an index, not a reference, because growing `layers` may move its elements. A reused
    // slot has its graphics cleared but keeps their capacity.
    std::size_t Open(Canvas* root, Canvas* canvas, int sortingOrder) {
        if (used == layers.size()) layers.emplace_back();
        CanvasLayer& l = layers[used];
        l.root = root;
        l.canvas = canvas;
        l.mode = root->GetRenderMode();
        l.camera = root->GetEventCamera();
        l.sortingOrder = sortingOrder;
        l.sequence = static_cast<int>(used);
        l.graphics.clear();
        return used++;
    }

    // `layer` is passed by value, so a nested canvas that overrides sorting redirects its own
    // subtree while its siblings stay in the outer layer. An inactive object ends the walk for its
    // whole subtree.
    void Visit(Transform* node, Canvas* root, std::size_t layer, bool isRoot) {
        GameObject* go = node->GetGameObject();
        if (!go->IsActiveInHierarchy()) return;
        const RectTransform* rt = RectTransform::Find(go);
        if (rt && !isRoot)
            if (Canvas* nested = rt->GetCanvas(); nested && nested->IsActiveAndEnabled() && nested->GetOverrideSorting())
                layer = Open(root, nested, nested->GetSortingOrder());
        if (Graphic* g = rt ? rt->GetGraphic() : nullptr; g && g->IsActiveAndEnabled()) layers[layer].graphics.push_back(g);
        for (int i = 0; i < node->GetChildCount(); ++i) Visit(node->GetChild(i), root, layer, false);
    }
};

Collector& C() {
    static Collector c;
    return c;
}

}  // namespace

const std::vector<const CanvasLayer*>& CollectCanvasLayers() {
    Collector& c = C();
    c.used = 0;
    for (Canvas* canvas : UIState::Get().canvases) {
        if (!canvas->IsRootCanvas()) continue;
        c.Visit(canvas->GetTransform(), canvas, c.Open(canvas, canvas, canvas->GetSortingOrder()), true);
    }
    c.sorted.clear();
    // Pointers are taken after all the visits, since opening a layer can reallocate the storage.
    for (std::size_t i = 0; i < c.used; ++i) c.sorted.push_back(&c.layers[i]);
    // Rank 1 draws above rank 0. A canvas without a camera counts as an overlay, which is why the
    // depth comparison below may dereference the camera.
    auto rank = [](const CanvasLayer* l) { return l->mode == RenderMode::ScreenSpaceOverlay || !l->camera ? 1 : 0; };
    std::stable_sort(c.sorted.begin(), c.sorted.end(), [&](const CanvasLayer* a, const CanvasLayer* b) {
        if (rank(a) != rank(b)) return rank(a) < rank(b);
        if (rank(a) == 0 && a->camera->GetDepth() != b->camera->GetDepth())
            return a->camera->GetDepth() < b->camera->GetDepth();
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->sequence < b->sequence;
    });
    return c.sorted;
}

}  // namespace Engine
