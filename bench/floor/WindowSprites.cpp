// Floor: a window drawing a backdrop and 300 alpha-blended 48 px sprites (a quarter rotated),
// all moving, every frame at the display's rate (vsync, as the game's window is paced).
#include "FloorScene.h"

int main(int argc, char** argv) {
    const Floor::Options o = Floor::Parse(argc, argv);
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = Floor::OpenWindow(o, "floor: sprites", &window);
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_RGBA32);
    const auto backdropPixels = Floor::Backdrop(o.width, o.height, format);
    const auto discPixels = Floor::Disc(format);
    SDL_Texture* backdrop = Floor::MakeTexture(renderer, SDL_PIXELFORMAT_RGBA32, o.width, o.height,
                                               backdropPixels.data(), SDL_BLENDMODE_NONE, SDL_ScaleModeLinear);
    SDL_Texture* disc = Floor::MakeTexture(renderer, SDL_PIXELFORMAT_RGBA32, Floor::kSpriteSize, Floor::kSpriteSize,
                                           discPixels.data(), SDL_BLENDMODE_BLEND, SDL_ScaleModeLinear);
    auto sprites = Floor::Sprites(o.width, o.height);
    for (int frame = 0; frame < o.frames && !Floor::PollQuit(); ++frame) {
        Floor::Step(sprites, o.height);
        Floor::Draw(renderer, backdrop, disc, sprites);
        SDL_RenderPresent(renderer);
    }
    SDL_DestroyTexture(disc);
    SDL_DestroyTexture(backdrop);
    SDL_FreeFormat(format);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
