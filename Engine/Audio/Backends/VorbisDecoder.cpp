// AudioDecoder's Ogg Vorbis half, on libvorbisfile reading from memory. Limits: AudioDecoder's
// (channels, rate, samples in all); one channel count per clip (a chained stream that changes it
// is refused); samples clamped to [-1, 1]. Depends on libvorbisfile.
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "Engine/Audio/AudioDecoder.h"

namespace Engine {

namespace {

// Decodes a whole Ogg Vorbis stream held in memory into interleaved float samples. libvorbisfile
// pulls its bytes through Read, Seek and Tell, which share one MemoryReader whose position stays
// between 0 and the span's size. DecodeOgg opens the stream, checks its format and then appends
// decoded blocks until the end; a failure on the way returns a null clip with a reason and drops
// what was decoded so far.
struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;
};

std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
    auto* r = static_cast<MemoryReader*>(source);
    if (size == 0) return 0;
    // Hands out whole items only: with 10 bytes left and size 4, at most 2 items are copied and 2
    // bytes remain. The subtraction cannot wrap because position never passes the end.
    const std::size_t items = std::min(count, (r->bytes.size() - r->position) / size);
    std::memcpy(out, r->bytes.data() + r->position, items * size);
    r->position += items * size;
    return items;
}

int Seek(void* source, ogg_int64_t offset, int whence) {
    auto* r = static_cast<MemoryReader*>(source);
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) base = static_cast<ogg_int64_t>(r->position);
    else if (whence == SEEK_END) base = static_cast<ogg_int64_t>(r->bytes.size());
    const ogg_int64_t target = base + offset;
    // The end itself is a valid target, as the library seeks there to measure the stream. A
    // refused seek leaves position unchanged.
    if (target < 0 || target > static_cast<ogg_int64_t>(r->bytes.size())) return -1;
    r->position = static_cast<std::size_t>(target);
    return 0;
}

long Tell(void* source) { return static_cast<long>(static_cast<MemoryReader*>(source)->position); }

}  // namespace

AudioDecodeResult AudioDecoder::DecodeOgg(std::span<const std::uint8_t> bytes) {
    MemoryReader reader{bytes};
    OggVorbis_File file;
    // No close callback, since the reader does not own the bytes.
    const ov_callbacks callbacks{Read, Seek, nullptr, Tell};
    if (ov_open_callbacks(&reader, &file, nullptr, 0, callbacks) != 0) return {nullptr, "bad Ogg Vorbis stream"};
    std::unique_ptr<OggVorbis_File, decltype(&ov_clear)> owned(&file, &ov_clear);

    const vorbis_info* info = ov_info(&file, -1);
    if (!info || info->channels < 1 || info->channels > MaxChannels) return {nullptr, "Ogg channel count out of range"};
    if (info->rate < 1 || info->rate > MaxFrequency) return {nullptr, "Ogg sample rate out of range"};
    const int channels = info->channels;

    auto data = std::make_shared<AudioClipData>();
    data->Frequency = static_cast<int>(info->rate);
    data->Channels = channels;
    const ogg_int64_t total = ov_pcm_total(&file, -1);
    // Reserving only saves reallocations; the loop enforces the limit itself. Dividing MaxSamples
    // avoids overflow in the product.
    if (total > 0 && static_cast<std::size_t>(total) <= MaxSamples / static_cast<std::size_t>(channels))
        data->Samples.reserve(static_cast<std::size_t>(total) * static_cast<std::size_t>(channels));

    int section = 0;
    for (;;) {
        float** planes = nullptr;
        const long frames = ov_read_float(&file, &planes, 4096, &section);
        if (frames == 0) break;
        if (frames == OV_HOLE) continue;  // a gap in the stream: the decoder resynchronises
        if (frames < 0) return {nullptr, "corrupt Ogg Vorbis data"};
        // A chained stream may switch format mid-way; we keep one format per clip.
        const vorbis_info* now = ov_info(&file, section);
        if (!now || now->channels != channels) return {nullptr, "Ogg stream changes its channel count"};
        // Tested before appending, so the clip never grows past MaxSamples; 4096 stereo frames
        // count as 8192 samples.
        if (data->Samples.size() + static_cast<std::size_t>(frames) * static_cast<std::size_t>(channels) > MaxSamples)
            return {nullptr, "Ogg data too large"};
        // The decoder gives one array per channel; frame by frame, stereo L0 L1 and R0 R1 become
        // L0 R0 L1 R1.
        for (long f = 0; f < frames; ++f)
            for (int c = 0; c < channels; ++c) data->Samples.push_back(std::clamp(planes[c][f], -1.0f, 1.0f));
    }
    return {std::move(data), {}};
}

}  // namespace Engine
