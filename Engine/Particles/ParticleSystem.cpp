/*
 * Advances a pool of particles by time steps and fills it from a rate, timed bursts or direct Emit
 * calls. Each step first ages, moves and removes the particles already out, then walks the
 * emission clock through the current cycle, handing each stretch to EmitSpan, which counts what is
 * due and passes it to Emit. Everything shares m_Live, whose size is held to MaxParticles. Play
 * prepares the pool, the seed and the clock, while Stop only halts emission, so Update keeps
 * stepping until the last particle has died.
 */
#include "Engine/Particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "Engine/Core/Time.h"
#include "Engine/Core/Transform.h"
#include "Engine/Math/Mathf.h"

namespace Engine {

namespace {

constexpr float kGravity = 9.81f;
// A shorter cycle would make a looping system spin through many cycles in one frame.
constexpr float kMinDuration = 0.05f;
// Bounds the catch-up after a very long step: at the shortest cycle of 0.05 s, 1000 cycles cover
// 50 s, and time left beyond the bound emits nothing.
constexpr int kMaxCyclesPerStep = 1000;

}  // namespace

void ParticleSystem::OnEnable() {
    if (PlayOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::Update() {
    // A stopped system still steps while particles are out, which also covers those from an Emit
    // without Play.
    if (!m_Playing && m_Live.empty()) return;
    Simulate(UseUnscaledTime ? Time::GetUnscaledDeltaTime() : Time::GetDeltaTime());
}

void ParticleSystem::Play() {
    if (m_Playing) return;
    EnsurePool();
    // Reseeding comes before any draw of the new run, so the same seed yields the same sequence.
    // Live particles from an earlier run are kept.
    if (!UseAutoRandomSeed) m_Random.InitState(RandomSeed);
    m_Time = 0.0f;
    m_RateAccumulator = 0.0f;
    m_Playing = true;
    m_Emitting = true;
}

void ParticleSystem::Stop() {
    m_Playing = false;
    m_Emitting = false;
}

void ParticleSystem::Clear() { m_Live.clear(); }

void ParticleSystem::Emit(int count) {
    EnsurePool();
    for (int i = 0; i < count; ++i) EmitOne();
}

void ParticleSystem::EnsurePool() {
    // A negative MaxParticles is raised to 0 before the cast, since it would otherwise become a
    // huge unsigned size.
    const auto capacity = static_cast<std::size_t>(std::max(0, MaxParticles));
    if (m_Live.capacity() < capacity) m_Live.reserve(capacity);
    // When MaxParticles was lowered, the particles at the end of the vector are dropped.
    if (m_Live.size() > capacity) m_Live.resize(capacity);
}

void ParticleSystem::Simulate(float seconds) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(seconds > 0.0f)) return;
    // Existing particles age first, so the ones emitted in this step start at age 0.
    AgeParticles(seconds);
    const float duration = std::max(Duration, kMinDuration);
    float remaining = seconds;
    // One pass per cycle touched. With Duration 1, m_Time 0.9 and a step of 0.3, a looping system
    // emits for 0.9 to 1.0, wraps, then emits for 0 to 0.2.
    for (int cycle = 0; m_Playing && m_Emitting && remaining > 0.0f && cycle < kMaxCyclesPerStep; ++cycle) {
        const float span = std::min(remaining, duration - m_Time);
        EmitSpan(m_Time, m_Time + span);
        m_Time += span;
        remaining -= span;
        if (m_Time < duration) break;
        if (Looping) {
            m_Time = 0.0f;
        } else {
            m_Time = duration;
            m_Emitting = false;
        }
    }
    // A finished one-shot counts as playing until its last particle is gone.
    if (m_Playing && !m_Emitting && m_Live.empty()) m_Playing = false;
}

// Emission inside [from, to) of the current cycle.
void ParticleSystem::EmitSpan(float from, float to) {
    // The fraction carries over between steps: at 10 per second and 0.016 s steps, 0.16 is added
    // each time, so the seventh step reaches 1.12, emits one and keeps 0.12.
    m_RateAccumulator += std::max(0.0f, RateOverTime) * (to - from);
    const auto due = static_cast<int>(std::floor(m_RateAccumulator));
    m_RateAccumulator -= static_cast<float>(due);
    int count = due;
    for (const ParticleBurst& burst : Bursts) {
        for (int c = 0; c < std::max(1, burst.Cycles); ++c) {
            const float at = burst.Time + static_cast<float>(c) * burst.Interval;
            // The half-open test fires a burst on a boundary once: a step ending at 0.5 leaves it
            // to the step starting at 0.5.
            if (at >= from && at < to) count += std::max(0, burst.Count);
        }
    }
    Emit(count);
}

void ParticleSystem::EmitOne() {
    if (m_Live.size() >= static_cast<std::size_t>(std::max(0, MaxParticles))) return;
    // A fixed order of draws, whatever the settings, keeps a seed's particles stable.
    Particle p;
    // The floor keeps Age / Lifetime free of a division by zero.
    p.Lifetime = std::max(m_Random.Range(StartLifetime.Min, StartLifetime.Max), 0.0001f);
    const float speed = m_Random.Range(StartSpeed.Min, StartSpeed.Max);
    p.StartSize = m_Random.Range(StartSize.Min, StartSize.Max);
    p.Rotation = m_Random.Range(StartRotation.Min, StartRotation.Max);
    p.AngularVelocity = m_Random.Range(AngularVelocity.Min, AngularVelocity.Max);
    p.StartColor = Color::Lerp(StartColor.Min, StartColor.Max, m_Random.Value());
    const float angle = m_Random.Range(-ShapeAngle, ShapeAngle) * Mathf::Deg2Rad;
    // The square root spreads starts evenly over the disc's area: a draw of 0.25 gives half the
    // radius, which encloses a quarter of the area.
    const float radius = ShapeRadius * std::sqrt(m_Random.Value());
    const float around = m_Random.Range(0.0f, 2.0f * Mathf::PI);
    const Vector3 offset(radius * std::cos(around), radius * std::sin(around), 0.0f);
    const Vector3 direction(-std::sin(angle), std::cos(angle), 0.0f);
    if (SimulationSpace == ParticleSimulationSpace::World) {
        const Transform* t = GetTransform();
        p.Position = t->TransformPoint(offset);
        p.Velocity = t->TransformDirection(direction) * speed;
    } else {
        p.Position = offset;
        p.Velocity = direction * speed;
    }
    m_Live.push_back(p);
}

void ParticleSystem::AgeParticles(float seconds) {
    Vector3 gravity(0.0f, -kGravity * GravityModifier, 0.0f);
    // Local velocities are stored in the transform's space, so world-down gravity has to be turned
    // into it before being added.
    if (SimulationSpace == ParticleSimulationSpace::Local && GravityModifier != 0.0f)
        gravity = GetTransform()->InverseTransformDirection(gravity);
    for (std::size_t i = 0; i < m_Live.size();) {
        Particle& p = m_Live[i];
        p.Age += seconds;
        if (p.Age >= p.Lifetime) {
            // Swap with the last: order changes, but deterministically.
            p = m_Live.back();
            m_Live.pop_back();
            // The index stays put because the particle moved into this slot has not been aged yet.
            continue;
        }
        // Velocity is updated before position, so the new speed already applies to this step's
        // move.
        p.Velocity = p.Velocity + gravity * seconds;
        p.Position = p.Position + p.Velocity * seconds;
        p.Rotation += p.AngularVelocity * seconds;
        ++i;
    }
}

Color ParticleSystem::ColorOf(const Particle& particle) const {
    if (!ColorOverLifetimeEnabled) return particle.StartColor;
    // Stays below 1 for a live particle, because AgeParticles removes it once Age reaches
    // Lifetime.
    const float t = particle.Age / particle.Lifetime;
    return particle.StartColor * Color::Lerp(ColorOverLifetimeStart, ColorOverLifetimeEnd, t);
}

float ParticleSystem::SizeOf(const Particle& particle) const {
    if (!SizeOverLifetimeEnabled) return particle.StartSize;
    const float t = particle.Age / particle.Lifetime;
    return particle.StartSize * Mathf::Lerp(SizeOverLifetimeStart, SizeOverLifetimeEnd, t);
}

}  // namespace Engine
