#pragma once

// What every floor program draws each frame: a full-size backdrop and a column of sprites with
// alpha, through an SDL_Renderer. The content is generated in memory: the floors measure SDL,
// not image decoding.
#include <SDL.h>

#include <cstdint>
#include <vector>

namespace Floor {

inline SDL_Texture* MakeTexture(SDL_Renderer* renderer, int width, int height, bool alpha) {
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!texture) return nullptr;
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const std::uint32_t a = alpha ? static_cast<std::uint32_t>((x ^ y) & 0xff) : 0xffu;
            pixels[static_cast<std::size_t>(y) * width + x] =
                (a << 24) | (static_cast<std::uint32_t>(y & 0xff) << 8) | static_cast<std::uint32_t>(x & 0xff);
        }
    SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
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
