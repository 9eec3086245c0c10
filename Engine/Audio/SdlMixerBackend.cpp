/*
 * Plays clips through SDL_mixer. Open starts the SDL audio subsystem and the device, then hands
 * the format the device reports to a MixerBackend, which converts clips to it. Play puts a voice
 * on a free mixer channel, and the other calls touch that channel only while Owns confirms the
 * voice still has it. Update has to be called regularly: it restarts looping voices whose pass has
 * ended, drops the finished ones and forgets conversions of clips that are gone.
 */
#include "Engine/Audio/SdlMixerBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "Engine/Core/Log.h"

namespace Engine {

namespace {

// One flag for the process, because the Mix_ functions act on a single global device. Open sets it
// and the backend's destructor clears it, so a new device can be opened once the old backend is
// destroyed.
bool s_Open = false;

// Voices own their Mix_Chunk (a view into the shared converted bytes) and pick their channel
// themselves, so a voice's gain is set on the channel before the channel starts, and a stale voice
// can never halt a channel that another voice took over: a voice owns its channel only while the
// channel plays exactly that voice's chunk.
class MixerBackend final : public AudioBackend {
public:
    MixerBackend(int frequency, Uint16 format, int channels)
        : m_Frequency(frequency), m_Format(format), m_Channels(channels),
          m_FrameBytes(static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels) {
        // Keeps the count SDL_mixer reports, which is the range FreeChannel scans.
        m_MixChannels = Mix_AllocateChannels(16);
    }

    ~MixerBackend() override {
        // Playback ends and the device closes before the members are destroyed, since the mixer
        // reads sample memory that m_Voices and m_Cache keep alive.
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s_Open = false;
    }

    // Returns 0 for a missing clip; real ids start at 1. A voice that gets no channel, or starts
    // at or past the end, still receives an id and stays in the map until the next Update decides
    // about it.
    VoiceId Play(const VoiceStart& start) override {
        if (!start.Data) return 0;
        auto voice = std::make_unique<Voice>();
        voice->bytes = Convert(start.Data);
        voice->sourceFrequency = start.Data->Frequency;
        voice->loop = start.Loop;
        voice->gain = start.Gain;
        const VoiceId id = ++m_LastVoice;
        // The voice lives on the heap, so the chunk address given to the mixer here stays valid
        // when the pointer moves into the map on the next line.
        StartAt(*voice, start.StartFrame);
        m_Voices.emplace(id, std::move(voice));
        return id;
    }

    void Stop(VoiceId id) override {
        auto it = m_Voices.find(id);
        if (it == m_Voices.end()) return;
        // Halted before the erase, which frees the chunk the channel is reading.
        if (Owns(*it->second)) Mix_HaltChannel(it->second->channel);
        m_Voices.erase(it);
    }

    void Pause(VoiceId id) override {
        if (Voice* v = Find(id)) {
            // The flag is kept even without a channel, so that StartAt can apply it when the voice
            // next gets one.
            v->paused = true;
            if (Owns(*v)) Mix_Pause(v->channel);
        }
    }

    void Resume(VoiceId id) override {
        if (Voice* v = Find(id)) {
            v->paused = false;
            if (Owns(*v)) Mix_Resume(v->channel);
        }
    }

    void SetGain(VoiceId id, float gain) override {
        if (Voice* v = Find(id)) {
            v->gain = gain;
            if (Owns(*v)) Mix_Volume(v->channel, Volume(gain));
        }
    }

    // A voice that becomes looping while it plays its last pass is restarted by Update when
    // that pass ends; one that stops looping is stopped by its source at the clip's end.
    void SetLoop(VoiceId id, bool loop) override {
        // Only the flag changes: the mixer's loop count was fixed when the channel started.
        if (Voice* v = Find(id)) v->loop = loop;
    }

    void Seek(VoiceId id, std::size_t frame) override {
        if (Voice* v = Find(id)) {
            // The old channel is released first, because StartAt forgets it and picks one anew.
            // Seeking to the end or beyond leaves the voice without a channel, so the next Update
            // wraps it to the top if it loops and removes it otherwise.
            if (Owns(*v)) Mix_HaltChannel(v->channel);
            StartAt(*v, frame);
        }
    }

    void Update() override {
        for (auto it = m_Voices.begin(); it != m_Voices.end();) {
            Voice& v = *it->second;
            // A paused channel still counts as playing, so paused voices that hold a channel are
            // kept here.
            if (Owns(v)) {
                ++it;
            } else if (v.loop) {
                // A pass that began mid-clip (or found no free channel) has ended: go on from
                // the top, looping.
                StartAt(v, 0);
                ++it;
            } else {
                it = m_Voices.erase(it);
            }
        }
        // Voices share ownership of the converted bytes, so one that is still playing keeps them
        // after its clip's entry goes.
        std::erase_if(m_Cache, [](const auto& entry) { return entry.second.source.expired(); });
    }

    bool IsAudible() const override { return true; }

private:
    struct Converted {
        // Weak, so the cache does not keep a clip loaded.
        std::weak_ptr<const AudioClipData> source;
        std::shared_ptr<const std::vector<Uint8>> bytes;
    };
    struct Voice {
        std::shared_ptr<const std::vector<Uint8>> bytes;
        Mix_Chunk chunk{};
        int sourceFrequency = 1;
        int channel = -1;
        float gain = 1.0f;
        bool loop = false;
        bool paused = false;
    };

