// pngrepack IN OUT: rewrites a PNG so that it decodes fast, with the same pixels. Every row is
// stored unfiltered: the rasteriser's adaptive filters (Paeth above all) cost the decoder about
// as much again as inflating, and on flat-coloured art unfiltered rows even compress smaller.
// Art of at most 256 colours (alpha included) becomes an 8-bit palette image, which the game keeps
// in memory as one byte a pixel; other 8-bit RGB stays RGB and anything with alpha becomes 8-bit
// RGBA. IN and OUT may be the same file.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

struct Image {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    std::vector<png_byte> pixels;
    std::vector<png_color> palette;  // PNG_COLOR_TYPE_PALETTE: pixels are indices into it
    std::vector<png_byte> alphas;    // the palette's alpha, up to its last translucent entry
};

// Rewrites the pixels as indices when they hold 256 colours or fewer, in order of first use.
void Palettize(Image& image) {
    const std::size_t channels = image.colorType == PNG_COLOR_TYPE_RGB_ALPHA ? 4 : 3;
    std::unordered_map<std::uint32_t, png_byte> index;
    std::vector<png_byte> indices(image.pixels.size() / channels);
    std::vector<std::uint32_t> colours;
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const png_byte* p = &image.pixels[i * channels];
        const std::uint32_t alpha = channels == 4 ? p[3] : 255u;
        const std::uint32_t colour = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | alpha << 24;
        auto [at, added] = index.try_emplace(colour, static_cast<png_byte>(colours.size()));
        if (added) {
            if (colours.size() == 256) return;
            colours.push_back(colour);
        }
        indices[i] = at->second;
    }
    for (const std::uint32_t c : colours) {
        image.palette.push_back({static_cast<png_byte>(c), static_cast<png_byte>(c >> 8), static_cast<png_byte>(c >> 16)});
        image.alphas.push_back(static_cast<png_byte>(c >> 24));
    }
    while (!image.alphas.empty() && image.alphas.back() == 255) image.alphas.pop_back();
    image.colorType = PNG_COLOR_TYPE_PALETTE;
    image.pixels = std::move(indices);
}

struct Source {
    const std::vector<png_byte>* bytes;
    std::size_t offset;
};

void ReadBytes(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<Source*>(png_get_io_ptr(png));
    if (count > source->bytes->size() - source->offset) png_error(png, "truncated file");
    std::copy_n(source->bytes->data() + source->offset, count, out);
    source->offset += count;
}

[[noreturn]] void OnError(png_structp png, png_const_charp message) {
    std::fprintf(stderr, "pngrepack: %s\n", message);
    png_longjmp(png, 1);
}

bool Read(const std::vector<png_byte>& bytes, Image& image) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) return false;
    Source source{&bytes, 0};
    std::vector<png_bytep> rows;
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, ReadBytes);
        png_read_info(png, info);
        png_set_strip_16(png);
        png_set_expand(png);
        png_set_gray_to_rgb(png);
        png_set_interlace_handling(png);
        png_read_update_info(png, info);
        image.width = png_get_image_width(png, info);
        image.height = png_get_image_height(png, info);
        image.colorType = png_get_channels(png, info) == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
        const std::size_t stride = png_get_rowbytes(png, info);
        image.pixels.resize(stride * image.height);
        rows.resize(image.height);
        for (png_uint_32 y = 0; y < image.height; ++y) rows[y] = &image.pixels[y * stride];
        png_read_image(png, rows.data());
        ok = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    return ok;
}

bool Write(std::FILE* out, Image& image) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) return false;
    const std::size_t stride = image.pixels.size() / image.height;
    std::vector<png_bytep> rows(image.height);
    for (png_uint_32 y = 0; y < image.height; ++y) rows[y] = &image.pixels[y * stride];
    volatile bool ok = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, out);
        png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
        png_set_IHDR(png, info, image.width, image.height, 8, image.colorType, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
        if (!image.palette.empty())
            png_set_PLTE(png, info, image.palette.data(), static_cast<int>(image.palette.size()));
        if (!image.alphas.empty())
            png_set_tRNS(png, info, image.alphas.data(), static_cast<int>(image.alphas.size()), nullptr);
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: pngrepack IN OUT\n", stderr);
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<png_byte> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    Image image;
    if (!in.good() && !in.eof()) return std::fprintf(stderr, "pngrepack: cannot read %s\n", argv[1]), 1;
    if (!Read(bytes, image) || image.height == 0) return std::fprintf(stderr, "pngrepack: %s is no PNG\n", argv[1]), 1;
    Palettize(image);
    const std::string temporary = std::string(argv[2]) + ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) return std::fprintf(stderr, "pngrepack: cannot write %s\n", temporary.c_str()), 1;
    const bool written = Write(out, image);
    if (std::fclose(out) != 0 || !written) return std::fprintf(stderr, "pngrepack: cannot write %s\n", argv[2]), 1;
    std::error_code ec;
    std::filesystem::rename(temporary, argv[2], ec);
    if (ec) return std::fprintf(stderr, "pngrepack: %s: %s\n", argv[2], ec.message().c_str()), 1;
    return 0;
}
