// UI cost per frame: a canvas of 200 elements (20 panels under a vertical layout, each a
// horizontal layout of 9 images), laid out and raycast once. Budget: at most 0.2 ms a frame.

#include <benchmark/benchmark.h>

#include <string>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Render/RenderRegistry.h"
#include "Engine/UI/Canvas.h"
#include "Engine/UI/CanvasScaler.h"
#include "Engine/UI/EventSystem.h"
#include "Engine/UI/Image.h"
#include "Engine/UI/LayoutGroup.h"
#include "Engine/UI/UIModule.h"

namespace {

// Every element carries an Image, containers included, so lists and rows are drawn as well as the
// items in them.
Engine::GameObject* Element(const std::string& name, Engine::Transform* parent, Engine::Vector2 size) {
    Engine::GameObject* go = Engine::GameObject::Create(name, parent);
    go->AddComponent<Engine::Image>();
    Engine::RectTransform::Of(go)->SetSizeDelta(size);
    return go;
}

void BM_LayOutAndRaycast200(benchmark::State& state) {
    Engine::ResetProcessState();
    Engine::GameObject* root = Engine::GameObject::Create("Canvas");
    root->AddComponent<Engine::Canvas>();
    root->AddComponent<Engine::CanvasScaler>();
    Engine::GameObject* list = Element("List", root->GetTransform(), {1000, 1800});
    auto* column = list->AddComponent<Engine::VerticalLayoutGroup>();
    // Twenty rows of 80 with 19 gaps of 4 come to 1676, which fits the list's height of 1800.
    column->m_Spacing = 4;
    column->m_ChildControlWidth = true;
    column->m_ChildForceExpandWidth = true;
    // Starts at 2 for the canvas and the list. Each row then adds itself and its nine items,
    // giving 202, and taking the canvas off leaves 201.
    int elements = 2;
    for (int p = 0; p < 20; ++p) {
        Engine::GameObject* row = Element("Row" + std::to_string(p), list->GetTransform(), {1000, 80});
        auto* h = row->AddComponent<Engine::HorizontalLayoutGroup>();
        // Nine items of 90 with eight gaps of 6 take 858 of a 1000 wide row, and centring shares
        // out the remainder.
        h->m_Spacing = 6;
        h->m_ChildAlignment = Engine::TextAnchor::MiddleCenter;
        ++elements;
        for (int i = 0; i < 9; ++i, ++elements) Element("Item", row->GetTransform(), {90, 70});
    }
    elements -= 1;  // the canvas itself draws nothing
    float x = 0.0f;
    for (auto _ : state) {
        // Layout runs before the raycast, so that the hit test sees placed elements. Nothing in
        // the tree changes between passes, so after the first one this times updates of an
        // unchanged canvas.
        Engine::Canvas::ForceUpdateCanvases();
        // The step is taken before use, so the first offset is 7.3. After 69 steps it reaches
        // about 503.7, is used once more, and the next pass returns to 0. The same offset moves
        // both coordinates, so the point travels diagonally.
        x = x > 500.0f ? 0.0f : x + 7.3f;  // sweep across the rows
        Engine::RaycastResult hit = Engine::EventSystem::Raycast({20.0f + x, 100.0f + x});
        benchmark::DoNotOptimize(hit);
    }
    state.counters["elements"] = elements;
    Engine::ResetProcessState();
}
BENCHMARK(BM_LayOutAndRaycast200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
