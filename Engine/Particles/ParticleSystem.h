#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Random.h"
#include "Engine/Particles/ParticleTypes.h"

namespace Engine {

// A CPU particle system. While playing it emits particles over `Duration` seconds (again and
// again when `Looping`): `RateOverTime` per second plus the `Bursts`, each with start values
// drawn from the ranges, moving from the origin (within `ShapeRadius`) in a direction within
// `ShapeAngle` degrees of local +y. Particles age on scaled time (unscaled with
// `UseUnscaledTime`) and die at their lifetime; colour and size can follow a line from a start
// to an end multiplier over that lifetime. A ParticleSystemRenderer on the same object draws them.
//
// Life cycle: with `PlayOnAwake` it plays every time it becomes active and enabled; becoming
// inactive or disabled stops it and clears its particles. Stop ends emission at once (IsPlaying
// false) and lets the particles already out live on; a non-looping system stops by itself once
// its duration is over and its last particle has died.
//
// Particles live in a pool of `MaxParticles` preallocated when it plays, so a playing system
// allocates nothing per frame; emission beyond the pool is dropped. With `UseAutoRandomSeed`
// false every Play from a stopped state replays the same particles from `RandomSeed`.
class ParticleSystem final : public Behaviour {
public:
    // Main settings.
    float Duration = 5.0f;
    bool Looping = true;
    bool PlayOnAwake = true;
    bool UseUnscaledTime = false;
    ParticleRange StartLifetime = 5.0f;
    ParticleRange StartSpeed = 5.0f;
    ParticleRange StartSize = 1.0f;
    ParticleRange StartRotation = 0.0f;  // degrees
    ParticleRange AngularVelocity = 0.0f;  // degrees per second
    ParticleColorRange StartColor;
    float GravityModifier = 0.0f;  // times 9.81 world units/s^2, pulling towards world -y
    ParticleSimulationSpace SimulationSpace = ParticleSimulationSpace::Local;
    int MaxParticles = 1000;
    bool UseAutoRandomSeed = true;
    std::uint32_t RandomSeed = 0;
    // Emission and shape.
    float RateOverTime = 10.0f;
    std::vector<ParticleBurst> Bursts;
    float ShapeAngle = 25.0f;   // half-angle of the emission cone about local +y; 180 is every way
    float ShapeRadius = 0.0f;   // particles start anywhere within this disc about the origin
    // Over lifetime: linear from Start at birth to End at death, multiplying the start values.
    bool ColorOverLifetimeEnabled = false;
    Color ColorOverLifetimeStart = Color::White();
    Color ColorOverLifetimeEnd = Color::White();
    bool SizeOverLifetimeEnabled = false;
    float SizeOverLifetimeStart = 1.0f;
    float SizeOverLifetimeEnd = 1.0f;

    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

    // Starts emitting from the beginning of the duration; nothing when already playing.
    void Play();
    // Ends emission; the particles already emitted live on.
    void Stop();
    // Removes every particle at once (playing or not).
    void Clear();
    bool IsPlaying() const { return m_Playing; }
    // Playing and still inside the emission time (false after a non-looping duration ends).
    bool IsEmitting() const { return m_Playing && m_Emitting; }
    int GetParticleCount() const { return static_cast<int>(m_Live.size()); }
    // Seconds into the current cycle.
    float GetTime() const { return m_Time; }
    // Emits count particles now, playing or not.
    void Emit(int count);
    // Advances the simulation by seconds, as a frame would (the frame loop calls it from Update).
    void Simulate(float seconds);

    std::span<const Particle> GetParticles() const { return m_Live; }
    // Current colour and size of a live particle, the over-lifetime multipliers applied.
    Color ColorOf(const Particle& particle) const;
    float SizeOf(const Particle& particle) const;

private:
    void EnsurePool();
    void EmitSpan(float from, float to);
    void EmitOne();
    void AgeParticles(float seconds);

    RandomGenerator m_Random{Random::NextSeed()};  // reproducible under a seeded engine
    std::vector<Particle> m_Live;  // capacity MaxParticles once playing
    float m_Time = 0.0f;
    float m_RateAccumulator = 0.0f;
    bool m_Playing = false;
    bool m_Emitting = false;
};

}  // namespace Engine
