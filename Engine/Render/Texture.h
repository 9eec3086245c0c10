#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "Engine/Core/Object.h"
#include "Engine/Math/Color.h"

namespace Engine {

enum class TextureWrapMode { Clamp, Repeat };
enum class FilterMode { Point, Bilinear };

// An RGBA image in memory that renderers draw from. Pixel coordinates have (0, 0) at the
// bottom-left, as sprite rectangles do. Every change bumps the content version, so a backend
// re-uploads only textures that changed (no Apply step to forget).
class Texture final : public Object {
public:
    // Transparent black. Sizes below 1 become 1.
    Texture(int width, int height);

    // Null (and a log line) when the file is missing or not a decodable image.
    static std::shared_ptr<Texture> LoadPng(const std::filesystem::path& file);
    static std::shared_ptr<Texture> Decode(std::span<const std::uint8_t> encoded);

    // Decoding split in two, so the costly half can run on worker threads: DecodePng touches no
    // Object and writes no log (any thread); FromDecoded makes the texture, or logs the error
    // Decode would have logged (frame-loop thread). Decode(png) == FromDecoded(DecodePng(png)).
    struct Decoded {
        int width = 0;
        int height = 0;
        std::vector<Color32> pixels;  // top row first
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
    const Color32* TopDownData() const { return m_Pixels.data(); }
    std::uint64_t GetContentVersion() const { return m_Version; }
    // Whether every pixel has alpha 255: drawn in an opaque colour, such a texture hides what is
    // under it, so backends may skip blending. Scanned once after each change.
    bool IsOpaque() const;
    // What the pixels of [x0, x1) x [y0, y1) hold (clamped to the image; y from the bottom): the
    // one colour of them all, if they hold one (such a region draws as a plain fill, without
    // sampling), and whether all are opaque (such a region hides what is under it). Remembered
    // for a few regions per content version, as sprites ask for the same ones every frame.
    struct RegionInfo {
        std::optional<Color32> uniformColor;
        bool opaque = false;
    };
    RegionInfo GetRegionInfo(int x0, int y0, int x1, int y1) const;

private:
    int Index(int x, int y) const;

    int m_Width;
    int m_Height;
    std::vector<Color32> m_Pixels;  // top row first, like image files and SDL surfaces
    TextureWrapMode m_WrapMode = TextureWrapMode::Clamp;
    FilterMode m_FilterMode = FilterMode::Bilinear;
    std::uint64_t m_Version = 1;
    mutable std::uint64_t m_OpaqueVersion = 0;  // the content version m_Opaque was found for
    mutable bool m_Opaque = false;
    struct Region {
        int x0, y0, x1, y1;
        RegionInfo info;
    };
    mutable std::uint64_t m_RegionsVersion = 0;  // the content version m_Regions hold for
    mutable std::vector<Region> m_Regions;
};

}  // namespace Engine
