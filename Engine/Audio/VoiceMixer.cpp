/*
 * Mixes 16-bit voices into a buffer that the caller supplies. Mix adds up the unpaused voices and
 * advances them, while the other public methods change the same voice map under one mutex. Find
 * and MixVoice take no lock themselves, so their callers must hold it. Finished voices stay in the
 * map, silent, until TakeFinished or Remove takes them out.
 */
#include "Engine/Audio/VoiceMixer.h"

#include <algorithm>

namespace Engine {

// At least one channel, since frame counts are divided by this.
VoiceMixer::VoiceMixer(int channels) : m_Channels(static_cast<std::size_t>(std::max(1, channels))) {}

void VoiceMixer::Add(std::uint64_t id, std::shared_ptr<const MixerSamples> samples, std::size_t frame, bool loop,
                     int volume, bool paused) {
    std::lock_guard lock(m_Mutex);
    Voice v;
    v.samples = std::move(samples);
    v.loop = loop;
    v.paused = paused;
    v.volume = std::clamp(volume, 0, c_MaxVolume);
    v.order = m_NextOrder++;
    const std::size_t audible = static_cast<std::size_t>(
        std::count_if(m_Voices.begin(), m_Voices.end(), [](const auto& entry) { return !entry.second.finished; }));
    if (audible >= c_MaxVoices) {
        v.finished = true;
    } else if (frame >= Frames(v)) {
        // Past the end, a looping voice wraps to the top and a one-shot is finished. Empty samples
        // finish even when looping, otherwise MixVoice would spin forever without consuming any
        // frames.
        v.frame = 0;
        v.finished = !loop || Frames(v) == 0;
    } else {
        v.frame = frame;
    }
    m_Voices[id] = std::move(v);
    // Needed for a replaced id too, as its order number is new.
    m_OrderStale = true;
}

void VoiceMixer::Remove(std::uint64_t id) {
    std::lock_guard lock(m_Mutex);
    if (m_Voices.erase(id) > 0) m_OrderStale = true;
}

VoiceMixer::Voice* VoiceMixer::Find(std::uint64_t id) {
    const auto it = m_Voices.find(id);
    return it == m_Voices.end() ? nullptr : &it->second;
}

void VoiceMixer::SetPaused(std::uint64_t id, bool paused) {
    std::lock_guard lock(m_Mutex);
    if (Voice* v = Find(id)) v->paused = paused;
}

void VoiceMixer::SetVolume(std::uint64_t id, int volume) {
    std::lock_guard lock(m_Mutex);
    if (Voice* v = Find(id)) v->volume = std::clamp(volume, 0, c_MaxVolume);
}

void VoiceMixer::SetLoop(std::uint64_t id, bool loop) {
    std::lock_guard lock(m_Mutex);
    if (Voice* v = Find(id)) v->loop = loop;
}

void VoiceMixer::Seek(std::uint64_t id, std::size_t frame) {
    std::lock_guard lock(m_Mutex);
    Voice* v = Find(id);
    if (!v) return;
    if (frame < Frames(*v)) {
        v->frame = frame;
        // A voice that had ended plays again, provided TakeFinished has not removed it yet.
        v->finished = false;
    } else {
        v->frame = 0;
        v->finished = !v->loop || Frames(*v) == 0;
    }
}

bool VoiceMixer::IsFinished(std::uint64_t id) const {
    std::lock_guard lock(m_Mutex);
    const auto it = m_Voices.find(id);
    return it == m_Voices.end() || it->second.finished;
}

std::vector<std::uint64_t> VoiceMixer::TakeFinished() {
    std::lock_guard lock(m_Mutex);
    std::vector<std::uint64_t> finished;
    for (auto it = m_Voices.begin(); it != m_Voices.end();) {
        if (it->second.finished) {
            finished.push_back(it->first);
            it = m_Voices.erase(it);
            // m_Order still points at the erased voice until Mix rebuilds it.
            m_OrderStale = true;
        } else {
            ++it;
        }
    }
    return finished;
}

// Scaled, then added with clipping: what SDL_MixAudioFormat does for signed 16-bit samples.
void VoiceMixer::MixVoice(Voice& v, std::int16_t* out, std::size_t frames) {
    const std::size_t total = Frames(v);
    while (frames > 0 && !v.finished) {
        // Takes what is left of this pass: with 30 frames wanted at frame 90 of a 100-frame loop,
        // 10 are mixed, then 20 from the top.
        const std::size_t n = std::min(frames, total - v.frame);
        const std::int16_t* in = v.samples->data() + v.frame * m_Channels;
        for (std::size_t i = 0; i < n * m_Channels; ++i) {
            // Summed as int so it can exceed 16 bits before clamping: 30000 plus 20000 at volume
            // 64 gives 40000, stored as 32767.
            const int mixed = out[i] + in[i] * v.volume / c_MaxVolume;
            out[i] = static_cast<std::int16_t>(std::clamp(mixed, -32768, 32767));
        }
        out += n * m_Channels;
        frames -= n;
        v.frame += n;
        if (v.frame == total) {
            v.frame = 0;
            v.finished = !v.loop;
        }
    }
}

void VoiceMixer::Mix(std::span<std::int16_t> out) {
    std::fill(out.begin(), out.end(), std::int16_t{0});
    std::lock_guard lock(m_Mutex);
    if (m_OrderStale) {
        m_Order.clear();
        // Map elements keep their address when the table grows, so these pointers hold until their
        // voice is erased.
        for (auto& [id, voice] : m_Voices) m_Order.push_back(&voice);
        // Clipping after each addition makes the order audible: 30000, 10000 and -10000 give
        // 22767, but 30000 if the last two swap. Sorting keeps the result independent of the map's
        // iteration order.
        std::sort(m_Order.begin(), m_Order.end(), [](const Voice* a, const Voice* b) { return a->order < b->order; });
        m_OrderStale = false;
    }
    const std::size_t frames = out.size() / m_Channels;
    // A paused voice is skipped whole and so keeps its position.
    for (Voice* v : m_Order)
        if (!v->paused) MixVoice(*v, out.data(), frames);
}

}  // namespace Engine
