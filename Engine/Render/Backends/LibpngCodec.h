#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Engine/Math/Color.h"
#include "Engine/Render/Texture.h"

// The PNG side of Texture: reading, checking and writing PNG files with libpng and zlib. Touches
// no Object and writes no log, so decoding may run on worker threads.
namespace Engine::LibpngCodec {

// What the header claims, read before libpng sees it: empty when the image is within Texture's
// decode bound (or there is no such header: the decoder then refuses the file for what it is),
// else the bound's description.
std::string ClaimBeyondBound(std::span<const std::uint8_t> encoded);

// What decoding will need, checked without inflating anything; the image's size. False for a
// file that decoding would refuse.
bool Check(std::span<const std::uint8_t> png, int& width, int& height);

// The whole image as RGBA rows, top first, as SDL_image's PNG loader gives them. False (and `out`
// left unspecified) for a damaged file, one beyond the bound, or when memory runs out.
bool Read(std::span<const std::uint8_t> png, Texture::Decoded& out);

// RGBA rows, top first, as a PNG in memory. False when it cannot be encoded (out of memory).
bool Write(const Color32* pixels, int width, int height, std::vector<std::uint8_t>& out);

}  // namespace Engine::LibpngCodec
