#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Engine/Core/Task.h"

namespace Engine {
class Sprite;
class Texture;
}  // namespace Engine

namespace Vunel::BaseLib::Framework {

// Texture utilities (the game calls none of them).
class TextureEx {
public:
    // Decodes the PNG or JPEG file at path into texture (which then has the image's size). A
    // missing path or file changes nothing; any failure (unreadable, undecodable, no texture
    // given) is written to Log.
    static void Load(std::shared_ptr<Engine::Texture>& texture, const std::string& path);
    // Encodes the texture as PNG on a worker and writes it to path, replacing an existing file
    // only once the new one is complete. Nothing for a null texture or an invalid path; a file
    // error fails the task.
    static Engine::Task<void> SaveAsync(std::shared_ptr<Engine::Texture> texture, std::string path);
    // The whole texture, pivot at the centre, 100 pixels per unit; null for null.
    static std::shared_ptr<Engine::Sprite> ToSprite(const std::shared_ptr<Engine::Texture>& texture);
};

// Fetches a PNG or JPEG image over HTTPS and decodes it into a texture. Only https is fetched
// (redirects included), the body is bounded by c_MaxBytes, and the bytes are only ever decoded as
// an image: anything else gives no texture.
class TextureDownloader {
public:
    static constexpr std::int64_t c_MaxBytes = 16LL * 1024 * 1024;

    // Nothing unless the URL is valid and loaded is set; loaded runs with the texture when one
    // arrived. A failure ends the task with it.
    static Engine::Task<void> Download(std::string url, std::function<void(std::shared_ptr<Engine::Texture>)> loaded);

    // Lets plain http through, for test servers on the loopback interface. The game never sets it.
    static void SetPlainHttpAllowed(bool allowed) { s_PlainHttpAllowed = allowed; }

private:
    // Null for an invalid or non-https URL, a request error, a body over the bound or one that
    // is not a PNG or JPEG image.
    static Engine::Task<std::shared_ptr<Engine::Texture>> DownloadAsync(std::string url);

    static inline bool s_PlainHttpAllowed = false;
};

}  // namespace Vunel::BaseLib::Framework
