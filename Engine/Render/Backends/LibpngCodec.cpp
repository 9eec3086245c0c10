// Texture's PNG backend on libpng and zlib (linked in: the game's own art is all PNG, so every
// run decodes some). Limits: Texture's decode bound, enforced from the header before any buffer is
// sized (libpng's user limits, then the pixel count), compressed text chunks capped at 1 MiB;
// 16-bit channels are cut to 8 and no gamma is applied, as SDL_image does; what follows the image
// data is never read. Errors unwind through libpng's setjmp: only objects made before it live
// across it. zlib's Adler-32 over the inflated pixels is skipped (every chunk's CRC is checked).
#include "Engine/Render/Backends/LibpngCodec.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <new>

namespace Engine::LibpngCodec {

namespace {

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

// Errors unwind to the setjmp in ReadRows; nothing reaches stderr (workers must stay quiet).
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

bool Allocate(Texture::Decoded& out, std::vector<png_bytep>& rows, png_uint_32 width, png_uint_32 height,
              bool indexed) noexcept {
    const std::size_t count = static_cast<std::size_t>(width) * height;
    try {
        if (indexed) {
            out.indices.resize(count);
            out.palette.resize(256);
        } else {
            out.pixels.resize(count);
        }
        rows.resize(height);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (png_uint_32 y = 0; y < height; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * width;
        rows[y] = indexed ? &out.indices[row] : reinterpret_cast<png_bytep>(&out.pixels[row]);
    }
    return true;
}

// A palette image's colours as expanding it would give them: entries without tRNS alpha are
// opaque, and the ones past the palette (a damaged file's indices) opaque black.
void ReadPalette(png_structp png, png_infop info, Texture::Decoded& out) {
    png_colorp colours = nullptr;
    int count = 0;
    png_get_PLTE(png, info, &colours, &count);
    png_bytep alphas = nullptr;
    int translucent = 0;
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_get_tRNS(png, info, &alphas, &translucent, nullptr);
    for (int i = 0; i < 256; ++i) {
        const png_color c = i < count ? colours[i] : png_color{0, 0, 0};
        out.palette[static_cast<std::size_t>(i)] = {c.red, c.green, c.blue, i < translucent ? alphas[i] : png_byte{255}};
    }
}

// The same transforms the SDL_image PNG loader applies (16 bits cut to 8, no gamma change, a
// transparent colour or palette entry becomes alpha 0), so pixels match what it decoded. Only
// objects made before setjmp live across it: a longjmp must not skip a destructor.
bool ReadRows(PngSource& source, Texture::Decoded& out, std::vector<png_bytep>& rows) {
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
        // A palette image stays one index a pixel (a quarter of its RGBA size); the rest becomes RGBA.
        const bool indexed = png_get_color_type(png, info) == PNG_COLOR_TYPE_PALETTE;
        png_set_strip_16(png);
        png_set_packing(png);
        if (!indexed) {
            png_set_expand(png);  // low-bit grey to 8-bit channels, tRNS to alpha
            png_set_gray_to_rgb(png);
            png_set_filler(png, 0xff, PNG_FILLER_AFTER);
        }
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        const png_uint_32 width = png_get_image_width(png, info);
        const png_uint_32 height = png_get_image_height(png, info);
        if (static_cast<std::uint64_t>(width) * height > Texture::c_MaxDecodedPixels) png_error(png, "too large");
        if (png_get_rowbytes(png, info) != static_cast<std::size_t>(width) * (indexed ? 1 : 4))
            png_error(png, "unexpected layout");
        if (!Allocate(out, rows, width, height, indexed)) png_error(png, "out of memory");
        if (indexed) ReadPalette(png, info, out);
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

}  // namespace

// What the header claims, read before libpng sees it: the signature, then the IHDR chunk's length
// and type, then its width and height. Empty when the bound holds (or there is no such header:
// the decoder then refuses the file for what it is).
std::string ClaimBeyondBound(std::span<const std::uint8_t> encoded) {
    if (encoded.size() < 24 || std::memcmp(encoded.data() + 12, "IHDR", 4) != 0) return {};
    const std::uint32_t width = BigEndian32(encoded.data() + 16);
    const std::uint32_t height = BigEndian32(encoded.data() + 20);
    return Texture::WithinDecodeBound(width, height) ? std::string() : Texture::DescribeBound(width, height);
}

// What decoding will need, checked without inflating anything: the chunks up to the end of the
// image data are whole, the critical ones with their CRCs (libpng skips a damaged ancillary chunk
// and reads nothing after the image data), and the header describes a PNG. The image's size.
bool Check(std::span<const std::uint8_t> png, int& width, int& height) {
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

bool Read(std::span<const std::uint8_t> png, Texture::Decoded& out) {
    PngSource source{png.data(), png.size(), 0};
    std::vector<png_bytep> rows;
    return ReadRows(source, out, rows);
}

// RGBA rows, top first, to a PNG in memory. Objects living across setjmp are made before it.
bool Write(const Color32* pixels, int width, int height, std::vector<std::uint8_t>& out) {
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

}  // namespace Engine::LibpngCodec
