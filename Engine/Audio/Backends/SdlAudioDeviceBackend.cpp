// Audio backend: the engine's own voice mixer (VoiceMixer) feeding a plain SDL2 audio device,
// 16-bit interleaved at the device's rate, from SDL's audio thread; headless, the frame loop
// drives the same mixer and its output is dropped. Limits: one device at a time; clips are
// converted to the device format once (resampled when their rate differs) and shared by their
// voices. Depends on SDL2's audio subsystem, started with the device and stopped with it.
#include "Engine/Audio/Backends/SdlAudioDeviceBackend.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "Engine/Audio/VoiceMixer.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"

namespace Engine {

namespace {

bool s_DeviceOpen = false;

// What the device's thread reads: set before the device is unpaused, cleared after it is closed.
struct Output {
    std::unique_ptr<VoiceMixer> Mixer;
};

void FillFromMixer(void* userdata, Uint8* stream, int bytes) {
    auto* out = static_cast<Output*>(userdata);
    auto* samples = reinterpret_cast<std::int16_t*>(stream);
    out->Mixer->Mix(std::span(samples, static_cast<std::size_t>(bytes) / sizeof(std::int16_t)));
}

// Voices share their clip's samples converted once to the output format. The engine keeps play
// positions itself; the mixer only renders, and tells which voices have played to their end.
class MixerBackend final : public AudioBackend {
public:
    // device 0: no device, the frame loop drives the mixer.
    MixerBackend(std::unique_ptr<Output> output, SDL_AudioDeviceID device, int frequency, int channels)
        : m_Output(std::move(output)), m_Device(device), m_Frequency(frequency), m_Channels(channels) {
        if (m_Device) SDL_PauseAudioDevice(m_Device, 0);
    }

    ~MixerBackend() override {
        if (!m_Device) return;
        SDL_CloseAudioDevice(m_Device);
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        s_DeviceOpen = false;
    }

    VoiceId Play(const VoiceStart& start) override {
        if (!start.Data) return 0;
        const VoiceId id = ++m_LastVoice;
        const int sourceFrequency = std::max(1, start.Data->Frequency);
        m_SourceFrequency[id] = sourceFrequency;
        Mixer().Add(id, Convert(start.Data), DeviceFrame(start.StartFrame, sourceFrequency), start.Loop,
                    Volume(start.Gain), false);
        return id;
    }

    void Stop(VoiceId id) override {
        Mixer().Remove(id);
        m_SourceFrequency.erase(id);
    }

    void Pause(VoiceId id) override { Mixer().SetPaused(id, true); }
    void Resume(VoiceId id) override { Mixer().SetPaused(id, false); }
    void SetGain(VoiceId id, float gain) override { Mixer().SetVolume(id, Volume(gain)); }
    // A voice that becomes looping while it plays its last pass goes on from the top; one that
    // stops looping ends with the clip.
    void SetLoop(VoiceId id, bool loop) override { Mixer().SetLoop(id, loop); }

    void Seek(VoiceId id, std::size_t frame) override {
        const auto it = m_SourceFrequency.find(id);
        if (it != m_SourceFrequency.end()) Mixer().Seek(id, DeviceFrame(frame, it->second));
    }

    void Update() override {
        if (!m_Device) {
            // Headless: as much sound as the frame lasted, mixed and dropped.
            m_PendingFrames += static_cast<double>(Time::GetUnscaledDeltaTime()) * m_Frequency;
            const auto frames = static_cast<std::size_t>(m_PendingFrames);
            m_PendingFrames -= static_cast<double>(frames);
            m_Scratch.resize(frames * static_cast<std::size_t>(m_Channels));
            Mixer().Mix(m_Scratch);
        }
        for (const std::uint64_t id : Mixer().TakeFinished()) m_SourceFrequency.erase(id);
        std::erase_if(m_Cache, [](const auto& entry) { return entry.second.source.expired(); });
    }

    bool IsAudible() const override { return true; }

private:
    struct Converted {
        std::weak_ptr<const AudioClipData> source;
        std::shared_ptr<const MixerSamples> samples;
    };

    VoiceMixer& Mixer() { return *m_Output->Mixer; }

