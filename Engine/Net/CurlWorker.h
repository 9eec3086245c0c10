#pragma once

// The one network thread: runs every transfer on a libcurl multi handle. Internal to Net.

#include "Engine/Net/HttpOperationState.h"

#include <memory>

namespace Engine::CurlWorker {

void GlobalInit();
// Starts the thread on first use.
void Enqueue(std::shared_ptr<HttpOperation::State> state);
// Makes the thread look at cancel requests now rather than at its next poll.
void Wake();
void Stop();

} // namespace Engine::CurlWorker
