// Floor for `fuserelay --version`: the least an SDL2 program in C++ does to print a version
// (the process starts, the dynamic loader maps SDL2 and the C++ runtime, one line is printed).
#include <SDL.h>

#include <cstdio>

int main(int, char**) {
    SDL_version linked;
    SDL_GetVersion(&linked);
    std::printf("floor %d.%d.%d\n", linked.major, linked.minor, linked.patch);
    return 0;
}
