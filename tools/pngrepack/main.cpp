// pngrepack IN OUT: rewrites a PNG so that it decodes fast, with the same pixels. Every row is
// stored unfiltered: the rasteriser's adaptive filters (Paeth above all) cost the decoder about
// as much again as inflating, and on flat-coloured art unfiltered rows even compress smaller.
// 8-bit RGB stays RGB, anything with alpha becomes 8-bit RGBA. IN and OUT may be the same file.
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct Image {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    std::vector<png_byte> pixels;
};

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
