// libFuzzer target for the image decoder behind atlases and downloaded textures: any bytes give
// pixels or an error, never a crash, a hang or a buffer sized from a header beyond the bound (the
// RSS limit catches one), and a decoded image has exactly its pixels.
//   build/fuzz/fuzz/fuzz_ImageDecoderFuzz -max_total_time=60 -rss_limit_mb=1024 build/fuzz/corpus/image fuzz/corpus/ImageDecoder

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "Engine/Render/Texture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> encoded(data, size);
    if (const auto jpeg = Engine::Texture::JpegSize(encoded)) {
        if (jpeg->width < 0 || jpeg->height < 0 || jpeg->width > 65535 || jpeg->height > 65535) std::abort();
    }
    const Engine::Texture::Decoded decoded = Engine::Texture::DecodePng(encoded);
    if (!decoded.error.empty()) {
        if (!decoded.pixels.empty() || !decoded.indices.empty()) std::abort();
        return 0;
    }
    if (!Engine::Texture::WithinDecodeBound(decoded.width, decoded.height)) std::abort();
    const std::size_t count = static_cast<std::size_t>(decoded.width) * decoded.height;
    // RGBA, or a palette image's indices into its 256 colours.
    if (decoded.indices.empty() ? decoded.pixels.size() != count
                                : !decoded.pixels.empty() || decoded.indices.size() != count || decoded.palette.size() != 256)
        std::abort();
    return 0;
}
