#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math/Color.h"

namespace Engine {

// One font file opened at one pixel size by SDL_ttf: what Font measures and draws text with.
// Frame-loop thread only.
class SdlTtfFace {
public:
    ~SdlTtfFace();
    SdlTtfFace(const SdlTtfFace&) = delete;
    SdlTtfFace& operator=(const SdlTtfFace&) = delete;

    // Loads and starts SDL_ttf on the first call; false, logged once, when it cannot.
    static bool StartLibrary();
    // From the file's bytes when mapped (they must outlive the face), else from the file. Null
    // when it cannot be opened, with the reason in `why`.
    static std::unique_ptr<SdlTtfFace> Open(const void* mapped, std::size_t mappedSize,
                                            const std::filesystem::path& file, int pixelSize, std::string& why);

    int GetAscent() const;
    int GetDescent() const;  // pixels below the baseline (positive)
    int GetLineSkip() const;
    // Width in pixels of UTF-8 text on one line; 0 when it cannot be measured.
    int MeasureWidth(std::string_view utf8) const;
    // White text with its coverage as alpha, rows top first. False when it cannot be drawn.
    bool Render(std::string_view utf8, std::vector<Color32>& pixels, int& width, int& height) const;

private:
    explicit SdlTtfFace(void* font) : m_Font(font) {}
    void* m_Font;  // a TTF_Font*
};

}  // namespace Engine
