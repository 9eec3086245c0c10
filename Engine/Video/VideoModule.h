#pragma once

// Finds and loads the video decoding module (fuserelay_video, see Backends/VideoSourceAbi.h) the
// first time a video plays. Internal to Video.
//
// The module is looked for beside the running executable, then in the directory above it (an
// installed layout), then at the file this build made. Only those fixed places are tried: nothing
// from outside the program chooses what gets loaded.

#include <string>

#include "Engine/Video/Backends/VideoSourceAbi.h"

namespace Engine::VideoModule {

struct Api {
    FrVideoSource* (*Open)(const char*, FrVideoInterrupt, void*, FrVideoInfo*, char*, size_t) = nullptr;
    int (*Next)(FrVideoSource*, uint8_t*, double*, char*, size_t) = nullptr;
    int (*Rewind)(FrVideoSource*, char*, size_t) = nullptr;
    void (*Close)(FrVideoSource*) = nullptr;
};

// Any thread. The module's functions, loaded on the first call; false with the reason in `error`
// when it cannot be loaded. The answer is kept: the module is looked for once, and once loaded it
// stays loaded.
bool Get(Api& api, std::string& error);

// Tests: look only at this file from the next Get on, forgetting the earlier answer; an empty
// path goes back to the usual places.
void SetPathForTests(std::string path);

}  // namespace Engine::VideoModule
