#pragma once

#include <array>
#include <cstdint>

#include "BaseLib/Common/EnumEx.h"

namespace Vunel::BaseLib::Framework {

// The game's states. The numbers are stored in scene data (panel and ad state lists): never
// renumber. 16 is unused; Pause and Accomplished are never entered.
enum class GameState : std::int32_t {
    None = 0,
    Startup = 1,
    Initialized = 2,
    Restart = 3,
    Restore = 4,
    Ready = 5,
    Playing = 6,
    Lose = 7,
    Lost = 8,
    Over = 9,
    Pause = 10,
    Win = 11,
    Won = 12,
    Accomplished = 13,
    Upgrade = 14,
    Replay = 15,
    Exit = 17,
};

}  // namespace Vunel::BaseLib::Framework

template <>
struct Vunel::BaseLib::Common::EnumTraits<Vunel::BaseLib::Framework::GameState> {
    using S = Vunel::BaseLib::Framework::GameState;
    static constexpr std::array<EnumMember<S>, 17> Members{{
        {"None", S::None},       {"Startup", S::Startup}, {"Initialized", S::Initialized},
        {"Restart", S::Restart}, {"Restore", S::Restore}, {"Ready", S::Ready},
        {"Playing", S::Playing}, {"Lose", S::Lose},       {"Lost", S::Lost},
        {"Over", S::Over},       {"Pause", S::Pause},     {"Win", S::Win},
        {"Won", S::Won},         {"Accomplished", S::Accomplished}, {"Upgrade", S::Upgrade},
        {"Replay", S::Replay},   {"Exit", S::Exit},
    }};
};
