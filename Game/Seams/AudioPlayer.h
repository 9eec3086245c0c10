#pragma once

// SEAM: a stand-in for the sound player singleton until it lands: it counts what it is asked
// to play.

#include <vector>

#include "BaseLib/Framework/App/SingletonComponent.h"

namespace Vunel::Game {

class AudioPlayer final : public BaseLib::Framework::SingletonComponent<AudioPlayer> {
public:
    void Play(int index) { Played.push_back(index); }

    std::vector<int> Played;
};

}  // namespace Vunel::Game
