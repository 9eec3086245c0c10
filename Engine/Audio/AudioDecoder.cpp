/*
 * Chooses a decoder by signature. Each length test precedes its memcmp, so short input is never
 * read past its end and gets the error result.
 */
#include "Engine/Audio/AudioDecoder.h"

#include <cstring>

namespace Engine {

AudioDecodeResult AudioDecoder::Decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() >= 12 && std::memcmp(bytes.data(), "RIFF", 4) == 0 && std::memcmp(bytes.data() + 8, "WAVE", 4) == 0)
        return DecodeWav(bytes);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) return DecodeOgg(bytes);
    return {nullptr, "neither a WAV nor an Ogg file"};
}

}  // namespace Engine
