#pragma once

namespace Engine {

// Tears down the scene without running hooks and empties every process-wide table of the
// core (per-frame lists, invocations, destroy queue, scene, scene and frame hooks, application
// state, time, tasks and posted actions), so each test starts from a fresh engine.
void ResetEngineForTests();

}  // namespace Engine
