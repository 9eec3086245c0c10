#pragma once

// SEAM: a stand-in for the remote configuration's setting record until it lands. Remote holds
// the default until a fetch (or a test) writes it.

#include <string>
#include <utility>

namespace Vunel::Game {

template <class T>
struct RemoteSetting {
    RemoteSetting(std::string key, T defaultValue) : Key(std::move(key)), Default(defaultValue), Remote(defaultValue) {}

    std::string Key;
    T Default;
    T Remote;
};

}  // namespace Vunel::Game
