// Floor for headless runs of fuserelay: SDL started, SDL's software renderer drawing into a
// 540 x 960 surface, N frames drawn (argument 1, default 1), everything released.
//   floor_headless        one frame: the whole process of a headless one-frame run
//   floor_headless 9500   ten levels' worth of frames at the default time step (resident memory)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "FloorFrame.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 1;
    if (SDL_Init(0) != 0) return std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError()), 1;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    Floor::Scene scene;
    if (!renderer || !scene.Create(renderer, surface->w, surface->h))
        return std::fprintf(stderr, "software renderer: %s\n", SDL_GetError()), 1;
    for (int frame = 0; frame < frames; ++frame) scene.Draw(renderer, frame);
    scene.Destroy();
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    SDL_Quit();
    return 0;
}
