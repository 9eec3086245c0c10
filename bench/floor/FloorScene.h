// What the floor programs share: their command line and the pictures they draw. Each floor is a
// plain SDL2 program doing the least that the same job allows, so the game's figures can be read
// as ratios against it (bench/render_vs_floor runs both side by side).
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace Floor {

struct Options {
    int frames = 600;
    int width = 540;  // the game's default window
    int height = 960;
};

// --frames N and --size WxH, as the game spells them.
inline Options Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--frames") == 0) o.frames = std::atoi(argv[i + 1]);
        else if (std::strcmp(argv[i], "--size") == 0) std::sscanf(argv[i + 1], "%dx%d", &o.width, &o.height);
    }
    if (o.frames < 1 || o.width < 1 || o.height < 1) {
        std::fprintf(stderr, "usage: %s [--frames N] [--size WxH]\n", argv[0]);
        std::exit(2);
    }
    return o;
}

// An opaque backdrop: diagonal stripes over a flat base, like the game's.
inline std::vector<std::uint32_t> Backdrop(int w, int h, const SDL_PixelFormat* format) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int band = ((x + y) / 48) % 2;
            pixels[static_cast<std::size_t>(y) * w + x] =
                SDL_MapRGBA(format, band ? 0x5b : 0x64, band ? 0x61 : 0x6a, band ? 0xde : 0xe4, 255);
        }
    return pixels;
}

constexpr int kSpriteSize = 48;
constexpr int kSprites = 300;

// A disc with a soft edge: opaque inside, alpha falling to 0 over its last two pixels, clear corners.
inline std::vector<std::uint32_t> Disc(const SDL_PixelFormat* format) {
    std::vector<std::uint32_t> pixels(kSpriteSize * kSpriteSize);
    const float c = kSpriteSize * 0.5f;
    for (int y = 0; y < kSpriteSize; ++y)
        for (int x = 0; x < kSpriteSize; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            const float a = std::fmin(1.0f, std::fmax(0.0f, (c - d) * 0.5f));
            pixels[static_cast<std::size_t>(y) * kSpriteSize + x] =
                SDL_MapRGBA(format, 0xf0, static_cast<Uint8>(0x60 + y * 2), 0x50, static_cast<Uint8>(a * 255.0f));
        }
    return pixels;
}

inline SDL_Texture* MakeTexture(SDL_Renderer* renderer, Uint32 format, int w, int h, const std::uint32_t* pixels,
                                SDL_BlendMode blend, SDL_ScaleMode scale) {
    SDL_Texture* t = SDL_CreateTexture(renderer, format, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) {
        std::fprintf(stderr, "cannot create a texture: %s\n", SDL_GetError());
        std::exit(1);
    }
    SDL_UpdateTexture(t, nullptr, pixels, w * 4);
    SDL_SetTextureBlendMode(t, blend);
    SDL_SetTextureScaleMode(t, scale);
    return t;
}

// 300 sprites drifting down the view, one in four rotated (and turning).
struct Sprite {
    float x, y, speed, angle;
    bool rotated;
};

inline std::vector<Sprite> Sprites(int w, int h) {
    std::vector<Sprite> out;
    std::uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / static_cast<float>(1 << 24);
    };
    for (int i = 0; i < kSprites; ++i)
        out.push_back({next() * static_cast<float>(w - kSpriteSize), next() * static_cast<float>(h - kSpriteSize),
                       0.5f + next() * 2.0f, next() * 360.0f, i % 4 == 0});
    return out;
}

inline void Step(std::vector<Sprite>& sprites, int h) {
    for (Sprite& s : sprites) {
        s.y += s.speed;
        if (s.y > static_cast<float>(h)) s.y -= static_cast<float>(h + kSpriteSize);
        if (s.rotated) s.angle += 1.5f;
    }
}

inline void Draw(SDL_Renderer* renderer, SDL_Texture* backdrop, SDL_Texture* disc, const std::vector<Sprite>& sprites) {
    SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
    for (const Sprite& s : sprites) {
        const SDL_FRect to{s.x, s.y, static_cast<float>(kSpriteSize), static_cast<float>(kSpriteSize)};
        if (s.rotated) SDL_RenderCopyExF(renderer, disc, nullptr, &to, s.angle, nullptr, SDL_FLIP_NONE);
        else SDL_RenderCopyF(renderer, disc, nullptr, &to);
    }
}

// The window and renderer as the game makes them: its window flags, an accelerated renderer
// paced by vsync, and software when no accelerated one can be made.
inline SDL_Renderer* OpenWindow(const Options& o, const char* title, SDL_Window** window) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "SDL video could not start: %s\n", SDL_GetError());
        std::exit(1);
    }
    *window = SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                               SDL_WINDOW_SHOWN | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
    if (!*window) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        std::exit(1);
    }
    SDL_Renderer* r = SDL_CreateRenderer(*window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r) r = SDL_CreateRenderer(*window, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        std::exit(1);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    std::fprintf(stderr, "renderer: %s\n", info.name);
    return r;
}

inline bool PollQuit() {
    SDL_Event e;
    bool quit = false;
    while (SDL_PollEvent(&e)) quit = quit || e.type == SDL_QUIT;
    return quit;
}

}  // namespace Floor
