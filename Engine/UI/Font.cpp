#include "Engine/UI/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Platform/SystemLibrary.h"

namespace Engine {

namespace {

// SDL_ttf, loaded when the first font is: it brings FreeType, HarfBuzz and GLib, which a run that
// shows no text (--version, --help) has no use for.
struct TtfApi {
    decltype(&TTF_WasInit) WasInit = nullptr;
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_OpenFontRW) OpenFontRW = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_FontAscent) FontAscent = nullptr;
    decltype(&TTF_FontDescent) FontDescent = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_SizeUTF8) SizeUTF8 = nullptr;
    decltype(&TTF_RenderUTF8_Blended) RenderUTF8_Blended = nullptr;
};

TtfApi s_Ttf;

bool EnsureTtf() {
    static const bool ok = [] {
        static SystemLibrary library("libSDL2_ttf-2.0.so.0");
        TtfApi& t = s_Ttf;
        const bool found = library.Find("TTF_WasInit", t.WasInit) && library.Find("TTF_Init", t.Init) &&
                           library.Find("TTF_OpenFont", t.OpenFont) &&
                           library.Find("TTF_OpenFontRW", t.OpenFontRW) && library.Find("TTF_CloseFont", t.CloseFont) &&
                           library.Find("TTF_FontAscent", t.FontAscent) &&
                           library.Find("TTF_FontDescent", t.FontDescent) &&
                           library.Find("TTF_FontLineSkip", t.FontLineSkip) && library.Find("TTF_SizeUTF8", t.SizeUTF8) &&
                           library.Find("TTF_RenderUTF8_Blended", t.RenderUTF8_Blended);
        if (!found) {
            Debug::LogError("The font library could not start: " + library.GetError());
            return false;
        }
        if (t.WasInit() || t.Init() == 0) return true;
        Debug::LogError(std::string("The font library could not start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

// Pixel sizes are clamped: a huge label must not ask the rasteriser for a gigantic bitmap.
int ClampSize(int pixelSize) { return std::clamp(pixelSize, 1, 512); }

}  // namespace

Font::Font(std::filesystem::path file) : m_File(std::move(file)) {
    const int fd = ::open(m_File.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);  // a FIFO must not block
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_size > 0) {
        void* mapped = ::mmap(nullptr, static_cast<std::size_t>(info.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
        if (mapped != MAP_FAILED) {
            m_Mapped = mapped;
            m_MappedSize = static_cast<std::size_t>(info.st_size);
        }
    }
    if (fd >= 0) ::close(fd);
}

Font::~Font() {
    for (auto& [size, font] : m_Sizes)
        if (font) s_Ttf.CloseFont(static_cast<TTF_Font*>(font));
    if (m_Mapped) ::munmap(const_cast<void*>(m_Mapped), m_MappedSize);
}

std::shared_ptr<Font> Font::TryLoad(const std::filesystem::path& file, std::string& why) {
    if (!EnsureTtf()) {
        why = "the font library did not start";
        return nullptr;
    }
    // Opening a FIFO or a device would block or read without end.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        why = ec ? ec.message() : "not a file";
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font(file));
    if (!font->Open(16, &why)) return nullptr;
    return font;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    std::string why;
    std::shared_ptr<Font> font = TryLoad(file, why);
    if (!font) Debug::LogError("Cannot open the font " + file.string() + ": " + why);
    return font;
}

std::filesystem::path Font::FindSystemFont(std::string_view fileName) {
    const std::filesystem::path known = std::filesystem::path("/usr/share/fonts/truetype/dejavu") / fileName;
    std::error_code ec;
    if (std::filesystem::is_regular_file(known, ec)) return known;
    for (const char* root : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::filesystem::recursive_directory_iterator it(root, std::filesystem::directory_options::skip_permission_denied, ec);
        for (; !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
            if (it->path().filename() == fileName) return it->path();
    }
    return {};
}

std::shared_ptr<Font> Font::GetDefault() {
    static const std::shared_ptr<Font> font = [] {
        if (const char* env = std::getenv("FUSERELAY_FONT"); env && *env) {
            std::string why;
            if (auto chosen = TryLoad(env, why)) return chosen;
            // Without a font every text would vanish: the usual one is better than none.
            Debug::LogWarning(std::string("FUSERELAY_FONT=") + env + " is not a usable font (" + why +
                              "); using DejaVuSans.ttf");
        }
        const std::filesystem::path file = FindSystemFont();
        if (file.empty()) {
            Debug::LogError("No UI font: DejaVuSans.ttf is not installed (package fonts-dejavu-core)");
            return std::shared_ptr<Font>();
        }
        return Load(file);
    }();
    return font;
}

void* Font::Open(int pixelSize, std::string* why) {
    pixelSize = ClampSize(pixelSize);
    auto it = m_Sizes.find(pixelSize);
    if (it != m_Sizes.end()) return it->second;
    TTF_Font* font = nullptr;
    if (EnsureTtf()) {
        SDL_RWops* memory = m_Mapped && m_MappedSize <= static_cast<std::size_t>(INT32_MAX)
                                ? SDL_RWFromConstMem(m_Mapped, static_cast<int>(m_MappedSize))
                                : nullptr;
        font = memory ? s_Ttf.OpenFontRW(memory, 1, pixelSize) : s_Ttf.OpenFont(m_File.string().c_str(), pixelSize);
    }
    if (!font && why) {
        *why = TTF_GetError();
        return nullptr;  // not remembered: the caller drops this font
    }
    if (!font) Debug::LogError("Cannot open the font " + m_File.string() + ": " + TTF_GetError());
    m_Sizes[pixelSize] = font;
    return font;
}

bool Font::GetMetrics(int pixelSize, Metrics& out) {
    auto* font = static_cast<TTF_Font*>(Open(pixelSize));
    if (!font) return false;
    out.ascent = s_Ttf.FontAscent(font);
    out.descent = -s_Ttf.FontDescent(font);
    out.lineSkip = s_Ttf.FontLineSkip(font);
    return true;
}

int Font::MeasureWidth(std::string_view utf8, int pixelSize) {
    auto* font = static_cast<TTF_Font*>(Open(pixelSize));
    if (!font || utf8.empty()) return 0;
    int w = 0, h = 0;
    if (s_Ttf.SizeUTF8(font, std::string(utf8).c_str(), &w, &h) != 0) return 0;
    return w;
}

bool Font::Render(std::string_view utf8, int pixelSize, std::vector<Color32>& pixels, int& width, int& height) {
    width = height = 0;
    pixels.clear();
    auto* font = static_cast<TTF_Font*>(Open(pixelSize));
    if (!font) return false;
    if (utf8.empty()) return true;
    SDL_Surface* rendered = s_Ttf.RenderUTF8_Blended(font, std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes r, g, b, a
    SDL_FreeSurface(rendered);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        const auto* row = static_cast<const Uint8*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < width; ++x) {
            const Uint8* p = row + x * 4;
            pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x)] =
                Color32{255, 255, 255, p[3]};
        }
    }
    SDL_FreeSurface(rgba);
    return true;
}

}  // namespace Engine
