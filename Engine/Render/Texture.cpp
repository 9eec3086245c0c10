#include "Engine/Render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "Engine/Resources/ResourceLog.h"

namespace Engine {

namespace {

int Wrap(int v, int size, TextureWrapMode mode) {
    if (mode == TextureWrapMode::Repeat) {
        const int m = v % size;
        return m < 0 ? m + size : m;
    }
    return std::clamp(v, 0, size - 1);
}

std::shared_ptr<Texture> FromSurface(SDL_Surface* loaded, const std::string& what) {
    if (!loaded) {
        ResourceLog::Warning("cannot decode image " + what + ": " + IMG_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        ResourceLog::Warning("cannot convert image " + what + ": " + SDL_GetError());
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(rgba->w, rgba->h);
    std::vector<Color32> pixels(static_cast<std::size_t>(rgba->w) * rgba->h);
    SDL_LockSurface(rgba);
    for (int row = 0; row < rgba->h; ++row) {
        // Surface rows are top first; SetPixels32 wants bottom first.
        const auto* src = static_cast<const std::uint8_t*>(rgba->pixels) + row * rgba->pitch;
        std::memcpy(&pixels[static_cast<std::size_t>(rgba->h - 1 - row) * rgba->w], src,
                    static_cast<std::size_t>(rgba->w) * 4);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    texture->SetPixels32(pixels);
    return texture;
}

}  // namespace

Texture::Texture(int width, int height)
    : m_Width(std::max(1, width)),
      m_Height(std::max(1, height)),
      m_Pixels(static_cast<std::size_t>(m_Width) * m_Height) {}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file) {
    std::shared_ptr<Texture> texture = FromSurface(IMG_Load(file.string().c_str()), file.string());
    if (texture) texture->SetName(file.stem().string());
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> encoded) {
    if (encoded.empty()) {
        ResourceLog::Warning("cannot decode an empty image");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    return FromSurface(IMG_Load_RW(rw, 1), "from memory");
}

bool Texture::SavePng(const std::filesystem::path& file) const {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<Color32*>(m_Pixels.data()), m_Width, m_Height, 32, m_Width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        ResourceLog::Error(std::string("cannot save ") + file.string() + ": " + SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(surface, file.string().c_str()) == 0;
    SDL_FreeSurface(surface);
    if (!ok) ResourceLog::Error(std::string("cannot save ") + file.string() + ": " + IMG_GetError());
    return ok;
}

int Texture::Index(int x, int y) const {
    const int wx = Wrap(x, m_Width, m_WrapMode);
    const int wy = Wrap(y, m_Height, m_WrapMode);
    return (m_Height - 1 - wy) * m_Width + wx;
}

Color32 Texture::GetPixel(int x, int y) const { return m_Pixels[static_cast<std::size_t>(Index(x, y))]; }

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    m_Pixels[static_cast<std::size_t>(Index(x, y))] = color;
    ++m_Version;
}

std::vector<Color32> Texture::GetPixels32() const {
    std::vector<Color32> out(m_Pixels.size());
    for (int row = 0; row < m_Height; ++row)
        std::copy_n(&m_Pixels[static_cast<std::size_t>(m_Height - 1 - row) * m_Width], m_Width,
                    &out[static_cast<std::size_t>(row) * m_Width]);
    return out;
}

bool Texture::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != m_Pixels.size()) return false;
    for (int row = 0; row < m_Height; ++row)
        std::copy_n(&pixels[static_cast<std::size_t>(row) * m_Width], m_Width,
                    &m_Pixels[static_cast<std::size_t>(m_Height - 1 - row) * m_Width]);
    ++m_Version;
    return true;
}

void Texture::Fill(Color32 color) {
    std::fill(m_Pixels.begin(), m_Pixels.end(), color);
    ++m_Version;
}

}  // namespace Engine
