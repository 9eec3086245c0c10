#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "Engine/Audio/AudioClipData.h"
#include "Engine/Core/Object.h"

namespace Engine {

// A sound asset: decoded samples with a name (sources and players find clips by name). Shared by
// std::shared_ptr: a source keeps its clip, and a voice keeps the samples, alive while it plays.
// Frame-loop thread, like every Object; decode on a worker with AudioDecoder and wrap the result
// with FromData on the frame loop.
class AudioClip final : public Object {
public:
    // WAV or Ogg Vorbis, told by content. The name is the file name without its extension.
    // Missing, unreadable or damaged: null and an error in the log.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    static std::shared_ptr<AudioClip> LoadFromMemory(std::span<const std::uint8_t> bytes, std::string name);
    // Wraps decoded or generated samples; null for data with no channels or no rate.
    static std::shared_ptr<AudioClip> FromData(std::string name, std::shared_ptr<const AudioClipData> data);

    float GetLength() const;  // seconds
    int GetFrequency() const { return m_Data->Frequency; }
    int GetChannels() const { return m_Data->Channels; }
    int GetSamples() const { return static_cast<int>(m_Data->Frames()); }  // frames per channel
    const std::shared_ptr<const AudioClipData>& GetData() const { return m_Data; }

private:
    AudioClip(std::string name, std::shared_ptr<const AudioClipData> data);
    std::shared_ptr<const AudioClipData> m_Data;
};

}  // namespace Engine
