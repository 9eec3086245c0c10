#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Engine/Render/Texture.h"

namespace Engine::SdlImageDecoder {

// A JPEG as a texture, decoded by SDL_image. The caller has checked the frame header against
// Texture's decode bound (SDL_image sizes its buffer from it). Null, with a log line that names
// `what`, when the library is missing or the picture does not decode. Frame-loop thread.
std::shared_ptr<Texture> DecodeJpeg(std::span<const std::uint8_t> encoded, const std::string& what);

}  // namespace Engine::SdlImageDecoder
