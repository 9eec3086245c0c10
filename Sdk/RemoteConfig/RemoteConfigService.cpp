/*
 * Fetches a JSON configuration document and turns every outcome into completions on the frame
 * loop. Fetch posts a delivery of the cached copy if it parses, then sends the request;
 * HandleAnswer caches an accepted body and passes it to Deliver, and everything else ends in
 * DeliverWithoutAnswer. Both work on the one State held here, raise FetchCompleted and feed
 * RemoteSettingsService. The environment id is read at delivery, so it counts if set before the
 * completion runs, even after Fetch. Each queued completion carries the generation it started in
 * and is dropped once a reset has moved that on.
 */
#include "Sdk/RemoteConfig/RemoteConfigService.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <span>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/ThreadPool.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Platform/Paths.h"
#include "Engine/Platform/SafeFile.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Resources/TextAsset.h"
#include "Sdk/RemoteSettings/RemoteSettingsService.h"

namespace Sdk {

namespace {

struct State {
    std::optional<std::string> Url;
    std::string EnvironmentId;
    std::optional<RemoteConfigDocument> Document;  // the last accepted one
    // Null before the first delivery, and null again when a document lacks the selected
    // environment; DeliverWithoutAnswer fills that gap with an empty configuration.
    std::shared_ptr<const RemoteConfiguration> Current;
    // Held so that the reset handler can cancel the latest request.
    std::shared_ptr<Engine::HttpOperation> Operation;
    int FetchCount = 0;
    // Bumped by Reset, so deliveries queued before it are dropped.
    std::uint64_t Generation = 0;
};

// Built on first use, so it exists whatever order the static objects of different source files are
// initialised in.
State& GetState() {
    static State state;
    return state;
}

bool IsStale(std::uint64_t generation) { return generation != GetState().Generation; }

// A fetch in flight is abandoned: what it delivers sees another generation.
const Engine::StateReset c_Reset{Engine::ResetStage::Services, [] {
    State& s = GetState();
    if (s.Operation) s.Operation->Cancel();
    // The counter has to survive the wipe below. A fetch started in generation 0 is stale once
    // this makes it 1; going back to 0 would let its completion through.
    const std::uint64_t generation = s.Generation + 1;
    s = State{};
    s.Generation = generation;
    // The event is a static member outside State, so replacing State does not drop its
    // subscribers.
    RemoteConfigService::FetchCompleted.Clear();
}};

// Current is set before either event fires, so handlers of Updated (raised inside Apply) and of
// FetchCompleted, which follows, both read the new values.
void Deliver(const RemoteConfigDocument& document, ConfigOrigin origin) {
    State& s = GetState();
    s.Document = document;
    s.Current = document.Find(s.EnvironmentId);
    if (!s.Current)
        Engine::Debug::LogWarning("Remote configuration: the document has no environment \"" + s.EnvironmentId + "\"");
    // The settings service gets the default environment whichever one is selected: with
    // "development" selected and "production" as default, it is fed "production". The flag makes
    // Apply compare old and new values for a server answer only.
    RemoteSettingsService::Apply(document.Find({}), origin == ConfigOrigin::Remote);
    RemoteConfigService::FetchCompleted.Raise(origin);
}

// Takes the place of Deliver when there is no URL or no usable answer. Updated is not raised,
// since no values arrived, but Completed still is, so each BeginFetch gets its end.
void DeliverWithoutAnswer(int responseCode) {
    State& s = GetState();
    // A configuration already held, such as the cached copy delivered just before, stays in use.
    if (!s.Current) {
        const std::string id = s.EnvironmentId.empty() ? RemoteConfigService::c_BuiltInEnvironmentId : s.EnvironmentId;
        s.Current = std::make_shared<const RemoteConfiguration>(id, RemoteConfiguration::ValueMap{});
    }
    RemoteConfigService::FetchCompleted.Raise(ConfigOrigin::Default);
    RemoteSettingsService::EndFetch(false, responseCode);
}

std::optional<RemoteConfigDocument> ReadCache() {
    const std::filesystem::path file = RemoteConfigService::GetCacheFile();
    if (file.empty()) return std::nullopt;
    const Engine::SafeFile::ReadResult read =
        Engine::SafeFile::ReadRegular(file.string(), RemoteConfigService::c_MaxDocumentBytes);
    // No file is the normal state of a first run, so it is not worth a warning.
    if (read.Status == Engine::SafeFile::ReadStatus::Missing) return std::nullopt;
    // Starts as the read error; Parse replaces it when the bytes were read but are not a document,
    // so one warning serves both cases.
    std::string why = read.Error;
    std::optional<RemoteConfigDocument> document;
    if (read.Status == Engine::SafeFile::ReadStatus::Read)
        document = RemoteConfigDocument::Parse(std::string_view(reinterpret_cast<const char*>(read.Bytes.data()),
                                                                read.Bytes.size()),
                                               &why);
    if (!document)
        Engine::Debug::LogWarning("Remote configuration: the cached copy is ignored (" + why + ")");
    return document;
}

// Written on a worker, so a slow disk never holds up a frame; the temporary is created
// exclusively and not through a link, and the rename keeps the previous copy whole until the new
// one is on disk.
void WriteCache(const std::string& text) {
    const std::filesystem::path file = RemoteConfigService::GetCacheFile();
    if (file.empty()) return;
    // Path and text are captured by copy because the task can run after the caller's arguments are
    // gone.
    Engine::ThreadPool::Run([file, text] {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
        const std::string error = Engine::SafeFile::Replace(
            file.string(), std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
        if (!error.empty()) Engine::Debug::LogWarning("Remote configuration: the answer could not be cached: " + error);
    });
}

// Only a completed transfer with status 200 and a body that parses is accepted. A malformed body
// with status 200 still falls through to the end, so Completed then reports fromServer false with
// code 200.
void HandleAnswer(const Engine::HttpResponse& response) {
    const int status = static_cast<int>(response.StatusCode);
    if (response.Result == Engine::HttpResult::Success && response.StatusCode == 200) {
        std::string why;
        if (auto document = RemoteConfigDocument::Parse(response.Body, &why)) {
            // Written only after parsing succeeded, so a malformed body cannot replace a good
            // cached copy.
            WriteCache(response.Body);
            Deliver(*document, ConfigOrigin::Remote);
            // Has to follow Deliver: Apply works out there whether the values changed, and
            // EndFetch reports it.
            RemoteSettingsService::EndFetch(true, status);
            return;
        }
        Engine::Debug::LogError("Remote configuration: the server's answer is malformed (" + why +
                                "); the current values are kept");
    } else if (response.Result == Engine::HttpResult::TooLarge) {
        Engine::Debug::LogError("Remote configuration: the server's answer is larger than " +
                                std::to_string(RemoteConfigService::c_MaxDocumentBytes) +
                                " bytes; the current values are kept");
    } else if (response.Result == Engine::HttpResult::Success) {
        Engine::Debug::LogWarning("Remote configuration: unexpected HTTP status " + std::to_string(status) +
                                  "; the current values are kept");
    } else {
        Engine::Debug::LogWarning(std::string("Remote configuration: the fetch failed (") +
                                  Engine::ToString(response.Result) + ": " + response.Error +
                                  "); the current values are kept");
    }
    DeliverWithoutAnswer(status);
}

}  // namespace

void RemoteConfigService::SetEnvironmentId(std::string environmentId) { GetState().EnvironmentId = std::move(environmentId); }
const std::string& RemoteConfigService::GetEnvironmentId() { return GetState().EnvironmentId; }

std::shared_ptr<const RemoteConfiguration> RemoteConfigService::GetCurrentConfiguration() {
    return GetState().Current;
}

void RemoteConfigService::SetUrl(std::optional<std::string> url) { GetState().Url = std::move(url); }

std::string RemoteConfigService::GetUrl() {
    if (const char* fromEnvironment = std::getenv(c_UrlVariable); fromEnvironment && *fromEnvironment)
        return fromEnvironment;
    if (const auto& url = GetState().Url) return *url;
    // A missing asset gives an empty text, which Fetch treats as having no URL.
    const auto settings = Engine::Resources::Load<Engine::JsonAsset>(c_SettingsAsset);
    return settings ? settings->GetRoot()["url"].AsString() : std::string{};
}

std::filesystem::path RemoteConfigService::GetCacheFile() {
    const std::string directory = Engine::Paths::GetPersistentDataPath();
    return directory.empty() ? std::filesystem::path{} : std::filesystem::path(directory) / c_CacheFileName;
}

int RemoteConfigService::GetFetchCount() { return GetState().FetchCount; }

void RemoteConfigService::Fetch() {
    State& s = GetState();
    ++s.FetchCount;
    const std::uint64_t generation = s.Generation;
    RemoteSettingsService::BeginFetch();

    // Completions are posted, never raised inside Fetch, so a client's constructor that starts
    // the fetch is done before its handler first runs.
    const std::string url = GetUrl();
    if (url.empty()) {
        // The generation is captured by value and compared when the task runs, because a reset may
        // happen between posting and draining.
        Engine::MainThread::Post([generation] {
            if (!IsStale(generation)) DeliverWithoutAnswer(0);
        });
        return;
    }
    // Read on the calling thread before the request is sent, which puts the cached delivery in the
    // queue first.
    if (auto cached = ReadCache()) {
        Engine::MainThread::Post([generation, document = std::move(*cached)] {
            if (!IsStale(generation)) Deliver(document, ConfigOrigin::Cached);
        });
    }
    Engine::HttpRequest request;
    request.Url = url;
    request.Headers = {"Accept: application/json"};
    // The same 65536-byte limit applies when ReadCache reads the file, so an accepted answer is
    // never too large to load on the next run.
    request.MaxResponseBytes = static_cast<std::int64_t>(c_MaxDocumentBytes);
    request.ConnectTimeout = std::chrono::milliseconds(10000);
    request.Timeout = std::chrono::milliseconds(30000);
    // The worker posts the completion after the cached delivery above, so cached comes first.
    s.Operation = Engine::HttpClient::Send(std::move(request), [generation](const Engine::HttpResponse& response) {
        // Needed besides the Cancel in the reset handler, since a completion that is already
        // queued can still run.
        if (!IsStale(generation)) HandleAnswer(response);
    });
}

}  // namespace Sdk
