// Frame-loop cost: an empty frame, and a frame with 1,000 active behaviours that each update.
// Budget: the 1,000-behaviour frame within 50 microseconds, and no heap allocation in a
// steady-state frame (counted by replacing the global operator new).

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "Engine/Core/Application.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/GameObject.h"

#include "AllocationCounter.h"
#include "Engine/Core/StateReset.h"

namespace {

class Spinner : public Engine::Behaviour {
public:
    void Update() override { m_Angle += 1.5f; }
    float m_Angle = 0.0f;
};

void RunFrames(benchmark::State& state, int behaviours) {
    Engine::ResetProcessState();
    for (int i = 0; i < behaviours; ++i) Engine::GameObject::Create("Spinner")->AddComponent<Spinner>();
    for (int i = 0; i < 3; ++i) Engine::Application::Frame(1.0f / 60.0f);  // Starts done, lists settled

    const std::size_t before = g_Allocations.load();
    for (auto _ : state) Engine::Application::Frame(1.0f / 60.0f);
    const std::size_t allocations = g_Allocations.load() - before;
    state.counters["allocs_per_frame"] =
        benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(state.iterations()));
    state.counters["behaviours"] = behaviours;
    Engine::ResetProcessState();
}

void BM_EmptyFrame(benchmark::State& state) { RunFrames(state, 0); }
void BM_Frame1000Updates(benchmark::State& state) { RunFrames(state, 1000); }

BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Frame1000Updates)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
