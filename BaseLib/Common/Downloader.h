#pragma once

#include "BaseLib/Common/Uri.h"
#include "Engine/Core/Event.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {
class HttpOperation;
}

namespace Vunel::BaseLib::Common::Net {

// Downloads one file over HTTPS into a local path and reports the end through events, raised on
// the frame loop: Completed, Cancelled or Error once per download, Progressing as bytes arrive.
//
// The body goes to a temporary file beside the target, renamed over the target only when the
// download is complete, so an interrupted download never leaves a truncated file under the
// target's name. A URL that is not an absolute https URL, or a path without a file extension
// (or whose directory cannot be created), starts nothing and raises no event.
//
// Each download start replaces the client: a download still running goes on and reports through
// this object's events, while Cancle and IsBusy concern the newest one only. Destroying the
// Downloader cancels its downloads silently.
class Downloader {
public:
    Downloader();
    ~Downloader();
    Downloader(const Downloader&) = delete;
    Downloader& operator=(const Downloader&) = delete;

    Engine::Event<> Completed{"Downloader.Completed"};
    Engine::Event<> Cancelled{"Downloader.Cancelled"};
    Engine::Event<> Error{"Downloader.Error"};
    // Percentage (0 when the size is unknown) and a text "<received KiB> / <total KiB>Kb".
    Engine::Event<float, const std::string&> Progressing{"Downloader.Progressing"};

    void DownloadAsync(const std::string& url, const std::string& savePath);
    // Into saveDir, as fileName plus the URL's extension, or under the URL's own file name when
    // fileName is nullopt.
    void DownloadAsync(const std::string& url, const std::string& saveDir, const std::optional<std::string>& fileName);

    void Cancle();
    bool IsBusy() const;

    // Lets plain http through, for test servers on the loopback interface. The game never sets it.
    void SetPlainHttpAllowed(bool allowed) { m_PlainHttpAllowed = allowed; }

private:
    struct Liveness;

    void StartDownload(const std::string& url, const std::string& savePath);
    std::optional<Uri> ParseUrl(const std::string& url) const;
    std::optional<std::string> CreateSavePath(const Uri& uri, const std::string& saveDir,
                                              const std::optional<std::string>& fileName) const;
    void OnDownloadCompleted(bool cancelled, bool failed);
    void OnDownloadProgressChanged(std::int64_t bytesReceived, std::int64_t totalBytesToReceive);

    std::shared_ptr<Engine::HttpOperation> m_WebClient;
    std::vector<std::weak_ptr<Engine::HttpOperation>> m_Running;
    std::shared_ptr<Liveness> m_Liveness;
    bool m_PlainHttpAllowed = false;
};

} // namespace Vunel::BaseLib::Common::Net