    static int Volume(float gain) {
        // Maps 0..1 to SDL_mixer's 0..128: a gain of 0.5 gives 64, and 1.7 is clamped to 128.
        return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

    Voice* Find(VoiceId id) {
        auto it = m_Voices.find(id);
        return it == m_Voices.end() ? nullptr : it->second.get();
    }

    static bool Owns(const Voice& v) {
        return v.channel >= 0 && Mix_Playing(v.channel) != 0 && Mix_GetChunk(v.channel) == &v.chunk;
    }

    std::shared_ptr<const std::vector<Uint8>> Convert(const std::shared_ptr<const AudioClipData>& data) {
        auto cached = m_Cache.find(data.get());
        // The key is a bare address, which a new clip may reuse after an old one is freed.
        // Comparing the locked pointer keeps the old clip's bytes from being returned for the new
        // one.
        if (cached != m_Cache.end() && cached->second.source.lock() == data) return cached->second.bytes;

        auto bytes = std::make_shared<std::vector<Uint8>>();
        SDL_AudioStream* stream =
            SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(data->Channels), data->Frequency, m_Format,
                               static_cast<Uint8>(m_Channels), m_Frequency);
        const std::size_t inputBytes = data->Samples.size() * sizeof(float);
        // The stream takes its length as an int, hence the size limit. The null test comes first
        // so that a failed stream is never used.
        if (!stream || inputBytes > static_cast<std::size_t>(INT32_MAX) ||
            SDL_AudioStreamPut(stream, data->Samples.data(), static_cast<int>(inputBytes)) < 0 ||
            SDL_AudioStreamFlush(stream) < 0) {
            Debug::LogError(std::string("Audio: cannot convert a clip to the device format: ") + SDL_GetError());
        } else {
            bytes->resize(static_cast<std::size_t>(SDL_AudioStreamAvailable(stream)));
            const int got = SDL_AudioStreamGet(stream, bytes->data(), static_cast<int>(bytes->size()));
            bytes->resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        }
        if (stream) SDL_FreeAudioStream(stream);
        // A failed conversion is cached too, as empty bytes: the clip stays silent and the error
        // is not logged again on each Play.
        m_Cache[data.get()] = Converted{data, bytes};
        return bytes;
    }

    // Returns an idle channel, doubling the pool once when all are busy (16, 32 and so on until it
    // reaches 256) and scanning again. Gives -1 when none is left.
    int FreeChannel() {
        for (int pass = 0; pass < 2; ++pass) {
            for (int ch = 0; ch < m_MixChannels; ++ch)
                if (Mix_Playing(ch) == 0) return ch;
            if (m_MixChannels >= 256) break;
            m_MixChannels = Mix_AllocateChannels(m_MixChannels * 2);
        }
        return -1;
    }

    // Starts the voice at a clip frame on a free channel. A voice that starts mid-clip plays that
    // remainder once; Update then restarts it from the top when it loops.
    void StartAt(Voice& v, std::size_t clipFrame) {
        // Cleared first, so the early returns below leave a voice that owns nothing.
        v.channel = -1;
        const std::size_t total = v.bytes->size() - v.bytes->size() % static_cast<std::size_t>(m_FrameBytes);
        // Clip frames become device frames by the ratio of the rates: frame 22050 of a 44100 Hz
        // clip on a 48000 Hz device is frame 24000, which is byte 96000 in 16-bit stereo. Whole
        // frames are multiplied, so the offset never splits a sample or swaps channels.
        const double deviceFrame = static_cast<double>(clipFrame) * m_Frequency / v.sourceFrequency;
        const std::size_t offset =
            std::min(total, static_cast<std::size_t>(deviceFrame) * static_cast<std::size_t>(m_FrameBytes));
        if (offset >= total) return;
        // Marks the buffer as not the mixer's to free; the voice's shared bytes own it.
        v.chunk.allocated = 0;
        v.chunk.abuf = const_cast<Uint8*>(v.bytes->data()) + offset;
        v.chunk.alen = static_cast<Uint32>(total - offset);
        v.chunk.volume = MIX_MAX_VOLUME;
        const int ch = FreeChannel();
        if (ch < 0) return;  // every channel busy: this voice stays silent
        Mix_Volume(ch, Volume(v.gain));
        // Endless looping is asked for only from the top, because the chunk begins at the offset
        // and would otherwise repeat just the tail.
        v.channel = Mix_PlayChannel(ch, &v.chunk, v.loop && offset == 0 ? -1 : 0);
        if (v.channel >= 0 && v.paused) Mix_Pause(v.channel);
    }

    int m_Frequency;
    Uint16 m_Format;
    int m_Channels;
    int m_FrameBytes;
    int m_MixChannels = 0;
    VoiceId m_LastVoice = 0;
    std::unordered_map<const AudioClipData*, Converted> m_Cache;
    std::unordered_map<VoiceId, std::unique_ptr<Voice>> m_Voices;
};

}  // namespace

std::unique_ptr<AudioBackend> SdlMixerBackend::Open(const AudioDeviceOptions& options) {
    if (s_Open) {
        Debug::LogWarning("Audio: the audio device is open already");
        return nullptr;
    }
    if (!options.Driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.Driver.c_str(), SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    // The override covers this one initialisation and does not linger for later ones.
    if (!options.Driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised < 0) {
        Debug::LogWarning(std::string("Audio: no audio device, sounds are silent (") + SDL_GetError() + ")");
        return nullptr;
    }
    if (Mix_OpenAudio(options.Frequency, AUDIO_S16SYS, options.Channels, options.BufferFrames) < 0) {
        Debug::LogWarning(std::string("Audio: no audio device, sounds are silent (") + Mix_GetError() + ")");
        // Balances the successful init above, as no backend exists yet to do it in its destructor.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may open with another rate or channel count than requested, so clips are
    // converted to what it reports.
    Mix_QuerySpec(&frequency, &format, &channels);
    s_Open = true;
    return std::make_unique<MixerBackend>(frequency, format, channels);
}

}  // namespace Engine
