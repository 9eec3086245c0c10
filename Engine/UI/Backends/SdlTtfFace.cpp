// Font's rasteriser on SDL_ttf: opens a font file at a pixel size, measures and draws UTF-8 text
// as white with coverage in alpha. Loaded when the first font is: SDL_ttf brings FreeType,
// HarfBuzz and GLib, which a run that shows no text (--version, --help) has no use for. Limits:
// one line per call (no wrapping here), sizes as Font clamps them. Depends on SDL2 and, at run
// time, libSDL2_ttf-2.0.so.0.
#include "Engine/UI/Backends/SdlTtfFace.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>

#include "Engine/Core/Log.h"
#include "Engine/Platform/SystemLibrary.h"

namespace Engine {

namespace {

// Function pointers typed from the SDL_ttf header with decltype, so each call is checked against
// the real signature although the library is only opened at run time. They stay null until
// StartTtf fills them.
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

bool StartTtf() {
    // A function-local static runs the lambda once, so the outcome, failure included, is
    // remembered: later calls neither retry nor log again.
    static const bool ok = [] {
        // Static as well, so the library object outlives this lambda, just as the pointers taken
        // from it do.
        static SystemLibrary library("libSDL2_ttf-2.0.so.0");
        TtfApi& t = s_Ttf;
        // The chain stops at the first symbol that is not found, leaving the later pointers null;
        // Open then refuses to create a face, so none of them is called.
        const bool found =
            library.Find("TTF_WasInit", t.WasInit) && library.Find("TTF_Init", t.Init) &&
            library.Find("TTF_OpenFont", t.OpenFont) && library.Find("TTF_OpenFontRW", t.OpenFontRW) &&
            library.Find("TTF_CloseFont", t.CloseFont) && library.Find("TTF_FontAscent", t.FontAscent) &&
            library.Find("TTF_FontDescent", t.FontDescent) && library.Find("TTF_FontLineSkip", t.FontLineSkip) &&
            library.Find("TTF_SizeUTF8", t.SizeUTF8) && library.Find("TTF_RenderUTF8_Blended", t.RenderUTF8_Blended);
        if (!found) {
            Debug::LogError("The font library could not start: " + library.GetError());
            return false;
        }
        // A non-zero WasInit means SDL_ttf is already running and needs no second start; Init
        // reports success as 0.
        if (t.WasInit() || t.Init() == 0) return true;
        Debug::LogError(std::string("The font library could not start: ") + TTF_GetError());
        return false;
    }();
    return ok;
}

TTF_Font* Native(void* font) { return static_cast<TTF_Font*>(font); }

}  // namespace

bool SdlTtfFace::StartLibrary() { return StartTtf(); }

std::unique_ptr<SdlTtfFace> SdlTtfFace::Open(const void* mapped, std::size_t mappedSize,
                                             const std::filesystem::path& file, int pixelSize, std::string& why) {
    if (!StartTtf()) {
        why = "the font library did not start";
        return nullptr;
    }
    // SDL takes the size as an int, so a mapping above INT32_MAX bytes, like a missing one, goes
    // through the file path instead.
    SDL_RWops* memory = mapped && mappedSize <= static_cast<std::size_t>(INT32_MAX)
                            ? SDL_RWFromConstMem(mapped, static_cast<int>(mappedSize))
                            : nullptr;
    // The 1 hands the stream over to SDL_ttf, which closes it with the font or when opening fails.
    // Glyphs are read from it on demand, which is why the mapped bytes must outlive the face.
    TTF_Font* font = memory ? s_Ttf.OpenFontRW(memory, 1, pixelSize) : s_Ttf.OpenFont(file.string().c_str(), pixelSize);
    if (!font) {
        why = TTF_GetError();
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not reach it.
    return std::unique_ptr<SdlTtfFace>(new SdlTtfFace(font));
}

SdlTtfFace::~SdlTtfFace() { s_Ttf.CloseFont(Native(m_Font)); }

int SdlTtfFace::GetAscent() const { return s_Ttf.FontAscent(Native(m_Font)); }
// SDL_ttf gives the descent as a negative offset from the baseline: -5 becomes 5 here.
int SdlTtfFace::GetDescent() const { return -s_Ttf.FontDescent(Native(m_Font)); }
int SdlTtfFace::GetLineSkip() const { return s_Ttf.FontLineSkip(Native(m_Font)); }

int SdlTtfFace::MeasureWidth(std::string_view utf8) const {
    int w = 0, h = 0;
    // A string_view need not end in a null, so it is copied into a string before the C call.
    if (s_Ttf.SizeUTF8(Native(m_Font), std::string(utf8).c_str(), &w, &h) != 0) return 0;
    return w;
}

bool SdlTtfFace::Render(std::string_view utf8, std::vector<Color32>& pixels, int& width, int& height) const {
    SDL_Surface* rendered =
        s_Ttf.RenderUTF8_Blended(Native(m_Font), std::string(utf8).c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return false;
    // On a little-endian machine this packed format puts alpha in the fourth byte, which p[3]
    // below relies on.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ABGR8888, 0);  // bytes r, g, b, a
    // Released before the check, so a failed conversion does not leak the first surface.
    SDL_FreeSurface(rendered);
    if (!rgba) return false;
    width = rgba->w;
    height = rgba->h;
    pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, since a surface may pad them beyond width * 4 bytes; the
        // output is packed without gaps.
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
