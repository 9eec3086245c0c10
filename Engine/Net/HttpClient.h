#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

// How a request ended. Anything but Success is a failure: an HTTP status of 400 or above is
// HttpError, never Success.
enum class HttpResult {
    Success,
    Cancelled,
    InvalidUrl,   // not parseable, or a scheme other than http/https (https only when asked)
    HttpError,    // the server answered with a status >= 400
    NetworkError, // resolve, connect, TLS or transfer failure
    Timeout,
    TooLarge,     // the body exceeded MaxResponseBytes
    FileError,    // the response file could not be written
};

const char* ToString(HttpResult result);

struct HttpRequest {
    std::string Url{};
    std::string Method = "GET";
    std::vector<std::string> Headers{}; // "Name: value"
    std::string Body{};

    // When set, the body is streamed into this file instead of memory; whatever was at the name
    // is removed first and the file created anew (never written through a link). On failure the
    // partly written file is left for the caller to remove.
    std::string ResponseFile{};

    std::int64_t MaxResponseBytes = 256LL * 1024 * 1024;
    std::chrono::milliseconds ConnectTimeout{15000};
    std::chrono::milliseconds Timeout{0};     // whole transfer; 0 = none
    std::chrono::seconds StallTimeout{30};    // no byte for this long ends the transfer
    int MaxRedirects = 5;
    bool HttpsOnly = false;                   // refuse plain http, also on redirects
};

struct HttpResponse {
    HttpResult Result = HttpResult::NetworkError;
    long StatusCode = 0;          // 0 when no answer was received
    std::string Body;             // empty when streamed to a file
    std::string Error;            // a readable reason for failures
    std::int64_t BytesReceived = 0;
};

// Progress of a body: bytes received so far and the total, -1 when the server did not say.
using HttpProgressHandler = std::function<void(std::int64_t received, std::int64_t total)>;
using HttpCompletedHandler = std::function<void(const HttpResponse&)>;

// One request in flight. Owned jointly by the caller and the client; belongs to the frame loop.
class HttpOperation {
public:
    // Busy from Send until the completion handler has been called.
    bool IsBusy() const;

    // Ends the transfer. A Cancel made before the completion handler runs always yields exactly
    // one Cancelled completion (even when the bytes had all arrived); later progress is dropped.
    void Cancel();

    struct State;
    explicit HttpOperation(std::shared_ptr<State> state);

private:
    std::shared_ptr<State> m_State;
};

// HTTP(S) client on a worker thread. Progress and completion handlers run on the frame loop
// (through MainThread::Post), never on the worker; each Send completes exactly once.
class HttpClient {
public:
    static std::shared_ptr<HttpOperation> Send(HttpRequest request, HttpCompletedHandler completed,
                                               HttpProgressHandler progress = {});

    // Stops the worker, aborting every transfer; their completions are not delivered. Send after
    // Shutdown starts a new worker. Also run at process exit.
    static void Shutdown();

    // True for an absolute http or https URL (https only with httpsOnly) that libcurl can parse.
    static bool IsSupportedUrl(const std::string& url, bool httpsOnly);
};

} // namespace Engine
