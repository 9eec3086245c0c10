#pragma once

// What every floor program draws each frame, the least a frame of the game's is: a backdrop over
// the whole output (the game's frames have one) and a few sprites with alpha on it, through an
// SDL_Renderer. The pictures are made in memory: the floors measure SDL, not image decoding, and
// hold each picture once.
#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Floor {

// A picture in a static texture (alpha varying across a sprite, an opaque backdrop), sent a band
// of rows at a time so that no second copy of a big picture is ever held.
inline SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height, bool alpha) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    constexpr int kBand = 16;
    std::vector<std::uint32_t> band(static_cast<std::size_t>(width) * kBand);
    for (int top = 0; top < height; top += kBand) {
        const int rows = std::min(kBand, height - top);
        for (int y = 0; y < rows; ++y) {
            const int v = top + y;
            std::uint32_t* row = &band[static_cast<std::size_t>(y) * width];
            if (!alpha) {  // a backdrop: one colour a row, as cheap as filling memory
                std::fill(row, row + width, 0xff000000u | (static_cast<std::uint32_t>(v & 0xff) << 8));
                continue;
            }
            for (int x = 0; x < width; ++x)
                row[x] = (static_cast<std::uint32_t>((x ^ v) & 0xff) << 24) | (static_cast<std::uint32_t>(v & 0xff) << 8) |
                         static_cast<std::uint32_t>(x & 0xff);
        }
        const SDL_Rect rect{0, top, width, rows};
        SDL_UpdateTexture(texture, &rect, band.data(), width * 4);
    }
    SDL_SetTextureBlendMode(texture, alpha ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    return texture;
}

struct Scene {
    SDL_Texture* backdrop = nullptr;
    SDL_Texture* sprite = nullptr;
    int width = 0;
    int height = 0;

    bool Create(SDL_Renderer* renderer, int w, int h) {
        width = w;
        height = h;
        backdrop = MakeTexture(renderer, w, h, false);
        sprite = MakeTexture(renderer, 64, 64, true);
        return backdrop && sprite;
    }
    void Draw(SDL_Renderer* renderer, int frame) const {
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        for (int i = 0; i < 8; ++i) {
            const SDL_Rect at{(i * 67 + frame) % (width - 64), 40 + i * (height - 120) / 8, 64, 64};
            SDL_RenderCopy(renderer, sprite, nullptr, &at);
        }
        SDL_RenderPresent(renderer);
    }
    void Destroy() {
        if (sprite) SDL_DestroyTexture(sprite);
        if (backdrop) SDL_DestroyTexture(backdrop);
        sprite = backdrop = nullptr;
    }
};

}  // namespace Floor
