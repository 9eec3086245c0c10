#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"

namespace Engine {

// Allocates like std::allocator but leaves elements made without a value unset, so a buffer that a
// decoder overwrites whole is not zero-filled first (megabytes for the game's art).
template <class T>
struct UninitializedAllocator : std::allocator<T> {
    template <class U>
    struct rebind {
        using other = UninitializedAllocator<U>;
    };
    UninitializedAllocator() = default;
    template <class U>
    UninitializedAllocator(const UninitializedAllocator<U>&) noexcept {}
    template <class U>
    void construct(U*) noexcept {}
    template <class U, class... Args>
    void construct(U* at, Args&&... args) {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }
};

// RGBA pixels; resize leaves new pixels unset.
using PixelBuffer = std::vector<Color32, UninitializedAllocator<Color32>>;
// A palette image's pixels, an index a pixel; likewise unset when resized.
using IndexBuffer = std::vector<std::uint8_t, UninitializedAllocator<std::uint8_t>>;

enum class TextureWrapMode { Clamp, Repeat };
enum class FilterMode { Point, Bilinear };

// An RGBA image in memory that renderers draw from. Pixel coordinates have (0, 0) at the
// bottom-left, as sprite rectangles do. Every change bumps the content version, so a backend
// re-uploads only textures that changed (no Apply step to forget).
//
// A texture decoded from a PNG keeps the encoded bytes and decodes its pixels the first time
// anything reads them (drawing, GetPixel, saving): art that a run never shows costs its file's
// size, not its pixels', and art not shown lately lets its pixels go again (GetLastRead). A palette
// PNG (the build stores art of 256 colours or fewer so) is held as its indices, a byte a pixel,
// which the software renderer samples as they are (GetIndexed); RGBA is made of them only for
// what needs it (a window's upload, GetPixels32, saving) and goes with ReleasePixels.
// Frame-loop thread, like every Object.
class Texture final : public Object {
public:
    // Transparent black. Sizes below 1 become 1.
    Texture(int width, int height);
    ~Texture() override;

    // Decoded images are bounded before any pixel buffer is sized from what a header claims: a
    // few bytes of PNG can claim 30000 x 30000 pixels. Within the bound the largest art and a
    // screenshot of the largest window fit.
    static constexpr std::uint32_t c_MaxDecodedSide = 8192;
    static constexpr std::uint64_t c_MaxDecodedPixels = 8192ull * 4096;  // 128 MiB of RGBA
    static constexpr std::size_t c_MaxEncodedBytes = std::size_t{64} << 20;
    static bool WithinDecodeBound(std::uint64_t width, std::uint64_t height);
    static std::string DescribeBound(std::uint64_t width, std::uint64_t height);

    // Null (and a log line) when the file is missing or not a decodable image.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file);
    // PNG or JPEG; null (and a log line) for anything else, or an image beyond the bound. A PNG
    // is checked whole now (every chunk's length and CRC, the header, the end) and its pixels
    // decoded on first use; should that still fail, the log says so and the texture is
    // transparent. A JPEG is decoded now.
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> encoded);
    // The same for bytes read from a file: a PNG keeps these very bytes rather than a copy.
    static std::shared_ptr<Texture> DecodeBytes(std::string&& bytes);

    // The size a JPEG's frame header claims, or nothing when none comes before the image data.
    struct ImageSize {
        int width = 0;
        int height = 0;
    };
    static std::optional<ImageSize> JpegSize(std::span<const std::uint8_t> encoded);

