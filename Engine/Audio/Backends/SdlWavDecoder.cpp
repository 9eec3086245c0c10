// AudioDecoder's WAV half, on SDL2's WAV reader (PCM of every width, float, ADPCM and the odd
// header variants), converted to float frames at the file's own rate and channel count. Limits:
// AudioDecoder's, and files under 2 GiB (SDL reads through an int-sized memory stream). Depends on
// SDL2 (no subsystem needs starting).
#include <SDL.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "Engine/Audio/AudioDecoder.h"

namespace Engine {

AudioDecodeResult AudioDecoder::DecodeWav(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > static_cast<std::size_t>(INT_MAX)) return {nullptr, "WAV file too large"};
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return {nullptr, SDL_GetError()};
    SDL_AudioSpec wavFormat{};
    Uint8* raw = nullptr;
    Uint32 rawLength = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &wavFormat, &raw, &rawLength))
        return {nullptr, std::string("bad WAV: ") + SDL_GetError()};
    std::unique_ptr<Uint8, decltype(&SDL_FreeWAV)> owned(raw, &SDL_FreeWAV);

    if (wavFormat.channels < 1 || wavFormat.channels > MaxChannels) return {nullptr, "WAV channel count out of range"};
    if (wavFormat.freq < 1 || wavFormat.freq > MaxFrequency) return {nullptr, "WAV sample rate out of range"};
    const std::size_t bytesPerSample = SDL_AUDIO_BITSIZE(wavFormat.format) / 8;
    if (bytesPerSample == 0 || rawLength / bytesPerSample > MaxSamples) return {nullptr, "WAV data too large"};

    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, wavFormat.format, wavFormat.channels, wavFormat.freq, AUDIO_F32SYS, wavFormat.channels, wavFormat.freq) < 0)
        return {nullptr, std::string("WAV format not convertible: ") + SDL_GetError()};
    cvt.len = static_cast<int>(rawLength);
    std::unique_ptr<Uint8, decltype(&std::free)> work(
        static_cast<Uint8*>(std::malloc(static_cast<std::size_t>(rawLength) * static_cast<std::size_t>(cvt.len_mult) + 4)),
        &std::free);
    if (!work) return {nullptr, "out of memory"};
    std::memcpy(work.get(), raw, rawLength);
    cvt.buf = work.get();
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return {nullptr, std::string("WAV conversion failed: ") + SDL_GetError()};
    const std::size_t convertedBytes = cvt.needed ? static_cast<std::size_t>(cvt.len_cvt) : rawLength;

    auto data = std::make_shared<AudioClipData>();
    data->Frequency = wavFormat.freq;
    data->Channels = wavFormat.channels;
    // A trailing partial frame is dropped, so Frames() * Channels == Samples.size().
    std::size_t count = convertedBytes / sizeof(float);
    count -= count % static_cast<std::size_t>(wavFormat.channels);
    data->Samples.resize(count);
    std::memcpy(data->Samples.data(), work.get(), count * sizeof(float));
    return {std::move(data), {}};
}

}  // namespace Engine
