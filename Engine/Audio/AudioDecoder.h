#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "Engine/Audio/AudioClipData.h"

namespace Engine {

// Decodes a WAV (PCM or any encoding the platform's WAV reader knows) or an Ogg Vorbis file held
// in memory. The format is told by the file's magic bytes, never by a name. Pure and thread-safe,
// so a loader may decode on a worker and make the AudioClip on the frame loop.
struct AudioDecodeResult {
    std::shared_ptr<const AudioClipData> Data;  // null on failure
    std::string Error;                           // why, when Data is null
};

class AudioDecoder {
public:
    // Limits that keep a damaged or hostile file from asking for absurd memory.
    static constexpr int MaxChannels = 8;
    static constexpr int MaxFrequency = 384000;
    static constexpr std::size_t MaxSamples = std::size_t{64} << 20;  // 256 MB of floats

    static AudioDecodeResult Decode(std::span<const std::uint8_t> bytes);
    static AudioDecodeResult DecodeWav(std::span<const std::uint8_t> bytes);
    static AudioDecodeResult DecodeOgg(std::span<const std::uint8_t> bytes);
};

}  // namespace Engine
