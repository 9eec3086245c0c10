#pragma once

#include "Engine/Math/Color.h"
#include "Engine/Math/Vector3.h"

namespace Engine {

// A start value drawn uniformly between Min and Max for each particle; equal ends give a constant.
struct ParticleRange {
    float Min = 0.0f;
    float Max = 0.0f;

    constexpr ParticleRange() = default;
    constexpr ParticleRange(float constant) : Min(constant), Max(constant) {}  // NOLINT: implicit by design
    constexpr ParticleRange(float min, float max) : Min(min), Max(max) {}
};

// A start colour drawn between two colours (one draw for all channels, so a particle is a blend
// of the two rather than a mix of random channels).
struct ParticleColorRange {
    Color Min = Color::White();
    Color Max = Color::White();

    constexpr ParticleColorRange() = default;
    constexpr ParticleColorRange(Color constant) : Min(constant), Max(constant) {}  // NOLINT: implicit by design
    constexpr ParticleColorRange(Color min, Color max) : Min(min), Max(max) {}
};

// Count particles emitted at Time seconds into each cycle of the system, then Cycles - 1 more
// times every Interval seconds.
struct ParticleBurst {
    float Time = 0.0f;
    int Count = 0;
    int Cycles = 1;
    float Interval = 0.01f;
};

// Local: particles move with the system's transform. World: once emitted they stay where they
// are in the world whatever the transform does.
enum class ParticleSimulationSpace { Local, World };

// One live particle. Positions and velocities are in the simulation space.
struct Particle {
    Vector3 Position;
    Vector3 Velocity;
    float Age = 0.0f;
    float Lifetime = 1.0f;
    float StartSize = 1.0f;
    float Rotation = 0.0f;         // degrees, counter-clockwise about z
    float AngularVelocity = 0.0f;  // degrees per second
    Color StartColor = Color::White();
};

}  // namespace Engine
