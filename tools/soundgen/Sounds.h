#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace SoundGen {

// The game's sounds by file name (without ".wav"); empty for an unknown name.
std::vector<std::int16_t> MakeSound(std::string_view name);

}  // namespace SoundGen
