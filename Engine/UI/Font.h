#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Math/Color.h"

namespace Engine {

class SdlTtfFace;

// A TrueType font file, opened at each pixel size asked for. The UI's default is DejaVu Sans
// from the system's font package (the product's FONT setting names another file), found at run
// time.
// Frame-loop thread only.
class Font {
public:
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null, with a log line, when the file cannot be opened as a font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    // The default font (loaded once): the FONT setting when it names a usable font, else (with a
    // warning when it was set) DejaVu Sans; null, logged once, when none is installed.
    static std::shared_ptr<Font> GetDefault();
    // The path of a font file under the system font folders, or empty.
    static std::filesystem::path FindSystemFont(std::string_view fileName = "DejaVuSans.ttf");

    struct Metrics {
        int ascent = 0;    // pixels above the baseline
        int descent = 0;   // pixels below it (positive)
        int lineSkip = 0;  // baseline to baseline
    };
    // False when the size cannot be opened.
    bool GetMetrics(int pixelSize, Metrics& out);
    // Width in pixels of UTF-8 text on one line.
    int MeasureWidth(std::string_view utf8, int pixelSize);
    // White text with its coverage as alpha, rows top first; width 0 for empty text.
    bool Render(std::string_view utf8, int pixelSize, std::vector<Color32>& pixels, int& width, int& height);

private:
    // Load without the log line: null and why.
    static std::shared_ptr<Font> TryLoad(const std::filesystem::path& file, std::string& why);
    explicit Font(std::filesystem::path file);
    // The font at a size (UI/Backends/SdlTtfFace.h). A failure is logged, or, given `why`, told
    // there instead.
    SdlTtfFace* Open(int pixelSize, std::string* why = nullptr);

    std::filesystem::path m_File;
    // The file mapped into memory once, so every size reads from it without a system call (read
    // through a file handle, each size's glyph loads cost a seek and a read); null if unmappable.
    const void* m_Mapped = nullptr;
    std::size_t m_MappedSize = 0;
    std::map<int, std::unique_ptr<SdlTtfFace>> m_Sizes;  // null: the size did not open
};

}  // namespace Engine
