#pragma once

// The one network thread: runs every transfer on a libcurl multi handle. Internal to Net; only
// used once CurlLibrary::Get has loaded the library.

#include "Engine/Net/HttpOperationState.h"

#include <memory>

namespace Engine::CurlWorker {

// Starts the thread on first use.
void Enqueue(std::shared_ptr<HttpOperation::State> state);
// Makes the thread look at cancel requests now rather than at its next poll.
void Wake();
void Stop();

} // namespace Engine::CurlWorker
