#pragma once

#include <cstddef>
#include <vector>

namespace Engine {

// Decoded sound: interleaved float samples in [-1, 1] at the clip's own rate and channel count.
// Immutable once shared, so voices on the mixer thread and clips on the frame loop can hold the
// same data without locks.
struct AudioClipData {
    int Frequency = 0;  // sample frames per second
    int Channels = 0;
    std::vector<float> Samples;

    // Sample frames per channel (what a source's sample position counts).
    std::size_t Frames() const { return Channels > 0 ? Samples.size() / static_cast<std::size_t>(Channels) : 0; }
};

}  // namespace Engine
