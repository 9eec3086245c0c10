// soundgen OUTDIR NAME...: writes OUTDIR/NAME.wav (mono, 16-bit, 44.1 kHz) for each named sound.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Sounds.h"
#include "Synth.h"

namespace {

// Low byte first, as WAV requires whatever the host's byte order: 44100 (0xAC44) becomes 44 AC 00
// 00.
void Put32(std::vector<char>& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void Put16(std::vector<char>& out, std::uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

// Builds the whole file in memory: a 44-byte header, then the samples. Click's 1984 samples make
// 3968 data bytes and a 4012-byte file.
std::vector<char> Wav(const std::vector<std::int16_t>& samples) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<char> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes, hence 36 rather than 44.
    Put32(out, 36 + dataBytes);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, SoundGen::Synth::Rate);
    // Bytes per second, then bytes per sample frame and bits per sample; these must change
    // together if the format does.
    Put32(out, SoundGen::Synth::Rate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put32(out, dataBytes);
    // The cast keeps the two's complement bits, so -2 is stored as FE FF.
    for (std::int16_t s : samples) Put16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace

// Returns 2 for bad usage and 1 at the first sound that fails; sounds finished before it stay on
// disk.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: soundgen OUTDIR NAME...\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    std::error_code error;
    // The error code overload doesn't throw; if the directory can't be made, opening the file
    // below fails and reports it.
    std::filesystem::create_directories(dir, error);
    for (int i = 2; i < argc; ++i) {
        const std::string name = argv[i];
        const std::vector<std::int16_t> samples = SoundGen::MakeSound(name);
        // Each known sound has a fixed nonzero length, so empty can only mean an unknown name.
        if (samples.empty()) {
            std::fprintf(stderr, "soundgen: unknown sound '%s'\n", name.c_str());
            return 1;
        }
        const std::vector<char> bytes = Wav(samples);
        // Written beside the target and renamed, so an interrupted build never leaves half a file.
        const std::filesystem::path target = dir / (name + ".wav");
        const std::filesystem::path temporary = dir / (name + ".wav.tmp");
        {
            // The inner block closes the stream before the rename, so buffered bytes reach the
            // file first.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            if (!out) {
                std::fprintf(stderr, "soundgen: cannot write %s\n", temporary.string().c_str());
                return 1;
            }
        }
        // Both paths share a directory, so this replaces any earlier WAV without copying across
        // file systems.
        std::filesystem::rename(temporary, target, error);
        if (error) {
            std::fprintf(stderr, "soundgen: cannot write %s: %s\n", target.string().c_str(), error.message().c_str());
            return 1;
        }
    }
    return 0;
}
