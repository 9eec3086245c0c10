/*
 * Drives particle systems through the frame loop with fixed time steps and compares live counts,
 * particle values and drawn output with figures worked out by hand. MakeSystem builds a system
 * with a fixed seed and starts it by activating its object, and RunTo then steps frames up to an
 * absolute game time. Tests that need other settings stop the system, change it and play it again,
 * or use a rate of 0 and call Emit themselves. The last test goes on to the renderer and checks
 * triangle counts and pixels.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "Engine/Core/Time.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Particles/ParticleSystem.h"
#include "Engine/Particles/ParticleSystemRenderer.h"
#include "Engine/Render/Backends/NullBackend.h"
#include "Engine/Render/Backends/SoftwareBackend.h"
#include "Engine/Render/RenderFixture.h"
#include "Engine/Render/RenderPipeline.h"

namespace {

using Engine::ParticleBurst;
using Engine::ParticleSystem;

// 1/8 s steps are exact in binary, so ages reach lifetimes exactly and the counts are exact.
constexpr float kStep = 0.125f;

// RunTo takes an absolute time, not a duration, and does nothing if that time has been reached.
// Its tolerance of 0.001 is far below a step, so a small rounding error does not cost an extra
// frame.
class ParticleTest : public RenderTest::Fixture {
protected:
    // A still system (speed 0) that only emits from the bursts and the rate given.
    static ParticleSystem* MakeSystem(float rate, float lifetime, float duration, bool looping,
                                      std::vector<ParticleBurst> bursts = {}) {
        Engine::GameObject* go = Engine::GameObject::Create("fx");
        // Activation starts the system playing, so the object is kept inactive while the component
        // is added and set up. SetActive(true) at the end then starts it with the final values.
        go->SetActive(false);
        auto* ps = go->AddComponent<ParticleSystem>();
        ps->RateOverTime = rate;
        ps->StartLifetime = lifetime;
        ps->StartSpeed = 0.0f;
        ps->Duration = duration;
        ps->Looping = looping;
        ps->Bursts = std::move(bursts);
        ps->UseAutoRandomSeed = false;
        ps->RandomSeed = 7;
        go->SetActive(true);
        return ps;
    }
    // Steps the frame loop until the game time reaches t.
    static void RunTo(float t) {
        while (Engine::Time::GetTime() < t - 0.001f) Frame(kStep);
    }
};

// Counts at sample times. A particle emitted in the step ending at time b lives in (b, b + L):
// at time T the ones emitted in (T - L, T] are alive.
TEST_F(ParticleTest, CountsOverTimeFollowRateBurstsLifetimeAndLooping) {
    struct Case {
        const char* name;
        float rate, lifetime, duration;
        bool looping;
        std::vector<ParticleBurst> bursts;
        // Times have to rise within a case, because the clock only runs forward between samples.
        std::vector<std::pair<float, int>> samples;  // time, live particles
        bool playingAtEnd;
    };
    // At 8 per second a step of 0.125 s emits one particle. In the first row emission ends at 2.0,
    // so at 2.5 those emitted after 1.5 are left, which is 4. A burst appears in the step that
    // begins at its time: the one at 0.5 is missing from the sample at 0.5 and present at 0.625,
    // giving 30 + 10. At 0.875 the first 30 have reached their 0.75 s and 10 remain.
    const std::vector<Case> cases = {
        {"rate 8/s, life 1, once 2 s", 8, 1.0f, 2.0f, false, {},
         {{0.125f, 1}, {0.5f, 4}, {1.0f, 8}, {1.5f, 8}, {2.0f, 8}, {2.5f, 4}, {3.0f, 0}}, false},
        {"rate 8/s, life 0.25", 8, 0.25f, 5.0f, true, {}, {{0.5f, 2}, {1.5f, 2}}, true},
        {"rate 8/s, life 0.5", 8, 0.5f, 5.0f, true, {}, {{0.5f, 4}, {1.5f, 4}}, true},
        {"bursts 30 at 0, 10 at 0.5; life 0.75", 0, 0.75f, 1.0f, false, {{0.0f, 30}, {0.5f, 10}},
         {{0.125f, 30}, {0.5f, 30}, {0.625f, 40}, {0.875f, 10}, {1.375f, 0}}, false},
        {"burst 3 x 2 every 0.25", 0, 2.0f, 5.0f, false, {{0.0f, 3, 2, 0.25f}}, {{0.125f, 3}, {0.375f, 6}}, true},
        {"looping 0.5 s, burst 5 at 0, life 0.25", 0, 0.25f, 0.5f, true, {{0.0f, 5}},
         {{0.125f, 5}, {0.375f, 0}, {0.625f, 5}, {0.875f, 0}, {3.125f, 5}}, true},
        {"looping 1 s, rate 8", 8, 0.5f, 1.0f, true, {}, {{3.0f, 4}}, true},
        {"once 1 s, rate 8", 8, 0.5f, 1.0f, false, {}, {{1.0f, 4}, {1.5f, 0}}, false},
    };
    std::printf("%-40s %7s %6s\n", "case", "time", "count");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sample times count from zero, so the clock has to be back at the start before each
        // case.
        Engine::ResetProcessState();
        ParticleSystem* ps = MakeSystem(c.rate, c.lifetime, c.duration, c.looping, c.bursts);
        EXPECT_TRUE(ps->IsPlaying());
        for (auto [t, expected] : c.samples) {
            RunTo(t);
            std::printf("%-40s %7.3f %6d\n", c.name, Engine::Time::GetTime(), ps->GetParticleCount());
            EXPECT_EQ(ps->GetParticleCount(), expected) << "at t = " << t;
            // Strictly less: a particle whose age reaches its lifetime must be gone in that same
            // step, which the exact counts depend on.
            for (const Engine::Particle& p : ps->GetParticles()) EXPECT_LT(p.Age, p.Lifetime);
        }
        EXPECT_EQ(ps->IsPlaying(), c.playingAtEnd);
    }
}

TEST_F(ParticleTest, PlaysOnActivationStopsAndClearsOnDeactivation) {
    ParticleSystem* ps = MakeSystem(8, 1.0f, 5.0f, true);
    RunTo(0.5f);
    EXPECT_EQ(ps->GetParticleCount(), 4);

    ps->GetGameObject()->SetActive(false);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->GetParticleCount(), 0);
    // Time goes on while the object is inactive, but nothing may be emitted.
    RunTo(1.0f);
    EXPECT_EQ(ps->GetParticleCount(), 0);

    // Activated again: plays from the start of its duration.
    ps->GetGameObject()->SetActive(true);
    EXPECT_TRUE(ps->IsPlaying());
    EXPECT_EQ(ps->GetTime(), 0.0f);
    // Activated at 1.0, so 0.25 s have been played: two steps and two particles. Emission owed for
    // the inactive time would show as a higher count.
    RunTo(1.25f);
    EXPECT_EQ(ps->GetParticleCount(), 2);

    // Without PlayOnAwake activation does nothing until Play.
    ps->GetGameObject()->SetActive(false);
    // Changed while the object is inactive, because it is the next activation that has to respect
    // it.
    ps->PlayOnAwake = false;
    ps->GetGameObject()->SetActive(true);
    RunTo(1.5f);
    EXPECT_FALSE(ps->IsPlaying());
    EXPECT_EQ(ps->GetParticleCount(), 0);
    ps->Play();
    // Played from 1.5, so the four particles are emitted at 1.625, 1.75, 1.875 and 2.0.
    RunTo(2.0f);
    EXPECT_EQ(ps->GetParticleCount(), 4);

    // Stop ends emission at once and lets the particles out live their lifetime; Clear empties.
    ps->Stop();
    EXPECT_FALSE(ps->IsPlaying());
    RunTo(2.5f);
    EXPECT_EQ(ps->GetParticleCount(), 4);
    // With a lifetime of 1 s the first two particles end at 2.625 and 2.75. The other two last
    // until 2.875 and 3.0.
    RunTo(2.75f);
    EXPECT_EQ(ps->GetParticleCount(), 2);
    ps->Clear();
    EXPECT_EQ(ps->GetParticleCount(), 0);
}

TEST_F(ParticleTest, ASeedReplaysTheSameParticlesAndStartValuesStayInTheirRanges) {
    auto configure = [](ParticleSystem* ps) {
        ps->StartSpeed = {1.0f, 3.0f};
        ps->StartSize = {0.2f, 0.4f};
        ps->StartLifetime = {1.0f, 2.0f};
        ps->StartRotation = {-30.0f, 30.0f};
        ps->ShapeAngle = 180.0f;
        ps->ShapeRadius = 0.5f;
        ps->GravityModifier = 0.5f;
    };
    // Copies the particles, since the system goes on changing its own as later frames run.
    auto snapshot = [](const ParticleSystem* ps) {
        std::vector<Engine::Particle> out(ps->GetParticles().begin(), ps->GetParticles().end());
        return out;
    };
    ParticleSystem* a = MakeSystem(40, 1.0f, 5.0f, true);
    ParticleSystem* b = MakeSystem(40, 1.0f, 5.0f, true);
    for (ParticleSystem* ps : {a, b}) {
        // MakeSystem has already started both systems. Stopping and playing again makes them emit
        // from the start with the new ranges, before a frame has run.
        ps->Stop();
        configure(ps);
        ps->Play();
    }
    RunTo(0.5f);
    const std::vector<Engine::Particle> first = snapshot(a);
    // 40 per second for 0.5 s. The shortest lifetime is 1 s, so none has ended yet and both lists
    // are complete.
    ASSERT_EQ(first.size(), 20u);
    const std::vector<Engine::Particle> other = snapshot(b);
    for (std::size_t i = 0; i < first.size(); ++i) {
        EXPECT_EQ(first[i].Position, other[i].Position);
        EXPECT_EQ(first[i].Lifetime, other[i].Lifetime);
        EXPECT_GE(first[i].StartSize, 0.2f);
        EXPECT_LE(first[i].StartSize, 0.4f);
        EXPECT_GE(first[i].Lifetime, 1.0f);
        EXPECT_LE(first[i].Lifetime, 2.0f);
    }

    // Played again from a stopped, cleared state, it emits the same particles.
    a->Stop();
    // Particles live for up to 2 s, so without this the old ones would still be in the list and
    // the replay could not be compared index by index.
    a->Clear();
    a->Play();
    // The clock is not reset here, so the replay is timed from the present: the same 0.5 s as the
    // first run.
    const float start = Engine::Time::GetTime();
    RunTo(start + 0.5f);
    const std::vector<Engine::Particle> replay = snapshot(a);
    ASSERT_EQ(replay.size(), first.size());
    for (std::size_t i = 0; i < first.size(); ++i) EXPECT_EQ(replay[i].Position, first[i].Position);
}

TEST_F(ParticleTest, GravityAndSimulationSpace) {
    // A rate of 0 leaves the single particle from Emit as the only one, so index 0 below is known.
    ParticleSystem* world = MakeSystem(0, 10.0f, 5.0f, true);
    ParticleSystem* local = MakeSystem(0, 10.0f, 5.0f, true);
    for (ParticleSystem* ps : {world, local}) {
        ps->GravityModifier = 1.0f;
        ps->StartSpeed = 2.0f;
        ps->ShapeAngle = 0.0f;  // straight up
    }
    world->SimulationSpace = Engine::ParticleSimulationSpace::World;
    world->Emit(1);
    local->Emit(1);
    Frame(0.25f);
    // Up at 2 units/s, pulled down at 9.81: the velocity after 0.25 s.
    EXPECT_NEAR(world->GetParticles()[0].Velocity.y, 2.0f - 9.81f * 0.25f, 1e-4f);
    // The result is -0.4525, already downwards. The same value in both systems shows that the
    // simulation space does not alter gravity while the emitter is untouched.
    EXPECT_NEAR(local->GetParticles()[0].Velocity.y, 2.0f - 9.81f * 0.25f, 1e-4f);

    // Moving the emitter carries local particles with it; world particles stay.
    const Engine::Vector3 before = world->GetParticles()[0].Position;
    // No frame runs between the move and the checks, so a difference comes from the space in which
    // positions are kept. The local position is relative to the emitter and has to go through
    // TransformPoint to give the world x of 3.
    world->GetTransform()->SetPosition({3, 0, 0});
    local->GetTransform()->SetPosition({3, 0, 0});
    EXPECT_EQ(world->GetParticles()[0].Position, before);
    EXPECT_NEAR(local->GetTransform()->TransformPoint(local->GetParticles()[0].Position).x, 3.0f, 1e-5f);
}

TEST_F(ParticleTest, ThePoolIsAllocatedOnceAndCapsTheCount) {
    // 200 per second with a life of 0.5 s would keep 100 particles alive, more than the cap of 64
    // set below, so the cap is what limits the count.
    ParticleSystem* ps = MakeSystem(200, 0.5f, 1.0f, true);
    ps->Stop();
    ps->MaxParticles = 64;
    ps->Play();
    Frame(kStep);
    // Taken after the first frame. The 40 steps that follow cover 5 s, ten lifetimes, so the slots
    // are reused many times while the address must stay the same.
    const Engine::Particle* pool = ps->GetParticles().data();
    for (int i = 0; i < 40; ++i) {
        Frame(kStep);
        EXPECT_LE(ps->GetParticleCount(), 64);
        EXPECT_EQ(ps->GetParticles().data(), pool);  // no reallocation while churning
    }
    EXPECT_EQ(ps->GetParticleCount(), 64);
}

TEST_F(ParticleTest, ColourAndSizeFollowTheirLifetimeLines) {
    ParticleSystem* ps = MakeSystem(0, 1.0f, 5.0f, true);
    ps->StartColor = Engine::Color(1, 0.5f, 0.5f, 1);
    ps->StartSize = 2.0f;
    ps->ColorOverLifetimeEnabled = true;
    ps->ColorOverLifetimeStart = Engine::Color::White();
    ps->ColorOverLifetimeEnd = Engine::Color(1, 1, 1, 0);
    ps->SizeOverLifetimeEnabled = true;
    ps->SizeOverLifetimeStart = 1.0f;
    ps->SizeOverLifetimeEnd = 0.0f;
    ps->Emit(1);
    // A quarter of the 1 s lifetime. Alpha has gone from 1 to 0.75 and multiplies the start
    // colour, leaving its 0.5 channels alone; the size factor is also 0.75, and 2 times that is
    // 1.5.
    Frame(0.25f);
    const Engine::Particle& p = ps->GetParticles()[0];
    EXPECT_EQ(ps->ColorOf(p), Engine::Color(1, 0.5f, 0.5f, 0.75f));
    EXPECT_FLOAT_EQ(ps->SizeOf(p), 1.5f);
}

// Each particle is one quad in the draw list: coloured where it sits, counted as two triangles.
TEST_F(ParticleTest, TheRendererDrawsAQuadPerParticle) {
    auto null = std::make_unique<Engine::NullBackend>(100, 100);
    // The pipeline takes ownership of the backend, and this pointer is kept to read its counters.
    // It must not be used once another backend is set further down.
    Engine::NullBackend* backend = null.get();
    Engine::RenderPipeline::SetBackend(std::move(null));
    MakeMainCamera(5.0f);
    ParticleSystem* ps = MakeSystem(0, 10.0f, 5.0f, true, {{0.0f, 12}});
    ps->GetGameObject()->AddComponent<Engine::ParticleSystemRenderer>();
    Frame(kStep);
    EXPECT_EQ(ps->GetParticleCount(), 12);
    EXPECT_EQ(backend->GetTriangles(), 24);
    // The twelve quads have to go out together in one call, not one call each.
    EXPECT_EQ(backend->GetDrawCalls(), 1);

    // In the software renderer a red particle of size 2 at (2, 0) covers that spot only.
    Engine::RenderPipeline::SetBackend(Engine::CreateSoftwareBackend(100, 100));
    // Removes the twelve particles of the burst, so the red one is the only one in the picture.
    ps->Clear();
    ps->StartColor = Engine::Color::Red();
    ps->StartSize = 2.0f;
    ps->GetTransform()->SetPosition({2, 0, 0});
    ps->Emit(1);
    Engine::RenderPipeline::DrawFrame();
    auto image = Engine::RenderPipeline::GetBackend()->ReadPixels();
    // 10 units over 100 pixels: (2, 0) is pixel (70, 50).
    EXPECT_EQ(image->GetPixel(70, 50), Engine::Color32(255, 0, 0, 255));
    EXPECT_NE(image->GetPixel(30, 50), Engine::Color32(255, 0, 0, 255));
}

}  // namespace
