#pragma once

#include <cstddef>

namespace Engine {

// When a reset runs relative to the others, in this order. Within a stage, resets run in the
// order they registered, which across files is unspecified: resets of one stage must not depend
// on each other.
enum class ResetStage {
    Threads,    // work in flight on other threads finishes or stops: it may touch anything below
    Scene,      // the live objects, destroyed without their hooks, and what drives them (tweens,
                // tasks)
    Game,       // the layers built on the engine, top down: the game,
    Framework,  //   the framework under it,
    Services,   //   the device services and SDKs under that,
    Modules,    // the engine's modules (render, UI, audio, platform, resources)
    Core,       // the frame loop's own tables, time, the log and the application's window, which
                // everything above may use (the renderer draws into the window: it goes first)
};

// Process-wide state going back to its first-start value. Each piece registers its reset beside
// its definition, as a constant of the .cpp that defines it:
//
//     const Engine::StateReset c_Reset{Engine::ResetStage::Modules, [] { S() = State{}; }};
//
// or, for state that exists once per template argument, as a function-local static beside it,
// which registers on first use. A static library drops an object file that nothing references,
// and its registration with it: exactly when that state is not in the program either.
// Registering is safe from any thread and during static initialisation.
class StateReset {
public:
    using Function = void (*)();
    StateReset(ResetStage stage, Function reset) noexcept;
    StateReset(const StateReset&) = delete;
    StateReset& operator=(const StateReset&) = delete;
};

// Runs every registered reset, stage by stage: the program as it was before its first test.
// Frame-loop thread, outside a frame. A reset registered while this runs (state first used by
// another reset) is fresh already and waits for the next call.
void ResetProcessState();

// How many resets are registered.
std::size_t RegisteredStateResets();

}  // namespace Engine
