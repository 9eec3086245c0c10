// Floor: a window showing one full-screen picture, redrawn every frame at the display's rate
// (vsync, as the game's window is paced). The least an idle game screen can cost.
#include "FloorScene.h"

int main(int argc, char** argv) {
    const Floor::Options o = Floor::Parse(argc, argv);
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = Floor::OpenWindow(o, "floor: redraw", &window);
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    const auto pixels = Floor::Backdrop(o.width, o.height, format);
    // Opaque, so drawn without blending; filtered as the game's window filters its textures.
    SDL_Texture* backdrop = Floor::MakeTexture(renderer, SDL_PIXELFORMAT_RGBA32, o.width, o.height, pixels.data(),
                                               SDL_BLENDMODE_NONE, SDL_ScaleModeLinear);
    for (int frame = 0; frame < o.frames && !Floor::PollQuit(); ++frame) {
        SDL_RenderCopy(renderer, backdrop, nullptr, nullptr);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(backdrop);
    SDL_FreeFormat(format);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
