// 10,000 running float tweens per frame: time per Tick and heap allocations per frame.
// Budget: at most 1 ms per frame and no allocation once the tweens run.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "Engine/Tween/Tween.h"

#include "AllocationCounter.h"
#include "Engine/Core/StateReset.h"

namespace {

using namespace Engine;

constexpr int TweenCount = 10000;
constexpr float Frame = 1.0f / 60.0f;

void RunFrames(benchmark::State& state) {
    // Warm up one frame so first starts (start-value capture) are not in the measurement.
    TweenManager::Tick(Frame, Frame);
    const long long before = g_Allocations.load();
    for (auto _ : state) TweenManager::Tick(Frame, Frame);
    const long long allocations = g_Allocations.load() - before;
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["alive"] = double(TweenManager::AliveCount());
    Engine::ResetProcessState();
}

void BM_FloatTweens(benchmark::State& state) {
    Engine::ResetProcessState();
    std::vector<float> values(TweenCount, 0.0f);
    for (int i = 0; i < TweenCount; ++i) {
        float* v = &values[std::size_t(i)];
        Tween::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f + float(i % 100) * 0.01f)
            .SetEase(Ease(i % 31))
            .SetLoops(-1, LoopType(i % 3))
            .SetUnscaledTime(i % 2 == 0);
    }
    RunFrames(state);
    benchmark::DoNotOptimize(values.data());
}
BENCHMARK(BM_FloatTweens)->Unit(benchmark::kMicrosecond);

// The same count nested in 1,000 looping sequences of ten, with a callback each.
void BM_SequencedFloatTweens(benchmark::State& state) {
    Engine::ResetProcessState();
    std::vector<float> values(TweenCount, 0.0f);
    int calls = 0;
    for (int s = 0; s < TweenCount / 10; ++s) {
        Sequence sequence = Sequence::Create().SetLoops(-1);
        for (int i = 0; i < 10; ++i) {
            float* v = &values[std::size_t(s * 10 + i)];
            Tween t = Tween::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.3f);
            if (i % 2) sequence.Join(t); else sequence.Append(t);
        }
        sequence.AppendCallback([&calls] { ++calls; });
    }
    RunFrames(state);
    benchmark::DoNotOptimize(calls);
}
BENCHMARK(BM_SequencedFloatTweens)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
