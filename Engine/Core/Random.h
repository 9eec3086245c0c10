#pragma once

#include <cstdint>

namespace Engine {

// A small fast generator (xoshiro128**) with its own bounded draws, so a seed gives the same
// sequence on every standard library. Not thread-safe: one instance per user (a class-private
// generator) or the shared one behind Random.
class RandomGenerator {
public:
    // Seeded from the operating system's entropy source.
    RandomGenerator();
    explicit RandomGenerator(std::uint32_t seed);

    void InitState(std::uint32_t seed);
    std::uint32_t NextUInt();
    // Uniform in [minIncl, maxExcl); minIncl when maxExcl <= minIncl.
    int Range(int minIncl, int maxExcl);
    // Uniform in [minIncl, maxIncl], both ends reachable; the arguments may come in either order.
    float Range(float minIncl, float maxIncl);
    // Uniform in [0, 1], both ends included.
    float Value();

private:
    std::uint32_t m_State[4];
};

// The engine's one shared generator. Unseeded (entropy) in play; InitState for tests and --seed.
// Safe from any thread (a lock), though draw order across threads is then not reproducible.
class Random {
public:
    static void InitState(std::uint32_t seed);
    // Reseeds from entropy, as at start-up.
    static void Randomize();
    static int Range(int minIncl, int maxExcl);
    static float Range(float minIncl, float maxIncl);
    static float Value();
    // A seed for a generator of its own (a particle system's): drawn from a second stream that
    // InitState and Randomize seed too, so a seeded run reproduces those generators as well
    // without shifting the draws of the shared one.
    static std::uint32_t NextSeed();
};

}  // namespace Engine
