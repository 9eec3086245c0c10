/*
 * Builds clips through a chain in which each step can fail with null and a log entry: Load reads
 * the file, LoadFromMemory decodes the bytes, and FromData checks the format and constructs the
 * clip.
 */
#include "Engine/Audio/AudioClip.h"

#include <fstream>
#include <vector>

#include "Engine/Audio/AudioDecoder.h"
#include "Engine/Core/Log.h"

namespace Engine {

namespace {
constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{256} << 20;
}

AudioClip::AudioClip(std::string name, std::shared_ptr<const AudioClipData> data) : m_Data(std::move(data)) {
    SetName(std::move(name));
}

// Divides in double and narrows last; 66150 frames at 44100 per second give 1.5 seconds.
float AudioClip::GetLength() const {
    return static_cast<float>(static_cast<double>(m_Data->Frames()) / m_Data->Frequency);
}

std::shared_ptr<AudioClip> AudioClip::FromData(std::string name, std::shared_ptr<const AudioClipData> data) {
    // Every clip passes this test, so m_Data is non-null and GetLength never divides by zero. Data
    // with no samples is accepted and has length 0.
    if (!data || data->Channels < 1 || data->Frequency < 1) {
        Debug::LogError("AudioClip '" + name + "': no channels or no sample rate");
        return nullptr;
    }
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), std::move(data)));
}

std::shared_ptr<AudioClip> AudioClip::LoadFromMemory(std::span<const std::uint8_t> bytes, std::string name) {
    AudioDecodeResult decoded = AudioDecoder::Decode(bytes);
    if (!decoded.Data) {
        Debug::LogError("AudioClip '" + name + "': " + decoded.Error);
        return nullptr;
    }
    return FromData(std::move(name), std::move(decoded.Data));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // Checked before the buffer is allocated, so an oversized file costs no memory.
    if (error || size > MaxFileBytes) {
        Debug::LogError("AudioClip: cannot read " + path.string() + (error ? ": " + error.message() : ": too large"));
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    // Also fails when the file could not be opened or is shorter than the size found above.
    if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Debug::LogError("AudioClip: cannot read " + path.string());
        return nullptr;
    }
    return LoadFromMemory(bytes, path.stem().string());
}

}  // namespace Engine
