// Net's one network thread: every HTTP transfer of HttpClient on one libcurl multi handle, woken
// for new requests and cancels. Limits: http and https only (https alone when the request says),
// redirects, size, time and stall as each request bounds them; a response file is created anew,
// never written through what stands at its name; no signals. Depends on libcurl through
// CurlLibrary, loaded before the first request reaches it.
#include "Engine/Net/Backends/CurlWorker.h"

#include "Engine/Net/Backends/CurlApi.h"

#include "Engine/Core/StateReset.h"
#include "Engine/Platform/SafeFile.h"

#include <cstdio>
#include <map>
#include <mutex>
#include <thread>
#include <unistd.h>
#include <vector>

namespace Engine::CurlWorker {

namespace {

// Only reached once a request was let through by Send, which checked the library loads.
const CurlLibrary::Api& Curl() { return *CurlLibrary::Get(); }

struct Transfer {
    std::shared_ptr<HttpOperation::State> State;
    CURL* Easy = nullptr;
    curl_slist* Headers = nullptr;
    std::FILE* File = nullptr;
    HttpResponse Response;
    bool TooLarge = false;
    bool FileFailed = false;
    char ErrorText[CURL_ERROR_SIZE] = {};

    ~Transfer()
    {
        if (File)
            std::fclose(File);
        Curl().slist_free_all(Headers);
        if (Easy)
            Curl().easy_cleanup(Easy);
    }
};

size_t OnWrite(char* data, size_t size, size_t count, void* user)
{
    auto& t = *static_cast<Transfer*>(user);
    const size_t bytes = size * count;
    // Checked here as well as by CURLOPT_MAXFILESIZE: chunked bodies announce no length.
    if (t.Response.BytesReceived + static_cast<std::int64_t>(bytes) > t.State->Request.MaxResponseBytes) {
        t.TooLarge = true;
        return 0;
    }
    if (t.File) {
        if (std::fwrite(data, 1, bytes, t.File) != bytes) {
            t.FileFailed = true;
            return 0;
        }
    } else {
        t.Response.Body.append(data, bytes);
    }
    t.Response.BytesReceived += static_cast<std::int64_t>(bytes);
    return bytes;
}

int OnProgress(void* user, curl_off_t total, curl_off_t received, curl_off_t, curl_off_t)
{
    auto& t = *static_cast<Transfer*>(user);
    if (t.State->CancelRequested)
        return 1;
    if (received > 0 || total > 0)
        HttpOperation::State::ReportProgress(t.State, received, total > 0 ? total : -1);
    return 0;
}

class Worker {
public:
    Worker() : m_Multi(Curl().multi_init()) { m_Thread = std::thread([this] { Run(); }); }

    ~Worker()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Stopping = true;
        }
        Curl().multi_wakeup(m_Multi);
        m_Thread.join();
        for (auto& [easy, transfer] : m_Active)
            Curl().multi_remove_handle(m_Multi, easy);
        m_Active.clear();
        Curl().multi_cleanup(m_Multi);
    }

    void Enqueue(std::shared_ptr<HttpOperation::State> state)
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Incoming.push_back(std::move(state));
        }
        Curl().multi_wakeup(m_Multi);
    }

    void Wake() { Curl().multi_wakeup(m_Multi); }

