#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <unordered_map>
#include <vector>

namespace Engine {

// Interleaved signed 16-bit samples at the output's rate and channel count.
using MixerSamples = std::vector<std::int16_t>;

// Sums playing voices into an output buffer, the way an audio device's callback needs it: each
// voice's samples scaled by its volume (0..128) and added with clipping, in the order the voices
// were added. A voice plays from its position to its end, then starts again from the top when it
// loops, or is finished. Any thread: the frame loop changes voices while the device's thread mixes.
class VoiceMixer {
public:
    static constexpr int c_MaxVolume = 128;
    // Voices mixed at once; one added beyond that stays silent (and finishes at once).
    static constexpr std::size_t c_MaxVoices = 256;

    explicit VoiceMixer(int channels);

    // `frame` counts output frames from the start of `samples`. An id already in use is replaced.
    void Add(std::uint64_t id, std::shared_ptr<const MixerSamples> samples, std::size_t frame, bool loop, int volume,
             bool paused);
    void Remove(std::uint64_t id);
    void SetPaused(std::uint64_t id, bool paused);
    void SetVolume(std::uint64_t id, int volume);
    void SetLoop(std::uint64_t id, bool loop);
    // From this output frame on; at or past the end a looping voice goes back to the top.
    void Seek(std::uint64_t id, std::size_t frame);
    // Unknown ids count as finished.
    bool IsFinished(std::uint64_t id) const;
    // Forgets the finished voices; their ids.
    std::vector<std::uint64_t> TakeFinished();

    // Fills `out` (whole frames) with the sum of the voices and moves them on.
    void Mix(std::span<std::int16_t> out);

private:
    struct Voice {
        std::shared_ptr<const MixerSamples> samples;
        std::size_t frame = 0;
        bool loop = false;
        bool paused = false;
        bool finished = false;
        int volume = c_MaxVolume;
        std::uint64_t order = 0;  // mixing order: when it was added
    };
    Voice* Find(std::uint64_t id);
    std::size_t Frames(const Voice& v) const { return v.samples ? v.samples->size() / m_Channels : 0; }
    void MixVoice(Voice& v, std::int16_t* out, std::size_t frames);

    const std::size_t m_Channels;
    mutable std::mutex m_Mutex;
    std::unordered_map<std::uint64_t, Voice> m_Voices;
    std::vector<Voice*> m_Order;  // rebuilt when voices come or go
    bool m_OrderStale = false;
    std::uint64_t m_NextOrder = 0;
};

}  // namespace Engine
