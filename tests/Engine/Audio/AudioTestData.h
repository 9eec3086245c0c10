/*
 * Makes sound data for the audio tests, so that none has to be kept as files. Sine produces
 * interleaved float samples, which EncodeWav16 and EncodeOgg turn into complete files in memory
 * for the decoder tests. MakeClip skips encoding and wraps the samples in a clip directly, for
 * tests that care about timing and not about formats.
 */
#pragma once

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Engine/Audio/AudioClip.h"

namespace AudioTest {

// A sine of the given frequency, interleaved; channel c is scaled by 1/(c+1) so channels differ.
inline std::vector<float> Sine(int rate, int channels, int frames, double hz, float level = 0.5f) {
    std::vector<float> out;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c)
            out.push_back(static_cast<float>(level * std::sin(6.283185307179586 * hz * f / rate) / (c + 1)));
    return out;
}

// Writes the low byte first, the order WAV files use: 44100 is 0xAC44, so two bytes come out as 44
// AC.
inline void Put(std::vector<std::uint8_t>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}

// A PCM WAV file of 16 bits per sample.
inline std::vector<std::uint8_t> EncodeWav16(const std::vector<float>& samples, int rate, int channels) {
    std::vector<std::uint8_t> out{'R', 'I', 'F', 'F'};
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    // The RIFF size leaves out the first 8 bytes, so it is the 44-byte header less 8, plus the
    // data: 400 mono samples make 800 + 36 = 836.
    Put(out, 36 + dataBytes, 4);
    for (char c : std::string("WAVEfmt ")) out.push_back(static_cast<std::uint8_t>(c));
    Put(out, 16, 4);
    // Format 1 is uncompressed PCM.
    Put(out, 1, 2);
    Put(out, static_cast<std::uint32_t>(channels), 2);
    Put(out, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second: 44100 Hz in stereo gives 44100 x 2 x 2 = 176400. The next field is the
    // size of one frame, 4 bytes in stereo.
    Put(out, static_cast<std::uint32_t>(rate * channels * 2), 4);
    Put(out, static_cast<std::uint32_t>(channels * 2), 2);
    Put(out, 16, 2);
    for (char c : std::string("data")) out.push_back(static_cast<std::uint8_t>(c));
    Put(out, dataBytes, 4);
    // Samples must lie within -1 to 1 to fit 16 bits. Going through int16_t keeps the sign as
    // two's complement: -0.5 rounds to -16384, which is 0xC000 and is written as 00 C0.
    for (float s : samples) Put(out, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767.0f))), 2);
    return out;
}

// An Ogg Vorbis file made with the reference encoder.
inline std::vector<std::uint8_t> EncodeOgg(const std::vector<float>& samples, int rate, int channels) {
    std::vector<std::uint8_t> out;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.5f) != 0) std::abort();
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 1);
    ogg_page page;
    ogg_packet packet;
    // The page points into memory owned by the stream, so its bytes are copied out before the next
    // call on that stream.
    auto write = [&](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };

    ogg_packet header, headerComment, headerCode;
    // A Vorbis stream begins with three header packets in this order. Flushing them afterwards,
    // instead of waiting for a full page, makes the audio start on a page of its own.
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &headerComment);
    ogg_stream_packetin(&stream, &headerCode);
    while (ogg_stream_flush(&stream, &page) != 0) write(page);

    const int frames = static_cast<int>(samples.size()) / channels;
    // The encoder wants one array per channel, so the interleaved input is split: in stereo, frame
    // 3 of channel 1 is sample 3 x 2 + 1 = 7.
    float** buffer = vorbis_analysis_buffer(&dsp, frames);
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) buffer[c][f] = samples[static_cast<std::size_t>(f * channels + c)];
    vorbis_analysis_wrote(&dsp, frames);
    // A count of zero marks the end of the input. Without it the encoder would hold back the last
    // blocks, waiting for more samples, and the stream would have no end mark.
    vorbis_analysis_wrote(&dsp, 0);
    while (vorbis_analysis_blockout(&dsp, &block) == 1) {
        // No packet is asked for here because the block goes through the bitrate manager, which
        // hands out the packets in the loop below.
        vorbis_analysis(&block, nullptr);
        vorbis_bitrate_addblock(&block);
        while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
            ogg_stream_packetin(&stream, &packet);
            while (ogg_stream_pageout(&stream, &page) != 0) write(page);
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) write(page);

    // The block and the encoder state refer to the info structure, so it is cleared last.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

// A clip of silence-free samples made directly, for source tests (frames at rate Hz).
inline std::shared_ptr<Engine::AudioClip> MakeClip(const std::string& name, int frames, int rate = 1000) {
    auto data = std::make_shared<Engine::AudioClipData>();
    data->Frequency = rate;
    data->Channels = 1;
    // A tenth of the rate gives ten samples to a period whatever the rate: 100 Hz at the default
    // 1000 Hz.
    data->Samples = Sine(rate, 1, frames, rate / 10.0);
    return Engine::AudioClip::FromData(name, data);
}

}  // namespace AudioTest
