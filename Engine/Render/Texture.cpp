#include "Engine/Render/Texture.h"

#include <SDL.h>
#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>
#include <optional>
#include <string>
#include <unordered_set>

#include "Engine/Core/Time.h"
#include "Engine/Platform/SafeFile.h"
#include "Engine/Platform/SystemLibrary.h"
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

// SDL_image reads the formats other than PNG (a JPEG downloaded for the promotion, say). It is
// loaded the first time such a picture comes: linked in, it and its codecs' libraries (JPEG, TIFF,
// WebP and theirs) loaded at every start, though the game's own art is all PNG.
std::shared_ptr<Texture> DecodeOtherFormat(std::span<const std::uint8_t> encoded, const std::string& what) {
    // The other decoders size their buffers from the header too: only JPEG is passed on, and only
    // once its header has been checked against the bound.
    const std::optional<Texture::ImageSize> size = Texture::JpegSize(encoded);
    if (!size) {
        ResourceLog::Warning("cannot decode image " + what + ": not a PNG or JPEG image");
        return nullptr;
    }
    if (!Texture::WithinDecodeBound(size->width, size->height)) {
        ResourceLog::Warning("cannot decode image " + what + ": " + Texture::DescribeBound(size->width, size->height));
        return nullptr;
    }
    using Load = SDL_Surface* (*)(SDL_RWops*);
    static SystemLibrary library("libSDL2_image-2.0.so.0");
    static Load load = nullptr;
    static const bool found = library.Find("IMG_LoadJPG_RW", load);
    if (!found) {
        ResourceLog::Warning("cannot decode image " + what + ": no decoder for its format (" + library.GetError() + ")");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(encoded.data(), static_cast<int>(encoded.size()));
    SDL_Surface* loaded = rw ? load(rw) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!loaded) {
        ResourceLog::Warning("cannot decode image " + what + ": " + SDL_GetError());
        return nullptr;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) {
        ResourceLog::Warning("cannot convert image " + what + ": " + SDL_GetError());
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

void AppendPngBytes(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    bool grown = true;
    try {
        out->insert(out->end(), data, data + count);
    } catch (const std::bad_alloc&) {
        grown = false;
    }
    if (!grown) png_error(png, "out of memory");
}
void FlushPngBytes(png_structp) {}

// RGBA rows, top first, to a PNG in memory. Objects living across setjmp are made before it.
bool WritePng(const Color32* pixels, int width, int height, std::vector<std::uint8_t>& out) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    std::vector<png_bytep> rows;
    try {
        rows.resize(static_cast<std::size_t>(height));
    } catch (const std::bad_alloc&) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    for (int y = 0; y < height; ++y)
        rows[static_cast<std::size_t>(y)] =
            reinterpret_cast<png_bytep>(const_cast<Color32*>(pixels + static_cast<std::size_t>(y) * width));
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_write_fn(png, &out, AppendPngBytes, FlushPngBytes);
        png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
                     PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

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
        // Every chunk's CRC still guards the compressed bytes; zlib's second checksum over the
        // inflated pixels cost an eighth of all decoding.
        png_set_option(png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
        // The header is only a claim: sides beyond the bound stop the read before any buffer is
        // sized from them, and so do compressed text chunks that would inflate without end.
        png_set_user_limits(png, Texture::c_MaxDecodedSide, Texture::c_MaxDecodedSide);
        png_set_chunk_malloc_max(png, 1u << 20);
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
        if (static_cast<std::uint64_t>(width) * height > Texture::c_MaxDecodedPixels) png_error(png, "too large");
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

std::uint32_t BigEndian32(const std::uint8_t* at) {
    return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// What decoding will need, checked without inflating anything: the chunks up to the end of the
// image data are whole, the critical ones with their CRCs (libpng skips a damaged ancillary chunk
// and reads nothing after the image data), and the header describes a PNG. The image's size.
bool CheckPng(std::span<const std::uint8_t> png, int& width, int& height) {
    static constexpr std::uint8_t signature[] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (png.size() < sizeof signature || !std::equal(std::begin(signature), std::end(signature), png.begin()))
        return false;
    bool header = false;
    bool imageData = false;
    std::size_t at = sizeof signature;
    while (png.size() - at >= 12) {
        const std::uint8_t* chunk = png.data() + at;
        const std::uint32_t length = BigEndian32(chunk);
        if (length > 0x7fffffffu || length > png.size() - at - 12) return false;
        const bool critical = (chunk[4] & 0x20) == 0;
        const bool isData = std::memcmp(chunk + 4, "IDAT", 4) == 0;
        if (imageData && !isData) return true;  // the image data is complete; libpng stops here
        if (critical && crc32(crc32(0, nullptr, 0), chunk + 4, length + 4) != BigEndian32(chunk + 8 + length))
            return false;
        if (!header) {
            if (std::memcmp(chunk + 4, "IHDR", 4) != 0 || length != 13) return false;
            const std::uint32_t w = BigEndian32(chunk + 8);
            const std::uint32_t h = BigEndian32(chunk + 12);
            const int depth = chunk[16];
            const int colorType = chunk[17];
            const bool depthFits = (colorType == 0 && (depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16)) ||
                                   (colorType == 3 && (depth == 1 || depth == 2 || depth == 4 || depth == 8)) ||
                                   ((colorType == 2 || colorType == 4 || colorType == 6) && (depth == 8 || depth == 16));
            if (w == 0 || h == 0 || w > 0x7fffffffu || h > 0x7fffffffu || !depthFits || chunk[18] != 0 ||
                chunk[19] != 0 || chunk[20] > 1)
                return false;
            if (!Texture::WithinDecodeBound(w, h)) return false;
            width = static_cast<int>(w);
            height = static_cast<int>(h);
            header = true;
        } else if (isData) {
            imageData = true;
        } else if (std::memcmp(chunk + 4, "IEND", 4) == 0) {
            return false;  // no image data before the end
        }
        at += 12 + length;
    }
    return imageData;  // whatever follows whole image data (a cut end chunk) is never read
}

}  // namespace

namespace {

// What the header claims, read before libpng sees it: the signature, then the IHDR chunk's length
// and type, then its width and height. Empty when the bound holds (or there is no such header:
// the decoder then refuses the file for what it is).
std::string ClaimBeyondBound(std::span<const std::uint8_t> encoded) {
    if (encoded.size() < 24 || std::memcmp(encoded.data() + 12, "IHDR", 4) != 0) return {};
    const std::uint32_t width = BigEndian32(encoded.data() + 16);
    const std::uint32_t height = BigEndian32(encoded.data() + 20);
    return Texture::WithinDecodeBound(width, height) ? std::string() : Texture::DescribeBound(width, height);
}

}  // namespace

std::string Texture::DescribeBound(std::uint64_t width, std::uint64_t height) {
    return "the image claims " + std::to_string(width) + " x " + std::to_string(height) + " pixels, more than the " +
           std::to_string(c_MaxDecodedSide) + " a side and " + std::to_string(c_MaxDecodedPixels) + " in all allowed";
}

bool Texture::WithinDecodeBound(std::uint64_t width, std::uint64_t height) {
    return width >= 1 && height >= 1 && width <= c_MaxDecodedSide && height <= c_MaxDecodedSide &&
           width * height <= c_MaxDecodedPixels;
}

bool Texture::IsPng(std::span<const std::uint8_t> encoded) {
    // The four bytes SDL_image's detection looks at: a file it would read as PNG is read as PNG here.
    return encoded.size() >= 4 && encoded[0] == 0x89 && encoded[1] == 'P' && encoded[2] == 'N' && encoded[3] == 'G';
}

Texture::Decoded Texture::DecodePng(std::span<const std::uint8_t> encoded) {
    Decoded out;
    out.error = ClaimBeyondBound(encoded);
    if (!out.error.empty()) return out;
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
    // The decoded pixels become the texture's own: no second buffer, no copy.
    return std::shared_ptr<Texture>(new Texture(decoded.width, decoded.height, std::move(decoded.pixels), Adopt{}));
}

Texture::Texture(int width, int height)
    : m_Width(std::max(1, width)),
      m_Height(std::max(1, height)),
      m_Pixels(static_cast<std::size_t>(m_Width) * m_Height, Color32{}) {}

Texture::Texture(int width, int height, PixelBuffer pixels, Adopt)
    : m_Width(width), m_Height(height), m_Pixels(std::move(pixels)), m_Version(2) {}  // 2: as SetPixels32 would

Texture::Texture(int width, int height, std::string png, Adopt)
    : m_Width(width), m_Height(height), m_Png(std::move(png)), m_Version(2) {}

namespace {

// Decoded textures that can decode again. Memory grows only when a texture decodes, so that is
// when the ones not read for a while let their pixels go: what stays decoded is what was drawn
// lately, not everything a long headless run ever showed (the software renderer reads pixels
// every frame; a window's renderer holds its own copy and lets them go at once).
constexpr double c_UnreadSecondsBeforeRelease = 2.0;

std::unordered_set<const Texture*>& Redecodable() {
    static auto* textures = new std::unordered_set<const Texture*>();  // never destroyed: textures outlive statics
    return *textures;
}

void ReleaseUnread(double now) {
    std::vector<const Texture*> stale;
    for (const Texture* texture : Redecodable())
        if (now - texture->GetLastRead() > c_UnreadSecondsBeforeRelease) stale.push_back(texture);
    for (const Texture* texture : stale) texture->ReleasePixels();
}

}  // namespace

Texture::~Texture() { Redecodable().erase(this); }

const PixelBuffer& Texture::Pixels() const {
    if (m_Png.empty()) return m_Pixels;
    m_LastRead = Time::GetUnscaledTimeAsDouble();
    if (!m_Pixels.empty()) return m_Pixels;
    ReleaseUnread(m_LastRead);
    Decoded decoded = DecodePng(std::span(reinterpret_cast<const std::uint8_t*>(m_Png.data()), m_Png.size()));
    if (decoded.error.empty() && decoded.width == m_Width && decoded.height == m_Height) {
        m_Pixels = std::move(decoded.pixels);
        Redecodable().insert(this);
        return m_Pixels;
    }
    // The checks at load passed, so only a crafted file gets here: it stays transparent.
    ResourceLog::Warning("cannot decode image " + GetName() + ": " +
                         (decoded.error.empty() ? std::string("its size differs from its header") : decoded.error));
    std::string().swap(m_Png);
    m_Pixels.assign(static_cast<std::size_t>(m_Width) * m_Height, Color32{});
    return m_Pixels;
}

PixelBuffer& Texture::MutablePixels() {
    Pixels();
    std::string().swap(m_Png);
    Redecodable().erase(this);
    return m_Pixels;
}

void Texture::ReleasePixels() const {
    if (m_Png.empty()) return;
    PixelBuffer().swap(m_Pixels);
    Redecodable().erase(this);
}

std::shared_ptr<Texture> Texture::LoadPng(const std::filesystem::path& file) {
    const SafeFile::ReadResult read = SafeFile::ReadRegular(file.string(), c_MaxEncodedBytes);
    if (read.Status != SafeFile::ReadStatus::Read) {
        ResourceLog::Warning("cannot read image " + file.string() + ": " +
                             (read.Status == SafeFile::ReadStatus::Missing ? std::string("no such file") : read.Error));
        return nullptr;
    }
    const std::vector<std::uint8_t>& bytes = read.Bytes;
    std::shared_ptr<Texture> texture;
    if (IsPng(bytes)) {
        Decoded decoded = DecodePng(bytes);
        if (decoded.error.empty()) {
            texture = FromDecoded(std::move(decoded));
        } else {
            ResourceLog::Warning("cannot decode image " + file.string() + ": " + decoded.error);
        }
    } else {
        texture = DecodeOtherFormat(bytes, file.string());
    }
    if (texture) texture->SetName(file.stem().string());
    return texture;
}

std::shared_ptr<Texture> Texture::Decode(std::span<const std::uint8_t> encoded) {
    return DecodeBytes(std::string(encoded.begin(), encoded.end()));
}

std::shared_ptr<Texture> Texture::DecodeBytes(std::string&& bytes) {
    const auto encoded = std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    if (encoded.empty()) {
        ResourceLog::Warning("cannot decode an empty image");
        return nullptr;
    }
    if (!IsPng(encoded)) return DecodeOtherFormat(encoded, "from memory");
    if (const std::string beyond = ClaimBeyondBound(encoded); !beyond.empty()) {
        ResourceLog::Warning("cannot decode image from memory: " + beyond);
        return nullptr;
    }
    int width = 0;
    int height = 0;
    if (!CheckPng(encoded, width, height)) {
        ResourceLog::Warning("cannot decode image from memory: Error reading the PNG file.");
        return nullptr;
    }
    return std::shared_ptr<Texture>(new Texture(width, height, std::move(bytes), Adopt{}));
}

bool Texture::SavePng(const std::filesystem::path& file) const {
    // Encoded in memory first, so that every write to the file is checked: a full disk must
    // fail the save, not leave a truncated picture behind a success.
    std::vector<std::uint8_t> encoded;
    if (!WritePng(Pixels().data(), m_Width, m_Height, encoded)) {
        ResourceLog::Error("cannot save " + file.string() + ": the PNG could not be encoded");
        return false;
    }
    const std::string error = SafeFile::WriteOutput(file.string(), encoded);
    if (!error.empty()) ResourceLog::Error("cannot save " + file.string() + ": " + error);
    return error.empty();
}

std::optional<Texture::ImageSize> Texture::JpegSize(std::span<const std::uint8_t> encoded) {
    // Markers up to the first frame header (SOF0-SOF15 but DHT, JPG and DAC), which holds the
    // height and then the width.
    if (encoded.size() < 4 || encoded[0] != 0xFF || encoded[1] != 0xD8) return std::nullopt;
    std::size_t at = 2;
    while (at + 4 <= encoded.size()) {
        if (encoded[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = encoded[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) return std::nullopt;  // image data before any frame
        const std::size_t length = (std::size_t{encoded[at + 2]} << 8) | encoded[at + 3];
        if (length < 2 || at + 2 + length > encoded.size()) return std::nullopt;
        const bool frame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            if (length < 7) return std::nullopt;
            const int height = (encoded[at + 5] << 8) | encoded[at + 6];
            const int width = (encoded[at + 7] << 8) | encoded[at + 8];
            return ImageSize{width, height};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

int Texture::Index(int x, int y) const {
    const int wx = Wrap(x, m_Width, m_WrapMode);
    const int wy = Wrap(y, m_Height, m_WrapMode);
    return (m_Height - 1 - wy) * m_Width + wx;
}

Color32 Texture::GetPixel(int x, int y) const { return Pixels()[static_cast<std::size_t>(Index(x, y))]; }

void Texture::SetPixel(int x, int y, Color32 color) {
    if (x < 0 || y < 0 || x >= m_Width || y >= m_Height) return;
    MutablePixels()[static_cast<std::size_t>(Index(x, y))] = color;
    ++m_Version;
}

std::vector<Color32> Texture::GetPixels32() const {
    const PixelBuffer& pixels = Pixels();
    std::vector<Color32> out(pixels.size());
    for (int row = 0; row < m_Height; ++row)
        std::copy_n(&pixels[static_cast<std::size_t>(m_Height - 1 - row) * m_Width], m_Width,
                    &out[static_cast<std::size_t>(row) * m_Width]);
    return out;
}

// Every pixel is overwritten: nothing to decode first.
void Texture::Overwrite() {
    std::string().swap(m_Png);
    Redecodable().erase(this);
    m_Pixels.resize(static_cast<std::size_t>(m_Width) * m_Height);
}

bool Texture::SetPixels32(std::span<const Color32> pixels) {
    if (pixels.size() != static_cast<std::size_t>(m_Width) * m_Height) return false;
    Overwrite();
    for (int row = 0; row < m_Height; ++row)
        std::copy_n(&pixels[static_cast<std::size_t>(row) * m_Width], m_Width,
                    &m_Pixels[static_cast<std::size_t>(m_Height - 1 - row) * m_Width]);
    ++m_Version;
    return true;
}

bool Texture::IsOpaque() const {
    if (m_OpaqueVersion != m_Version) {
        const PixelBuffer& pixels = Pixels();
        m_Opaque = std::all_of(pixels.begin(), pixels.end(), [](Color32 p) { return p.a == 255; });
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
    const std::array<int, 4> key{x0, y0, x1, y1};
    if (const auto known = m_Regions.find(key); known != m_Regions.end()) return known->second;
    const PixelBuffer& pixels = Pixels();
    RegionInfo info{GetPixel(x0, y0), true};
    for (int y = y0; y < y1 && (info.uniformColor || info.opaque); ++y) {
        const Color32* row = &pixels[static_cast<std::size_t>(m_Height - 1 - y) * m_Width];
        for (int x = x0; x < x1; ++x) {
            if (info.uniformColor && !(row[x] == *info.uniformColor)) info.uniformColor.reset();
            info.opaque = info.opaque && row[x].a == 255;
        }
    }
    m_Regions.emplace(key, info);
    return info;
}

void Texture::Fill(Color32 color) {
    Overwrite();
    std::fill(m_Pixels.begin(), m_Pixels.end(), color);
    ++m_Version;
}

}  // namespace Engine
