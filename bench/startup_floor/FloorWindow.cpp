// Floor for fuserelay in a window: a 540 x 960 window with the renderer SDL picks (asked for
// as the game asks: accelerated with vsync, else software), showing N frames (argument 1,
// default 120), then closed.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>

#include "FloorFrame.h"

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 120;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::fprintf(stderr, "SDL_Init: %s\n", SDL_GetError()), 1;
    SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    Floor::Scene scene;
    if (!renderer || !scene.Create(renderer, 540, 960))
        return std::fprintf(stderr, "window renderer: %s\n", SDL_GetError()), 1;
    for (int frame = 0; frame < frames; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        scene.Draw(renderer, frame);
    }
    scene.Destroy();
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
