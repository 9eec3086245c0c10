#pragma once

#include <compare>

namespace Vunel::Game {

// One row of the lane grid; row 0 is the lowest row of a level. Rows are one world unit apart
// and compare by their elevation only.
struct BlockPlace {
    static constexpr float c_Size = 1.0f;
    static constexpr float c_HalfSize = 0.5f;

    BlockPlace() = default;
    explicit BlockPlace(int elevation) : Elevation(elevation) {}

    int Elevation = 0;

    friend bool operator==(const BlockPlace&, const BlockPlace&) = default;
    friend auto operator<=>(const BlockPlace&, const BlockPlace&) = default;

    // World y of a row's centre.
    static float GetPosY(int elevation);
    // The row nearest to a world y, halves going to the even row (10.5 rows up gives 10).
    static int GetElevation(float posY);
};

}  // namespace Vunel::Game
