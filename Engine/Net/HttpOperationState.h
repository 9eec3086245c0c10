#pragma once

// Shared state of one request, between the frame loop and the network worker. Internal to Net.

#include "Engine/Net/HttpClient.h"

#include <atomic>
#include <mutex>

namespace Engine {

struct HttpOperation::State {
    HttpRequest Request;
    HttpCompletedHandler Completed;
    HttpProgressHandler Progress;

    bool Busy = true; // frame loop only
    std::atomic<bool> CancelRequested{false};

    std::mutex ProgressMutex;
    std::int64_t Received = 0;
    std::int64_t Total = -1;
    bool ProgressPending = false; // one queued progress action at most; it reads the latest figures

    // Worker side: records the figures and queues a progress action when none is queued.
    static void ReportProgress(const std::shared_ptr<State>& state, std::int64_t received,
                               std::int64_t total);
    // Worker side: hands the result to the frame loop.
    static void PostCompletion(const std::shared_ptr<State>& state, HttpResponse response);
};

} // namespace Engine
