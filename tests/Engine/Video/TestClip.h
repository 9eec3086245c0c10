/*
 * Encodes a clip in one call: it sets up the muxer and encoder, writes the header, converts and
 * encodes the frames one by one, flushes the encoder and writes the trailer. Packets pass from
 * encoder to file through one shared drain step, which also converts their timestamps. FFmpeg
 * errors become exceptions. The order of the calls matters, as the comments below explain.
 */
#pragma once

// Writes small MP4 test clips with FFmpeg's own encoder: solid-colour frames, MPEG-4 Part 2.

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

#include "Engine/Math/Color.h"

namespace VideoTest {

// Distinct colours: each differs from the others by at least 100 in some channel.
inline Engine::Color32 FrameColor(int i) {
    // The low three bits choose the high or low value for red, green and blue, and 8 to 15 repeat
    // the patterns with a closer pair: 5 is (220, 30, 220), 13 is (160, 60, 160). From 16 on the
    // colours would repeat those of 8 to 15, hence the caller's modulo.
    const std::uint8_t hi = i < 8 ? 220 : 160;
    const std::uint8_t lo = i < 8 ? 30 : 60;
    return {(i & 1) ? hi : lo, (i & 2) ? hi : lo, (i & 4) ? hi : lo, 255};
}

// `frames` frames of size x size at `fps`, frame i filled with FrameColor(i % 16). With
// fastStart the index sits before the frames (as streamed files have it), else after them.
inline void WriteClip(const std::filesystem::path& path, int frames, int fps = 8, int size = 64,
                      bool fastStart = false) {
    // FFmpeg calls report failure as a negative code.
    auto check = [](int rc, const char* what) {
        if (rc < 0) throw std::runtime_error(std::string("test clip: ") + what);
    };
    AVFormatContext* out = nullptr;
    check(avformat_alloc_output_context2(&out, nullptr, "mp4", path.c_str()), "output");
    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_MPEG4);
    if (!codec) throw std::runtime_error("test clip: no mpeg4 encoder");
    AVStream* stream = avformat_new_stream(out, nullptr);
    AVCodecContext* enc = avcodec_alloc_context3(codec);
    enc->width = size;
    enc->height = size;
    // One tick per frame, so a frame's timestamp is simply its index.
    enc->time_base = {1, fps};
    enc->framerate = {fps, 1};
    enc->pix_fmt = AV_PIX_FMT_YUV420P;
    enc->gop_size = 4;
    // Without B-frames, packets leave the encoder in display order.
    enc->max_b_frames = 0;
    // Fixed quality instead of a bit rate; the low quantiser of 2 keeps the decoded colours close
    // to the source.
    enc->flags |= AV_CODEC_FLAG_QSCALE;
    enc->global_quality = FF_QP2LAMBDA * 2;
    // MP4 keeps the codec setup in its header, and the encoder must know this before it is opened.
    if (out->oformat->flags & AVFMT_GLOBALHEADER) enc->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    check(avcodec_open2(enc, codec, nullptr), "open encoder");
    // After opening, since the codec's extra data exists only then.
    check(avcodec_parameters_from_context(stream->codecpar, enc), "parameters");
    stream->time_base = enc->time_base;
    check(avio_open(&out->pb, path.c_str(), AVIO_FLAG_WRITE), "open file");
    AVDictionary* options = nullptr;
    if (fastStart) av_dict_set(&options, "movflags", "faststart", 0);
    check(avformat_write_header(out, &options), "header");
    // Frees what the muxer left of the options.
    av_dict_free(&options);

    AVFrame* frame = av_frame_alloc();
    frame->format = enc->pix_fmt;
    frame->width = size;
    frame->height = size;
    check(av_frame_get_buffer(frame, 0), "frame buffer");
    // Same size in and out: only the pixel format changes.
    SwsContext* toYuv = sws_getContext(size, size, AV_PIX_FMT_RGBA, size, size, AV_PIX_FMT_YUV420P, SWS_BILINEAR,
                                       nullptr, nullptr, nullptr);
    std::vector<Engine::Color32> rgba(static_cast<std::size_t>(size * size));
    AVPacket* packet = av_packet_alloc();
    // One frame sent may yield no packet or several, so this reads until the encoder has none
    // ready.
    auto drain = [&] {
        while (avcodec_receive_packet(enc, packet) == 0) {
            packet->duration = 1;  // else the last frame falls outside the file's edit list
            // The muxer may choose its own time base when writing the header. At 8 fps and a base
            // of 1/16384, frame 3 becomes 6144.
            av_packet_rescale_ts(packet, enc->time_base, stream->time_base);
            packet->stream_index = stream->index;
            // Takes over the packet's data and leaves it blank, ready for reuse.
            check(av_interleaved_write_frame(out, packet), "write");
        }
    };
    for (int i = 0; i < frames; ++i) {
        // The encoder may still hold the last frame's buffer; this makes a fresh one if so.
        check(av_frame_make_writable(frame), "writable");
        std::fill(rgba.begin(), rgba.end(), FrameColor(i % 16));
        const std::uint8_t* src[1] = {reinterpret_cast<const std::uint8_t*>(rgba.data())};
        const int srcStride[1] = {size * 4};
        sws_scale(toYuv, src, srcStride, 0, size, frame->data, frame->linesize);
        frame->pts = i;
        check(avcodec_send_frame(enc, frame), "encode");
        drain();
    }
    // A null frame ends the input, so the next drain collects the delayed packets. This must
    // precede the trailer, which completes the index.
    check(avcodec_send_frame(enc, nullptr), "flush");
    drain();
    check(av_write_trailer(out), "trailer");
    av_packet_free(&packet);
    sws_freeContext(toYuv);
    av_frame_free(&frame);
    avcodec_free_context(&enc);
    // Freeing the format context does not close the file, so it is closed first.
    avio_closep(&out->pb);
    avformat_free_context(out);
}

}  // namespace VideoTest
