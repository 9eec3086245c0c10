#pragma once

#include <functional>

namespace Engine::NetDispatch {

// Hands an action from a network worker to the frame loop. The one place the network code meets
// the frame-loop queue.
void Post(std::function<void()> action);

// Runs the actions posted so far, in order (frame loop). Interim: until the engine's MainThread
// queue is in, the frame loop (or a test) calls this.
void Drain();

} // namespace Engine::NetDispatch
