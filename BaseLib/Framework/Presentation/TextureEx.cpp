/*
 * Moves images between files, the network and textures. Loading and saving files treat errors
 * differently: Load catches and logs them, SaveAsync throws out of its task. A download goes
 * through Download to DownloadAsync, which sends a request, waits until the callback has filled a
 * shared record, then checks the leading bytes before decoding. A static flag decides whether
 * plain http is accepted, and the registered reset puts it back to false.
 */
#include "BaseLib/Framework/Presentation/TextureEx.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <stdexcept>
#include <vector>

#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/App/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"

namespace Vunel::BaseLib::Framework {

namespace fs = std::filesystem;

namespace {
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { TextureDownloader::SetPlainHttpAllowed(false); }};
}  // namespace

void TextureEx::Load(std::shared_ptr<Engine::Texture>& texture, const std::string& path) {
    if (!Common::StringEx::IsValid(path) || !fs::exists(path)) return;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("TextureEx.Load: cannot read " + path);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.empty()) return;
        if (!texture) throw std::invalid_argument("TextureEx.Load: no texture to load into");
        // Decoding into a local keeps the caller's texture untouched when it fails. Success swaps
        // in a new object, so other owners of the previous texture keep the old image.
        std::shared_ptr<Engine::Texture> decoded = Engine::Texture::Decode(bytes);
        if (!decoded) throw std::runtime_error("TextureEx.Load: not a decodable image: " + path);
        texture = std::move(decoded);
    } catch (const std::exception& e) {
        Log::Write(e);
    }
}

Engine::Task<void> TextureEx::SaveAsync(std::shared_ptr<Engine::Texture> texture, std::string path) {
    if (!texture || !Common::StringEx::IsValid(path)) co_return;
    // A copy, so the frame loop may go on changing the texture while the worker encodes.
    auto snapshot = std::make_shared<Engine::Texture>(texture->GetWidth(), texture->GetHeight());
    snapshot->SetPixels32(texture->GetPixels32());
    co_await Engine::Tasks::SwitchToThreadPool();
    // SavePng replaces the file through a temporary of its own, so a reader never sees half.
    const bool written = snapshot->SavePng(path);
    // The switch back comes before the throw so that failure, like success, ends the task on the
    // main thread.
    co_await Engine::Tasks::SwitchToMainThread();
    if (!written) throw std::runtime_error("TextureEx.SaveAsync: cannot write " + path);
}

std::shared_ptr<Engine::Sprite> TextureEx::ToSprite(const std::shared_ptr<Engine::Texture>& texture) {
    if (!texture) return nullptr;
    // A 256 by 128 texture becomes a sprite of 2.56 by 1.28 units.
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, float(texture->GetWidth()), float(texture->GetHeight())),
                                  {0.5f, 0.5f}, 100.0f);
}

namespace {

struct PendingDownload {
    bool Done = false;
    bool Succeeded = false;
    std::vector<std::uint8_t> Bytes;
};

// The formats the texture loader is meant for; the image decoder underneath would take more.
bool IsPngOrJpeg(std::span<const std::uint8_t> bytes) {
    static constexpr std::uint8_t png[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    static constexpr std::uint8_t jpeg[] = {0xFF, 0xD8, 0xFF};
    auto startsWith = [bytes](std::span<const std::uint8_t> magic) {
        // The size test comes first, since std::equal would otherwise read past the end of a body
        // shorter than the signature.
        return bytes.size() >= magic.size() && std::equal(magic.begin(), magic.end(), bytes.begin());
    };
    return startsWith(png) || startsWith(jpeg);
}

}  // namespace

Engine::Task<std::shared_ptr<Engine::Texture>> TextureDownloader::DownloadAsync(std::string url) {
    // The same flag is applied twice, here to the given URL and below, as HttpsOnly, to the
    // request itself.
    if (!Common::StringEx::IsValidURL(url) || !Engine::HttpClient::IsSupportedUrl(url, !s_PlainHttpAllowed))
        co_return nullptr;
    auto pending = std::make_shared<PendingDownload>();
    Engine::HttpRequest request;
    request.Url = url;
    request.HttpsOnly = !s_PlainHttpAllowed;
    request.MaxResponseBytes = c_MaxBytes;
    // The callback shares ownership of the record, so it can still write to it if the waiting
    // coroutine has been destroyed by then.
    Engine::HttpClient::Send(std::move(request), [pending](const Engine::HttpResponse& response) {
        pending->Succeeded = response.Result == Engine::HttpResult::Success;
        pending->Bytes.assign(response.Body.begin(), response.Body.end());
        // Done is set last, once result and bytes are in place, because it is what releases the
        // wait.
        pending->Done = true;
    });
    // The predicate holds the state by plain pointer; the frame's shared_ptr keeps it alive
    // (a shared_ptr copied into the awaited temporary has been seen released twice by GCC 12).
    const PendingDownload* state = pending.get();
    co_await Engine::Tasks::WaitUntil([state] { return state->Done; });
    if (!pending->Succeeded || !IsPngOrJpeg(pending->Bytes)) co_return nullptr;
    co_return Engine::Texture::Decode(pending->Bytes);
}

Engine::Task<void> TextureDownloader::Download(std::string url,
                                               std::function<void(std::shared_ptr<Engine::Texture>)> loaded) {
    if (!Common::StringEx::IsValidURL(url) || !loaded) co_return;
    std::shared_ptr<Engine::Texture> texture = co_await DownloadAsync(url);
    // A failed download ends quietly: loaded is not called with null.
    if (texture) loaded(texture);
}

}  // namespace Vunel::BaseLib::Framework