private:
    void Run()
    {
        for (;;) {
            std::vector<std::shared_ptr<HttpOperation::State>> incoming;
            {
                std::lock_guard lock(m_Mutex);
                if (m_Stopping)
                    return;
                incoming.swap(m_Incoming);
            }
            for (auto& state : incoming)
                Start(std::move(state));
            FinishCancelled();
            int running = 0;
            Curl().multi_perform(m_Multi, &running);
            int left = 0;
            while (CURLMsg* message = Curl().multi_info_read(m_Multi, &left)) {
                if (message->msg == CURLMSG_DONE)
                    Finish(message->easy_handle, message->data.result);
            }
            Curl().multi_poll(m_Multi, nullptr, 0, 250, nullptr);
        }
    }

    void Start(std::shared_ptr<HttpOperation::State> state)
    {
        auto t = std::make_unique<Transfer>();
        t->State = std::move(state);
        const HttpRequest& r = t->State->Request;
        if (!r.ResponseFile.empty()) {
            // Whatever is at the name is replaced, never written through: a link or a hard link
            // planted there must not redirect the body into another file.
            std::string error;
            const int fd = SafeFile::CreateExclusive(r.ResponseFile, 0644, error);
            t->File = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
            if (!t->File) {
                if (fd >= 0) ::close(fd);
                Complete(*t, HttpResult::FileError, error.empty() ? "cannot open " + r.ResponseFile : error);
                return;
            }
        }
        t->Easy = Curl().easy_init();
        if (!t->Easy) {
            Complete(*t, HttpResult::NetworkError, "curl_easy_init failed");
            return;
        }
        CURL* e = t->Easy;
        const char* protocols = r.HttpsOnly ? "https" : "http,https";
        Curl().easy_setopt(e, CURLOPT_URL, r.Url.c_str());
        Curl().easy_setopt(e, CURLOPT_PROTOCOLS_STR, protocols);
        Curl().easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, protocols);
        Curl().easy_setopt(e, CURLOPT_FOLLOWLOCATION, r.MaxRedirects > 0 ? 1L : 0L);
        Curl().easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(r.MaxRedirects));
        Curl().easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        Curl().easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.ConnectTimeout.count()));
        if (r.Timeout.count() > 0)
            Curl().easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.Timeout.count()));
        Curl().easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
        Curl().easy_setopt(e, CURLOPT_LOW_SPEED_TIME, static_cast<long>(r.StallTimeout.count()));
        Curl().easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(r.MaxResponseBytes));
        Curl().easy_setopt(e, CURLOPT_WRITEFUNCTION, OnWrite);
        Curl().easy_setopt(e, CURLOPT_WRITEDATA, t.get());
        Curl().easy_setopt(e, CURLOPT_XFERINFOFUNCTION, OnProgress);
        Curl().easy_setopt(e, CURLOPT_XFERINFODATA, t.get());
        Curl().easy_setopt(e, CURLOPT_NOPROGRESS, 0L);
        Curl().easy_setopt(e, CURLOPT_ERRORBUFFER, t->ErrorText);
        if (r.Method == "HEAD") {
            Curl().easy_setopt(e, CURLOPT_NOBODY, 1L);
        } else if (r.Method == "POST") {
            Curl().easy_setopt(e, CURLOPT_POSTFIELDS, r.Body.data());
            Curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body.size()));
        } else if (r.Method != "GET") {
            Curl().easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.Method.c_str());
            if (!r.Body.empty()) {
                Curl().easy_setopt(e, CURLOPT_POSTFIELDS, r.Body.data());
                Curl().easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.Body.size()));
            }
        }
        for (const auto& header : r.Headers)
            t->Headers = Curl().slist_append(t->Headers, header.c_str());
        if (t->Headers)
            Curl().easy_setopt(e, CURLOPT_HTTPHEADER, t->Headers);
        if (Curl().multi_add_handle(m_Multi, e) != CURLM_OK) {
            Complete(*t, HttpResult::NetworkError, "curl_multi_add_handle failed");
            return;
        }
        m_Active.emplace(e, std::move(t));
    }

    void FinishCancelled()
    {
        for (auto it = m_Active.begin(); it != m_Active.end();) {
            if (it->second->State->CancelRequested) {
                Curl().multi_remove_handle(m_Multi, it->first);
                Complete(*it->second, HttpResult::Cancelled, "cancelled");
                it = m_Active.erase(it);
            } else {
                ++it;
            }
        }
    }

    void Finish(CURL* easy, CURLcode code)
    {
        auto it = m_Active.find(easy);
        if (it == m_Active.end())
            return;
        Transfer& t = *it->second;
        Curl().multi_remove_handle(m_Multi, easy);
        Curl().easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &t.Response.StatusCode);
        const std::string detail = t.ErrorText[0] ? t.ErrorText : Curl().easy_strerror(code);
        if (code == CURLE_OK && t.Response.StatusCode >= 400)
            Complete(t, HttpResult::HttpError, "HTTP status " + std::to_string(t.Response.StatusCode));
        else if (code == CURLE_OK)
            Complete(t, HttpResult::Success, {});
        else if (code == CURLE_ABORTED_BY_CALLBACK)
            Complete(t, HttpResult::Cancelled, "cancelled");
        else if (code == CURLE_FILESIZE_EXCEEDED || t.TooLarge)
            Complete(t, HttpResult::TooLarge, "response larger than the limit");
        else if (code == CURLE_OUT_OF_MEMORY)
            // What curl answers to a header beyond its own limit; the memory is fine.
            Complete(t, HttpResult::TooLarge, "the response headers are larger than the client accepts");
        else if (t.FileFailed)
            Complete(t, HttpResult::FileError, "cannot write " + t.State->Request.ResponseFile);
        else if (code == CURLE_OPERATION_TIMEDOUT)
            Complete(t, HttpResult::Timeout, detail);
        else if (code == CURLE_URL_MALFORMAT
                 || (code == CURLE_UNSUPPORTED_PROTOCOL && t.Response.StatusCode >= 300 && t.Response.StatusCode < 400))
            Complete(t, HttpResult::InvalidUrl, detail); // the URL, or the one a redirect led to
        else if (code == CURLE_UNSUPPORTED_PROTOCOL)
            // The URL was checked before sending: it is the answer that is not HTTP.
            Complete(t, HttpResult::NetworkError, "the server's reply is not valid HTTP: " + detail);
        else
            Complete(t, HttpResult::NetworkError, detail);
        m_Active.erase(it);
    }

    // The file is closed (and flushed to disk) before the frame loop hears of the outcome, so a
    // caller may rename it at once.
    static void Complete(Transfer& t, HttpResult result, std::string error)
    {
        if (t.File) {
            bool ok = std::fflush(t.File) == 0 && ::fsync(fileno(t.File)) == 0;
            ok = std::fclose(t.File) == 0 && ok;
            t.File = nullptr;
            if (!ok && result == HttpResult::Success) {
                result = HttpResult::FileError;
                error = "cannot write " + t.State->Request.ResponseFile;
            }
        }
        t.Response.Result = result;
        t.Response.Error = std::move(error);
        HttpOperation::State::PostCompletion(t.State, std::move(t.Response));
    }

    CURLM* m_Multi;
    std::thread m_Thread;
    std::mutex m_Mutex;
    bool m_Stopping = false;
    std::vector<std::shared_ptr<HttpOperation::State>> m_Incoming;
    std::map<CURL*, std::unique_ptr<Transfer>> m_Active; // worker thread only
};

std::mutex s_WorkerMutex;
std::unique_ptr<Worker> s_Worker; // destroyed at exit, which joins the thread

} // namespace

void Enqueue(std::shared_ptr<HttpOperation::State> state)
{
    std::lock_guard lock(s_WorkerMutex);
    if (!s_Worker)
        s_Worker = std::make_unique<Worker>();
    s_Worker->Enqueue(std::move(state));
}

void Wake()
{
    std::lock_guard lock(s_WorkerMutex);
    if (s_Worker)
        s_Worker->Wake();
}

void Stop()
{
    std::unique_ptr<Worker> worker;
    {
        std::lock_guard lock(s_WorkerMutex);
        worker = std::move(s_Worker);
    }
}

namespace {
// Transfers in flight stop unanswered: whoever waited for them is gone. A later request starts
// the worker again.
const StateReset c_Reset{ResetStage::Threads, &Stop};
} // namespace

} // namespace Engine::CurlWorker