    static int Volume(float gain) {
        return static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * VoiceMixer::c_MaxVolume));
    }

    std::size_t DeviceFrame(std::size_t clipFrame, int sourceFrequency) const {
        return static_cast<std::size_t>(static_cast<double>(clipFrame) * m_Frequency / sourceFrequency);
    }

    std::shared_ptr<const MixerSamples> Convert(const std::shared_ptr<const AudioClipData>& data) {
        auto cached = m_Cache.find(data.get());
        if (cached != m_Cache.end() && cached->second.source.lock() == data) return cached->second.samples;

        auto samples = std::make_shared<MixerSamples>();
        SDL_AudioStream* stream = SDL_NewAudioStream(AUDIO_F32SYS, static_cast<Uint8>(data->Channels), data->Frequency,
                                                     AUDIO_S16SYS, static_cast<Uint8>(m_Channels), m_Frequency);
        const std::size_t inputBytes = data->Samples.size() * sizeof(float);
        if (!stream || inputBytes > static_cast<std::size_t>(INT32_MAX) ||
            SDL_AudioStreamPut(stream, data->Samples.data(), static_cast<int>(inputBytes)) < 0 ||
            SDL_AudioStreamFlush(stream) < 0) {
            Debug::LogError(std::string("Audio: cannot convert a clip to the device format: ") + SDL_GetError());
        } else {
            const int available = SDL_AudioStreamAvailable(stream);
            samples->resize(static_cast<std::size_t>(std::max(0, available)) / sizeof(std::int16_t));
            const int got = SDL_AudioStreamGet(stream, samples->data(), static_cast<int>(samples->size() * 2));
            const std::size_t frameSamples = static_cast<std::size_t>(m_Channels);
            const std::size_t whole = got > 0 ? static_cast<std::size_t>(got) / sizeof(std::int16_t) : 0;
            samples->resize(whole - whole % frameSamples);
        }
        if (stream) SDL_FreeAudioStream(stream);
        m_Cache[data.get()] = Converted{data, samples};
        return samples;
    }

    std::unique_ptr<Output> m_Output;
    SDL_AudioDeviceID m_Device;
    int m_Frequency;
    int m_Channels;
    VoiceId m_LastVoice = 0;
    double m_PendingFrames = 0.0;
    MixerSamples m_Scratch;
    std::unordered_map<VoiceId, int> m_SourceFrequency;  // the voices not known to be finished
    std::unordered_map<const AudioClipData*, Converted> m_Cache;
};

}  // namespace

std::unique_ptr<AudioBackend> SdlAudioDeviceBackend::Open(const AudioDeviceOptions& options) {
    auto output = std::make_unique<Output>();
    if (options.Headless) {
        output->Mixer = std::make_unique<VoiceMixer>(options.Channels);
        return std::make_unique<MixerBackend>(std::move(output), 0, std::max(1, options.Frequency), options.Channels);
    }
    if (s_DeviceOpen) {
        Debug::LogWarning("Audio: the audio device is open already");
        return nullptr;
    }
    if (!options.Driver.empty()) SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, options.Driver.c_str(), SDL_HINT_OVERRIDE);
    const int initialised = SDL_InitSubSystem(SDL_INIT_AUDIO);
    if (!options.Driver.empty()) SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    if (initialised < 0) {
        Debug::LogWarning(std::string("Audio: no audio device, sounds are silent (") + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_AudioSpec wanted{};
    wanted.freq = options.Frequency;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = static_cast<Uint8>(options.Channels);
    wanted.samples = static_cast<Uint16>(options.BufferFrames);
    wanted.callback = &FillFromMixer;
    wanted.userdata = output.get();
    SDL_AudioSpec got{};
    // The device starts paused: nothing calls back before the mixer is in place.
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(
        nullptr, 0, &wanted, &got, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (device == 0) {
        Debug::LogWarning(std::string("Audio: no audio device, sounds are silent (") + SDL_GetError() + ")");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    output->Mixer = std::make_unique<VoiceMixer>(got.channels);
    s_DeviceOpen = true;
    return std::make_unique<MixerBackend>(std::move(output), device, got.freq, got.channels);
}

}  // namespace Engine
