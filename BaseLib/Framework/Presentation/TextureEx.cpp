#include "BaseLib/Framework/Presentation/TextureEx.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/App/Log.h"
#include "Engine/Net/HttpClient.h"
#include "Engine/Render/Sprite.h"
#include "Engine/Render/Texture.h"

namespace Vunel::BaseLib::Framework {

namespace fs = std::filesystem;

void TextureEx::Load(std::shared_ptr<Engine::Texture>& texture, const std::string& path) {
    if (!Common::StringEx::IsValid(path) || !fs::exists(path)) return;
    try {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("TextureEx.Load: cannot read " + path);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        if (bytes.empty()) return;
        if (!texture) throw std::invalid_argument("TextureEx.Load: no texture to load into");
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
    const fs::path target(path);
    fs::path temporary = target;
    temporary += ".tmp";
    const bool written = snapshot->SavePng(temporary);
    std::error_code error;
    if (written) fs::rename(temporary, target, error);
    co_await Engine::Tasks::SwitchToMainThread();
    if (!written || error) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        throw std::runtime_error("TextureEx.SaveAsync: cannot write " + path);
    }
}

std::shared_ptr<Engine::Sprite> TextureEx::ToSprite(const std::shared_ptr<Engine::Texture>& texture) {
    if (!texture) return nullptr;
    return Engine::Sprite::Create(texture, Engine::Rect(0, 0, float(texture->GetWidth()), float(texture->GetHeight())),
                                  {0.5f, 0.5f}, 100.0f);
}

namespace {

struct PendingDownload {
    bool Done = false;
    Engine::HttpResponse Response;
};

}  // namespace

Engine::Task<std::shared_ptr<Engine::Texture>> TextureDownloader::DownloadAsync(std::string url) {
    if (!Common::StringEx::IsValidURL(url)) co_return nullptr;
    auto pending = std::make_shared<PendingDownload>();
    Engine::HttpRequest request;
    request.Url = url;
    Engine::HttpClient::Send(std::move(request), [pending](const Engine::HttpResponse& response) {
        pending->Response = response;
        pending->Done = true;
    });
    co_await Engine::Tasks::WaitUntil([pending] { return pending->Done; });
    if (pending->Response.Result != Engine::HttpResult::Success) co_return nullptr;
    const std::string& body = pending->Response.Body;
    co_return Engine::Texture::Decode(
        std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(body.data()), body.size()));
}

Engine::Task<void> TextureDownloader::Download(std::string url,
                                               std::function<void(std::shared_ptr<Engine::Texture>)> loaded) {
    if (!Common::StringEx::IsValidURL(url) || !loaded) co_return;
    std::shared_ptr<Engine::Texture> texture = co_await DownloadAsync(url);
    if (texture) loaded(texture);
}

}  // namespace Vunel::BaseLib::Framework
