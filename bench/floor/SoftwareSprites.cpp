// Floor: SDL's own software renderer drawing, into a surface in memory, a backdrop and 300
// alpha-blended 48 px sprites (a quarter rotated), all moving, frame after frame with no pacing:
// the least a headless frame of the game can cost. Prints the median time of a frame.
#include <algorithm>

#include "FloorScene.h"

int main(int argc, char** argv) {
    const Floor::Options o = Floor::Parse(argc, argv);
    // SDL's blitters are at their best on 32-bit ARGB.
    const Uint32 pixelFormat = SDL_PIXELFORMAT_ARGB8888;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, pixelFormat);
    SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "no software renderer: %s\n", SDL_GetError());
        return 1;
    }
    const auto backdropPixels = Floor::Backdrop(o.width, o.height, target->format);
    const auto discPixels = Floor::Disc(target->format);
    // Nearest texels, as the game's software renderer samples.
    SDL_Texture* backdrop = Floor::MakeTexture(renderer, pixelFormat, o.width, o.height, backdropPixels.data(),
                                               SDL_BLENDMODE_NONE, SDL_ScaleModeNearest);
    SDL_Texture* disc = Floor::MakeTexture(renderer, pixelFormat, Floor::kSpriteSize, Floor::kSpriteSize,
                                           discPixels.data(), SDL_BLENDMODE_BLEND, SDL_ScaleModeNearest);
    auto sprites = Floor::Sprites(o.width, o.height);
    std::vector<double> ms;
    const double tick = 1000.0 / static_cast<double>(SDL_GetPerformanceFrequency());
    for (int frame = 0; frame < o.frames; ++frame) {
        const Uint64 start = SDL_GetPerformanceCounter();
        Floor::Step(sprites, o.height);
        Floor::Draw(renderer, backdrop, disc, sprites);
        SDL_RenderPresent(renderer);
        ms.push_back(static_cast<double>(SDL_GetPerformanceCounter() - start) * tick);
    }
    std::nth_element(ms.begin(), ms.begin() + static_cast<long>(ms.size() / 2), ms.end());
    std::printf("median frame: %.3f ms\n", ms[ms.size() / 2]);
    SDL_DestroyTexture(disc);
    SDL_DestroyTexture(backdrop);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
    return 0;
}