    // Decoding split in two, so the costly half can run on worker threads: DecodePng touches no
    // Object and writes no log (any thread); FromDecoded makes the texture, or logs the error
    // Decode would have logged (frame-loop thread). Decode(png) == FromDecoded(DecodePng(png)).
    struct Decoded {
        int width = 0;
        int height = 0;
        PixelBuffer pixels;           // top row first; empty for a palette image
        IndexBuffer indices;          // a palette image's pixels, top row first
        std::vector<Color32> palette;  // its 256 colours, with indices
        std::string error;            // empty when decoding succeeded
    };
    static bool IsPng(std::span<const std::uint8_t> encoded);
    static Decoded DecodePng(std::span<const std::uint8_t> encoded);
    static std::shared_ptr<Texture> FromDecoded(Decoded decoded);
    bool SavePng(const std::filesystem::path& file) const;

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }

    // Coordinates outside the image are clamped (or wrapped with Repeat), as sampling does.
    Color32 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color32 color);
    // Bottom row first, left to right; SetPixels32 ignores a span of the wrong size.
    std::vector<Color32> GetPixels32() const;
    bool SetPixels32(std::span<const Color32> pixels);
    void Fill(Color32 color);

    TextureWrapMode GetWrapMode() const { return m_WrapMode; }
    void SetWrapMode(TextureWrapMode mode) { m_WrapMode = mode; }
    FilterMode GetFilterMode() const { return m_FilterMode; }
    void SetFilterMode(FilterMode mode) { m_FilterMode = mode; ++m_Version; }

    // For backends: rows top first, tightly packed RGBA bytes.
    const Color32* TopDownData() const { return Pixels().data(); }
    // For backends that sample a palette image as it is held: its indices, rows top first, and
    // 256 colours. Null indices when the texture holds RGBA.
    struct Indexed {
        const std::uint8_t* indices = nullptr;
        const Color32* palette = nullptr;
    };
    Indexed GetIndexed() const;
    std::uint64_t GetContentVersion() const { return m_Version; }
    // Whether every pixel has alpha 255: drawn in an opaque colour, such a texture hides what is
    // under it, so backends may skip blending. Scanned once after each change.
    bool IsOpaque() const;
    // What the pixels of [x0, x1) x [y0, y1) hold (clamped to the image; y from the bottom): the
    // one colour of them all, if they hold one (such a region draws as a plain fill, without
    // sampling), and whether all are opaque (such a region hides what is under it). Remembered
    // for every region asked for until the content changes, as sprites ask for the same ones.
    struct RegionInfo {
        std::optional<Color32> uniformColor;
        bool opaque = false;
    };
    RegionInfo GetRegionInfo(int x0, int y0, int x1, int y1) const;
    // For backends that keep a copy of their own (a window's renderer): frees the pixels when
    // they can be decoded again, that is, of a texture made from a PNG and not changed since, and
    // the RGBA made of a palette image's indices. The content and its version stay the same; the
    // next read decodes them anew.
    void ReleasePixels() const;
    bool HasPixelsInMemory() const { return !m_Pixels.empty() || !m_Indices.empty(); }
    // When the pixels of a texture made from a PNG were last read, in unscaled game seconds. Its
    // decoded pixels go once it has not been read for a second and another texture decodes.
    double GetLastRead() const { return m_LastRead; }

private:
    struct Adopt {};
    Texture(int width, int height, PixelBuffer pixels, Adopt);
    Texture(int width, int height, IndexBuffer indices, std::vector<Color32> palette, Adopt);
    Texture(int width, int height, std::string png, Adopt);
    int Index(int x, int y) const;
    // Decodes the PNG when its pixels are not in memory.
    void Load() const;
    // RGBA, decoded (and made of the indices) on demand; the mutable form no longer matches the
    // PNG, which is let go, nor the indices.
    const PixelBuffer& Pixels() const;
    PixelBuffer& MutablePixels();
    void Overwrite();
    void DropIndices() const;
    Color32 At(std::size_t topDownIndex) const;  // once loaded; without making RGBA of indices

    int m_Width;
    int m_Height;
    mutable PixelBuffer m_Pixels;  // top row first, like image files and SDL surfaces; empty until decoded
    // A palette image: its indices and colours hold the content, m_Pixels (when not empty) is
    // RGBA made of them.
    mutable IndexBuffer m_Indices;
    mutable std::vector<Color32> m_Palette;
    mutable std::string m_Png;  // the PNG the pixels come from, while they match it, else empty
    mutable double m_LastRead = 0.0;  // unscaled game time
    TextureWrapMode m_WrapMode = TextureWrapMode::Clamp;
    FilterMode m_FilterMode = FilterMode::Bilinear;
    std::uint64_t m_Version = 1;
    mutable std::uint64_t m_OpaqueVersion = 0;  // the content version m_Opaque was found for
    mutable bool m_Opaque = false;
    // Every region asked for since the content last changed: sprites ask for the same few each
    // frame, and an answer must not decode pixels a window's renderer has already let go.
    mutable std::uint64_t m_RegionsVersion = 0;  // the content version m_Regions hold for
    mutable std::map<std::array<int, 4>, RegionInfo> m_Regions;
};

}  // namespace Engine
