// Loading sprite atlases cold (nothing cached), as the first frame does: the UI atlas on its
// own, and the twelve atlases of the main scene one by one and as one batch. Budget: the whole
// scene's art well under 50 ms, so the first frame can come within 150 ms of start.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Engine/Render/SpriteAtlas.h"
#include "Engine/Resources/Resources.h"

namespace {

using namespace Engine;

const std::vector<std::string> kSceneAtlases = {
    "art/AdAtlas",       "art/AppIcon",       "art/BlockAtlas",    "art/BootAtlas",
    "art/DigitAtlas",    "art/EnvironmentAtals", "art/GiftBoxAtlas", "art/IceCreamAtlas",
    "art/ParticleAtlas", "art/RewardIceCreamAtlas", "art/ShareAtlas", "art/UIAtlas"};

void LoadUiAtlasCold(benchmark::State& state) {
    for (auto _ : state) {
        Resources::ClearCache();
        auto atlas = Resources::Load<SpriteAtlas>("art/UIAtlas");
        if (!atlas || atlas->GetSpriteCount() == 0) state.SkipWithError("no UIAtlas");
        benchmark::DoNotOptimize(atlas);
    }
}

void LoadSceneAtlasesOneByOne(benchmark::State& state) {
    for (auto _ : state) {
        Resources::ClearCache();
        std::vector<std::shared_ptr<SpriteAtlas>> held;
        for (const auto& path : kSceneAtlases) held.push_back(Resources::Load<SpriteAtlas>(path));
        benchmark::DoNotOptimize(held);
    }
}

void LoadSceneAtlasesAsOneBatch(benchmark::State& state) {
    for (auto _ : state) {
        Resources::ClearCache();
        auto held = Resources::LoadAtlases(kSceneAtlases);
        benchmark::DoNotOptimize(held);
    }
}

}  // namespace

BENCHMARK(LoadUiAtlasCold)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadSceneAtlasesOneByOne)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(LoadSceneAtlasesAsOneBatch)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
