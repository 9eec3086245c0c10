#include "Engine/Core/Random.h"

#include <algorithm>
#include <mutex>
#include <random>

#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {

// splitmix32 spreads a 32-bit seed over the 128-bit state; xoshiro must not start all zero,
// and splitmix never yields four zero words in a row.
std::uint32_t SplitMix32(std::uint32_t& x) {
    std::uint32_t z = (x += 0x9E3779B9u);
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::uint32_t EntropySeed() {
    std::random_device device;
    return device();
}

}  // namespace

RandomGenerator::RandomGenerator() { InitState(EntropySeed()); }
RandomGenerator::RandomGenerator(std::uint32_t seed) { InitState(seed); }

void RandomGenerator::InitState(std::uint32_t seed) {
    for (std::uint32_t& word : m_State) word = SplitMix32(seed);
}

std::uint32_t RandomGenerator::NextUInt() {
    std::uint32_t* s = m_State;
    const std::uint32_t result = Rotl(s[1] * 5u, 7) * 9u;
    const std::uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 11);
    return result;
}

int RandomGenerator::Range(int minIncl, int maxExcl) {
    if (maxExcl <= minIncl) return minIncl;
    // Lemire's multiply-and-reject: unbiased, and one draw in the common case.
    const std::uint32_t range = static_cast<std::uint32_t>(std::int64_t(maxExcl) - std::int64_t(minIncl));
    std::uint64_t m = std::uint64_t(NextUInt()) * range;
    std::uint32_t low = static_cast<std::uint32_t>(m);
    if (low < range) {
        const std::uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = std::uint64_t(NextUInt()) * range;
            low = static_cast<std::uint32_t>(m);
        }
    }
    return static_cast<int>(std::int64_t(minIncl) + std::int64_t(m >> 32));
}

float RandomGenerator::Value() {
    // 24 bits fill a float mantissa exactly; dividing by 2^24-1 makes 1 reachable.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float RandomGenerator::Range(float minIncl, float maxIncl) {
    const float v = minIncl + (maxIncl - minIncl) * Value();
    return std::clamp(v, std::min(minIncl, maxIncl), std::max(minIncl, maxIncl));
}

namespace {

struct Shared {
    std::mutex lock;
    RandomGenerator generator;
    RandomGenerator seeds;
};

constexpr std::uint32_t c_SeedStream = 0x9E3779B9u;

// Never destroyed: pool jobs may still draw while static destructors run at exit.
Shared& SharedGenerator() {
    static Shared* shared = new Shared;
    return *shared;
}

// Seeded, not from entropy as at start: whatever ran before, the draws that follow are the same.
const StateReset c_Reset{ResetStage::Core, [] { Random::InitState(0); }};

}  // namespace

void Random::InitState(std::uint32_t seed) {
    Shared& s = SharedGenerator();
    std::lock_guard guard(s.lock);
    s.generator.InitState(seed);
    s.seeds.InitState(seed ^ c_SeedStream);
}

void Random::Randomize() {
    Shared& s = SharedGenerator();
    std::lock_guard guard(s.lock);
    s.generator.InitState(EntropySeed());
    s.seeds.InitState(EntropySeed());
}

int Random::Range(int minIncl, int maxExcl) {
    Shared& s = SharedGenerator();
    std::lock_guard guard(s.lock);
    return s.generator.Range(minIncl, maxExcl);
}

float Random::Range(float minIncl, float maxIncl) {
    Shared& s = SharedGenerator();
    std::lock_guard guard(s.lock);
    return s.generator.Range(minIncl, maxIncl);
}

float Random::Value() {
    Shared& s = SharedGenerator();
    std::lock_guard guard(s.lock);
    return s.generator.Value();
}

std::uint32_t Random::NextSeed() {
    Shared& s = SharedGenerator();
    std::lock_guard guard(s.lock);
    return s.seeds.NextUInt();
}

}  // namespace Engine
