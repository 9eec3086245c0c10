// Texture's decoder for pictures other than PNG (a JPEG downloaded for the promotion, say), on
// SDL_image. Loaded the first time such a picture comes: linked in, it and its codecs' libraries
// (JPEG, TIFF, WebP and theirs) loaded at every start, though the game's own art is all PNG.
// Limits: JPEG only, and only once Texture has checked its header against the decode bound; the
// surface is converted to RGBA. Depends on SDL2 and, at run time, libSDL2_image-2.0.so.0.
#include "Engine/Render/Backends/SdlImageDecoder.h"

#include <SDL.h>

#include <cstring>

#include "Engine/Core/Log.h"
#include "Engine/Platform/SystemLibrary.h"

namespace Engine::SdlImageDecoder {

std::shared_ptr<Texture> DecodeJpeg(std::span<const std::uint8_t> encoded, const std::string& what) {
    using Load = SDL_Surface* (*)(SDL_RWops*);
    static SystemLibrary library("libSDL2_image-2.0.so.0");
    static Load load = nullptr;
    static const bool found = library.Find("IMG_LoadJPG_RW", load);
    if (!found) {
        Debug::LogWarning("cannot decode image " + what + ": no decoder for its format (" + library.GetError() + ")");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    SDL_Surface* loaded = rw ? load(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        Debug::LogWarning("cannot decode image " + what + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        Debug::LogWarning("cannot convert image " + what + ": " + SDL_GetError());
        return nullptr;
    }
    Texture::Decoded decoded;
    decoded.width = rgba->w;
    decoded.height = rgba->h;
    decoded.pixels.resize(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row)  // both top row first
        std::memcpy(&decoded.pixels[static_cast<std::size_t>(row) * rgba->w],
                    static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch,
                    static_cast<std::size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return Texture::FromDecoded(std::move(decoded));
}

}  // namespace Engine::SdlImageDecoder
