/*
 * Starts HTTP requests and brings their progress and outcome back to the frame loop. Send creates
 * one State, shared by the returned operation, the worker and the posted actions. A request that
 * cannot start is completed with a failure through PostCompletion; the others go to CurlWorker.
 * Busy is read and cleared on the frame loop, while the progress figures cross threads under
 * ProgressMutex.
 */
#include "Engine/Net/HttpClient.h"

#include "Engine/Core/MainThread.h"

#include "Engine/Net/Backends/CurlLibrary.h"
#include "Engine/Net/Backends/CurlUrl.h"
#include "Engine/Net/Backends/CurlWorker.h"
#include "Engine/Net/HttpOperationState.h"

#include <algorithm>
#include <cctype>
#include <optional>

namespace Engine {

const char* ToString(HttpResult result)
{
    switch (result) {
    case HttpResult::Success: return "Success";
    case HttpResult::Cancelled: return "Cancelled";
    case HttpResult::InvalidUrl: return "InvalidUrl";
    case HttpResult::HttpError: return "HttpError";
    case HttpResult::NetworkError: return "NetworkError";
    case HttpResult::Timeout: return "Timeout";
    case HttpResult::TooLarge: return "TooLarge";
    case HttpResult::FileError: return "FileError";
    }
    return "Unknown";
}

HttpOperation::HttpOperation(std::shared_ptr<State> state) : m_State(std::move(state)) {}

bool HttpOperation::IsBusy() const { return m_State->Busy; }

void HttpOperation::Cancel()
{
    // exchange returns the old value, so only the first Cancel wakes the worker. Busy stays true
    // until the posted completion runs.
    if (!m_State->Busy || m_State->CancelRequested.exchange(true))
        return;
    CurlWorker::Wake();
}

void HttpOperation::State::ReportProgress(const std::shared_ptr<State>& state, std::int64_t received,
                                         std::int64_t total)
{
    {
        std::lock_guard lock(state->ProgressMutex);
        if (received == state->Received && total == state->Total)
            return;
        state->Received = received;
        state->Total = total;
        // An action already queued will read the figures just stored. Reports of 10, 20 and 30
        // bytes before the frame loop gets to it give one call, with 30.
        if (state->ProgressPending)
            return;
        state->ProgressPending = true;
    }
    MainThread::Post([state]() {
        std::int64_t receivedNow, totalNow;
        {
            std::lock_guard lock(state->ProgressMutex);
            // The flag is cleared and the figures copied under one lock, so a later report queues
            // a new action and the last figures are not lost. The handler then runs outside the
            // lock and cannot hold up the worker.
            state->ProgressPending = false;
            receivedNow = state->Received;
            totalNow = state->Total;
        }
        if (state->Busy && !state->CancelRequested && state->Progress)
            state->Progress(receivedNow, totalNow);
    });
}

void HttpOperation::State::PostCompletion(const std::shared_ptr<State>& state, HttpResponse response)
{
    MainThread::Post([state, response = std::move(response)]() mutable {
        // A second completion for the same request ends here, which keeps the handler to one call.
        if (!state->Busy)
            return;
        state->Busy = false;
        // Cancel wins over whatever the worker saw: the caller asked before hearing the outcome.
        if (state->CancelRequested) {
            response.Result = HttpResult::Cancelled;
            response.Error = "cancelled";
        }
        // Both handlers leave the state before the call, so what they captured is released even if
        // the operation is kept. A handler that captures its own operation would otherwise keep
        // itself alive.
        auto completed = std::move(state->Completed);
        state->Progress = nullptr;
        if (completed)
            completed(response);
    });
}

bool HttpClient::IsSupportedUrl(const std::string& url, bool httpsOnly)
{
    const std::optional<CurlUrl::Parts> parts = CurlUrl::Parse(url);
    if (!parts)
        return false;
    std::string lower = parts->Scheme;
    // Schemes are case-insensitive, so "HTTPS" must pass too. The unsigned char parameter matters
    // because tolower is undefined for negative values.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower == "https" || (!httpsOnly && lower == "http");
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request, HttpCompletedHandler completed,
                                                HttpProgressHandler progress)
{
    auto state = std::make_shared<HttpOperation::State>();
    state->Completed = std::move(completed);
    state->Progress = std::move(progress);
    std::string unavailable;
    const bool loaded = CurlLibrary::Get(&unavailable) != nullptr;
    // Has to come before the move below, which empties request; later code reads state->Request
    // instead.
    const bool supported = loaded && IsSupportedUrl(request.Url, request.HttpsOnly);
    state->Request = std::move(request);
    if (!loaded) {
        HttpResponse response;
        response.Result = HttpResult::NetworkError;
        response.Error = unavailable;
        HttpOperation::State::PostCompletion(state, std::move(response));
    } else if (!supported) {
        HttpResponse response;
        response.Result = HttpResult::InvalidUrl;
        response.Error = state->Request.HttpsOnly ? "not an absolute https URL"
                                                  : "not an absolute http or https URL";
        HttpOperation::State::PostCompletion(state, std::move(response));
    } else {
        CurlWorker::Enqueue(state);
    }
    return std::make_shared<HttpOperation>(state);
}

void HttpClient::Shutdown() { CurlWorker::Stop(); }

} // namespace Engine
