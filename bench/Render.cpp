// Collecting and drawing 300 sprites with the headless software renderer at 540 x 960, the
// window size of the game (budget: 8 ms per frame).
#include <benchmark/benchmark.h>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Random.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/Transform.h"
#include "Engine/Render/Backends/SoftwareBackend.h"
#include "Engine/Render/Camera.h"
#include "Engine/Render/RenderPipeline.h"
#include "Engine/Render/RenderRegistry.h"
#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Render/SpriteRenderer.h"
#include "Engine/Resources/Resources.h"

namespace {

using namespace Engine;

// A play field's worth: blocks of three kinds in five lanes, some rotated, some sliced frames.
void BuildScene(bool rotated) {
    // The library may call a benchmark several times while it settles the iteration count, so each
    // build starts from a reset. It has to precede the backend and the objects, which belong to
    // the new state.
    ResetProcessState();
    RenderPipeline::SetBackend(CreateSoftwareBackend(540, 960));
    Camera* camera = GameObject::Create("Main Camera")->AddComponent<Camera>();
    camera->GetGameObject()->SetTag("MainCamera");
    camera->GetTransform()->SetPosition({0, 0, -10});
    auto atlas = Resources::Load<SpriteAtlas>("art/placeholder");
    const char* kinds[] = {"arrow", "disc", "gem2"};
    // The fixed seed gives the same scene on every run of one variant. The two variants differ in
    // more than angle: rotation draws a third number per sprite, which shifts the positions of all
    // sprites after the first.
    Random::InitState(7);
    for (int i = 0; i < 300; ++i) {
        SpriteRenderer* r = GameObject::Create("Block")->AddComponent<SpriteRenderer>();
        const float x = Random::Range(-2.5f, 2.5f);
        const float y = Random::Range(-4.5f, 4.5f);
        r->GetTransform()->SetPosition({x, y, 0});
        r->GetTransform()->SetLocalScale({0.94f, 0.94f, 1});
        if (rotated) r->GetTransform()->SetEulerAngles({0, 0, Random::Range(0.0f, 360.0f)});
        // Twelve of the 300 (0, 25, up to 275) become stretched frames, sorted at -1 behind the
        // rest.
        if (i % 25 == 0) {
            r->SetSprite(atlas->GetSprite("frame_0"));
            r->SetDrawMode(SpriteDrawMode::Sliced);
            r->SetSize({1.08f, 3.05f});
            r->SetSortingOrder(-1);
        } else {
            // One remainder picks both picture and order, so each order holds a single kind:
            // sprite 4 gives 1, a disc at order 1. The other 288 split into 96 of each kind.
            r->SetSprite(atlas->GetSprite(kinds[i % 3]));
            r->SetSortingOrder(i % 3);
        }
    }
}

void RenderSprites(benchmark::State& state) {
    // The scene is built outside the timed loop and stays still, so each pass draws the same
    // frame.
    BuildScene(state.range(0) != 0);
    for (auto _ : state) RenderPipeline::RenderFrame();
    // The counters describe the last frame drawn and are read before the reset below.
    state.counters["drawCalls"] = RenderPipeline::GetLastStats().drawCalls;
    state.counters["renderers"] = RenderPipeline::GetLastStats().renderers;
    ResetProcessState();
}

}  // namespace

BENCHMARK(RenderSprites)->ArgName("rotated")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
