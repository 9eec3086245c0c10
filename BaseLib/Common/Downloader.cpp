/*
 * Checks a download request, then hands it to the HTTP client with two callbacks that do the rest.
 * Both DownloadAsync forms pass the URL and the path through their checks before StartDownload,
 * and a refusal ends there. The completion callback settles the temporary file first and raises
 * the event afterwards, so a Completed handler finds the file in place. The callbacks reach the
 * object only through the shared Liveness record, while m_Running remembers earlier operations so
 * that the destructor can cancel those too.
 */
#include "BaseLib/Common/Downloader.h"

#include "BaseLib/Common/StringEx.h"
#include "Engine/Core/Log.h"
#include "Engine/Net/HttpClient.h"

#include <atomic>
#include <filesystem>
#include <system_error>
#include <unistd.h>

namespace Vunel::BaseLib::Common::Net {

namespace fs = std::filesystem;
using StringEx::GetExtension;
using StringEx::IsDirectory;
using StringEx::IsPath;
using StringEx::IsValid;

// The callbacks hold this weakly and test Owner as well, because the record still exists while the
// destructor's body runs.
struct Downloader::Liveness {
    Downloader* Owner;
};

namespace {

void WriteWarning(const std::string& text) { Engine::Debug::LogWarning("Downloader: " + text); }

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The URL's last path segment, unescaped; empty when it could not name a file in a directory.
std::string UrlFileName(const Uri& uri)
{
    const std::string segment = uri.GetLastSegment();
    std::string name;
    for (size_t i = 0; i < segment.size(); ++i) {
        // An escape needs two hex digits after the sign; "%20" gives 2 * 16 + 0 = 32, a space.
        // Anything malformed is kept literally.
        if (segment[i] == '%' && i + 2 < segment.size() && HexValue(segment[i + 1]) >= 0
            && HexValue(segment[i + 2]) >= 0) {
            name += static_cast<char>(HexValue(segment[i + 1]) * 16 + HexValue(segment[i + 2]));
            i += 2;
        } else {
            name += segment[i];
        }
    }
    // Escaped separators ("..%2F") must not lead out of the target directory.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos || name == "." || name == "..")
        return {};
    return name;
}

// Process id and counter keep two downloads to the same target from writing into one file. Staying
// in the target's directory keeps the later rename within one directory.
std::string TemporaryPath(const std::string& savePath)
{
    static std::atomic<unsigned> s_Counter{0};
    return savePath + "." + std::to_string(::getpid()) + "-" + std::to_string(++s_Counter) + ".part";
}

} // namespace

Downloader::Downloader() : m_Liveness(std::make_shared<Liveness>(Liveness{this})) {}

Downloader::~Downloader()
{
    // Cleared before the cancels, so that a callback run from inside Cancel finds no owner and
    // raises nothing on an object being destroyed.
    m_Liveness->Owner = nullptr;
    for (const auto& running : m_Running)
        if (const auto operation = running.lock())
            operation->Cancel();
}

std::optional<Uri> Downloader::ParseUrl(const std::string& url) const
{
    std::optional<Uri> uri;
    if (!StringEx::IsValidURL(url, uri))
        return std::nullopt;
    // Download URLs come from remote settings: plain http could be redirected or altered on the
    // way, so only https is fetched (and only https is followed on redirects).
    if (!Engine::HttpClient::IsSupportedUrl(url, !m_PlainHttpAllowed)) {
        WriteWarning("refused '" + url + "': only https URLs are downloaded");
        return std::nullopt;
    }
    return uri;
}

void Downloader::DownloadAsync(const std::string& url, const std::string& savePath)
{
    if (!ParseUrl(url) || !IsPath(savePath, true))
        return;
    StartDownload(url, savePath);
}

void Downloader::DownloadAsync(const std::string& url, const std::string& saveDir,
                               const std::optional<std::string>& fileName)
{
    const std::optional<Uri> uri = ParseUrl(url);
    if (!uri)
        return;
    const std::optional<std::string> savePath = CreateSavePath(*uri, saveDir, fileName);
    if (!savePath || !IsPath(*savePath, false))
        return;
    StartDownload(url, *savePath);
}

std::optional<std::string> Downloader::CreateSavePath(const Uri& uri, const std::string& saveDir,
                                                      const std::optional<std::string>& fileName) const
{
    if (!IsDirectory(saveDir, true))
        return std::nullopt;
    const std::string urlName = UrlFileName(uri);
    if (!fileName)
        return urlName.empty() ? std::nullopt : std::optional((fs::path(saveDir) / urlName).string());
    const std::string extension = GetExtension(urlName);
    if (!IsValid(*fileName) || !IsValid(extension))
        return std::nullopt;
    // The extension is appended just as GetExtension returns it; no dot is added here.
    return (fs::path(saveDir) / (*fileName + extension)).string();
}

void Downloader::StartDownload(const std::string& url, const std::string& savePath)
{
    Engine::HttpRequest request;
    request.Url = url;
    request.HttpsOnly = !m_PlainHttpAllowed;
    request.ResponseFile = TemporaryPath(savePath);

    // The file work runs even when this Downloader is gone, so no temporary file is left behind.
    std::weak_ptr<Liveness> liveness = m_Liveness;
    // The paths are captured by value, since request is moved away below and this object may be
    // gone by the time the callback runs.
    auto completed = [liveness, temporary = request.ResponseFile, savePath](const Engine::HttpResponse& response) {
        bool failed = response.Result != Engine::HttpResult::Success;
        std::error_code error;
        if (!failed) {
            // Replaces an existing target. If the move fails, the download counts as failed, so
            // the temporary file is removed and Error is raised.
            fs::rename(temporary, savePath, error);
            if (error) {
                WriteWarning("cannot move the download to '" + savePath + "': " + error.message());
                failed = true;
            }
        }
        if (failed)
            fs::remove(temporary, error);
        const auto alive = liveness.lock();
        if (alive && alive->Owner)
            alive->Owner->OnDownloadCompleted(response.Result == Engine::HttpResult::Cancelled, failed);
    };
    auto progress = [liveness](std::int64_t received, std::int64_t total) {
        const auto alive = liveness.lock();
        if (alive && alive->Owner)
            alive->Owner->OnDownloadProgressChanged(received, total);
    };
    // Drops operations that have ended or no longer exist, so the list does not grow with each
    // download.
    std::erase_if(m_Running, [](const auto& running) {
        const auto operation = running.lock();
        return !operation || !operation->IsBusy();
    });
    m_WebClient = Engine::HttpClient::Send(std::move(request), std::move(completed), std::move(progress));
    m_Running.push_back(m_WebClient);
}

void Downloader::OnDownloadCompleted(bool cancelled, bool failed)
{
    // Tested first because a cancelled download also arrives with failed set; the other order
    // would report it as an error.
    if (cancelled)
        Cancelled.Raise();
    else if (failed)
        Error.Raise();
    else
        Completed.Raise();
}

// The percentage is a whole number, as the integer division drops the fraction: 1500 of 4000 bytes
// gives 37.
void Downloader::OnDownloadProgressChanged(std::int64_t bytesReceived, std::int64_t totalBytesToReceive)
{
    // The total is -1 when the server sent no length.
    const float percent = totalBytesToReceive > 0
        ? static_cast<float>(bytesReceived * 100 / totalBytesToReceive)
        : 0.0f;
    // An unknown total of -1 divides to 0, so 2048 bytes received then reads "2 / 0Kb".
    const std::string text =
        std::to_string(bytesReceived / 1024) + " / " + std::to_string(totalBytesToReceive / 1024) + "Kb";
    Progressing.Raise(percent, text);
}

void Downloader::Cancle()
{
    if (m_WebClient && m_WebClient->IsBusy())
        m_WebClient->Cancel();
}

bool Downloader::IsBusy() const { return m_WebClient && m_WebClient->IsBusy(); }

} // namespace Vunel::BaseLib::Common::Net
