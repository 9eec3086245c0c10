#include "Engine/Render/Texture.h"

#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>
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

// libpng pulls the encoded bytes through this.
struct PngSource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t offset;
};

void ReadPngBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<PngSource*>(png_get_io_ptr(png));
    if (count > source->size - source->offset) png_error(png, "Read error");
    std::memcpy(out, source->data + source->offset, count);
    source->offset += count;
}

// Errors unwind to the setjmp in ReadPng; nothing reaches stderr (workers must stay quiet).
[[noreturn]] void OnPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void OnPngWarning(png_structp, png_const_charp) {}

bool Allocate(Texture::Decoded& out, std::vector<png_bytep>& rows, png_uint_32 width, png_uint_32 height) noexcept {
    try {
        out.pixels.resize(static_cast<std::size_t>(width) * height);
        rows.resize(height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(&out.pixels[static_cast<std::size_t>(y) * width]);
    return true;
}

// The same transforms the SDL_image PNG loader applies (16 bits cut to 8, no gamma change, a
// transparent colour or palette entry becomes alpha 0), so pixels match what it decoded. Only
// objects made before setjmp live across it: a longjmp must not skip a destructor.
bool ReadPng(PngSource& source, Texture::Decoded& out, std::vector<png_bytep>& rows) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, ReadPngBytes);
        png_read_info(png, info);
        png_set_strip_16(png);
        png_set_packing(png);
        png_set_expand(png);  // palette and low-bit grey to 8-bit channels, tRNS to alpha
        png_set_gray_to_rgb(png);
        png_set_filler(png, 0xff, PNG_FILLER_AFTER);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * 4) png_error(png, "unexpected layout");
        if (!Allocate(out, rows, width, height)) png_error(png, "out of memory");
        // What follows the image data (text, time) is not read: a damaged trailer costs nothing.
        png_read_image(png, rows.data());
        out.width = static_cast<int>(width);
        out.height = static_cast<int>(height);
        ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

}  // namespace

bool Texture::IsPng(std::span<const std::uint8_t> encoded) {
    // The four bytes SDL_image's detection looks at: a file it would read as PNG is read as PNG here.
    return encoded.size() >= 4 && encoded[0] == 0x89 && encoded[1] == 'P' && encoded[2] == 'N' && encoded[3] == 'G';
}

Texture::Decoded Texture::DecodePng(std::span<const std::uint8_t> encoded) {
    Decoded out;
    PngSource source{encoded.data(), encoded.size(), 0};
    std::vector<png_bytep> rows;
    if (!ReadPng(source, out, rows)) {
        out = Decoded{};
        out.error = "Error reading the PNG file.";  // SDL_image's words, so the log reads as before
    }
    return out;
}

std::shared_ptr<Texture> Texture::FromDecoded(Decoded decoded) {
    if (!decoded.error.empty() || decoded.width < 1 || decoded.height < 1 ||
        decoded.pixels.size() != static_cast<std::size_t>(decoded.width) * decoded.height) {
        ResourceLog::Warning("cannot decode image from memory: " +
                             (decoded.error.empty() ? std::string("no pixels") : decoded.error));
        return nullptr;
    }
    auto texture = std::make_shared<Texture>(decoded.width, decoded.height);
    texture->m_Pixels = std::move(decoded.pixels);
    ++texture->m_Version;  // as SetPixels32 would
    return texture;
}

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
    if (IsPng(encoded)) return FromDecoded(DecodePng(encoded));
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

bool Texture::IsOpaque() const {
    if (m_OpaqueVersion != m_Version) {
        m_Opaque = std::all_of(m_Pixels.begin(), m_Pixels.end(), [](Color32 p) { return p.a == 255; });
        m_OpaqueVersion = m_Version;
    }
    return m_Opaque;
}

Texture::RegionInfo Texture::GetRegionInfo(int x0, int y0, int x1, int y1) const {
    x0 = std::clamp(x0, 0, m_Width), x1 = std::clamp(x1, 0, m_Width);
    y0 = std::clamp(y0, 0, m_Height), y1 = std::clamp(y1, 0, m_Height);
    if (x0 >= x1 || y0 >= y1) return {};
    if (m_RegionsVersion != m_Version) {
        m_Regions.clear();
        m_RegionsVersion = m_Version;
    }
    for (const Region& r : m_Regions)
        if (r.x0 == x0 && r.y0 == y0 && r.x1 == x1 && r.y1 == y1) return r.info;
    RegionInfo info{GetPixel(x0, y0), true};
    for (int y = y0; y < y1 && (info.uniformColor || info.opaque); ++y) {
        const Color32* row = &m_Pixels[static_cast<std::size_t>(m_Height - 1 - y) * m_Width];
        for (int x = x0; x < x1; ++x) {
            if (info.uniformColor && !(row[x] == *info.uniformColor)) info.uniformColor.reset();
            info.opaque = info.opaque && row[x].a == 255;
        }
    }
    constexpr std::size_t kRemembered = 32;
    if (m_Regions.size() == kRemembered) m_Regions.erase(m_Regions.begin());
    m_Regions.push_back({x0, y0, x1, y1, info});
    return info;
}

void Texture::Fill(Color32 color) {
    std::fill(m_Pixels.begin(), m_Pixels.end(), color);
    ++m_Version;
}

}  // namespace Engine
