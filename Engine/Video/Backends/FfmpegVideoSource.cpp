// The video decoding module: FFmpeg behind the plain-C interface of VideoSourceAbi.h. Built as
// its own loadable file (fuserelay_video) and never linked into the engine. Limits: the first
// video stream of a file, frames scaled to RGBA, 8192 pixels a side at most; FFmpeg's own log is
// kept quiet. Depends on libavformat, libavcodec, libavutil and libswscale.

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <vector>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include "Engine/Video/Backends/VideoSourceAbi.h"

#define FR_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

// Bigger than any video we play; guards the allocations against a hostile header.
constexpr int kMaxDimension = 8192;

struct FormatCloser {
    void operator()(AVFormatContext* f) const { avformat_close_input(&f); }
};
struct CodecFreer {
    void operator()(AVCodecContext* c) const { avcodec_free_context(&c); }
};
struct PacketFreer {
    void operator()(AVPacket* p) const { av_packet_free(&p); }
};
struct FrameFreer {
    void operator()(AVFrame* f) const { av_frame_free(&f); }
};
struct ScaleFreer {
    void operator()(SwsContext* s) const { sws_freeContext(s); }
};

std::string ErrorText(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

int Report(char* error, std::size_t size, const std::string& message) {
    if (error && size > 0) std::snprintf(error, size, "%s", message.c_str());
    return FR_VIDEO_ERROR;
}

}  // namespace

struct FrVideoSource {
    std::unique_ptr<AVFormatContext, FormatCloser> Format;
    std::unique_ptr<AVCodecContext, CodecFreer> Decoder;
    std::unique_ptr<AVPacket, PacketFreer> Packet;
    std::unique_ptr<AVFrame, FrameFreer> Frame;
    std::unique_ptr<SwsContext, ScaleFreer> Scaler;
    std::vector<std::uint8_t> Rgba;  // top row first, as the scaler writes it
    int Width = 0;
    int Height = 0;
    int StreamIndex = -1;
    double TimeBase = 0.0;
    double FrameDuration = 1.0 / 25.0;
    std::int64_t StartPts = 0;
    std::int64_t ExpectedFrames = 0;
    // Of the current pass through the file.
    int Index = 0;
    std::int64_t Packets = 0;  // of the video stream
    bool Draining = false;     // the file is read; the decoder gives what it still holds
    bool PacketPending = false;  // the decoder refused Packet until its frames are taken
};

namespace {

int Open(FrVideoSource& s, const char* path, FrVideoInterrupt interrupt, void* opaque, char* error,
         std::size_t size) {
    AVDictionary* options = nullptr;
    // Local MP4 files only: no network protocol or other container can be reached through it.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2", 0);
    AVFormatContext* rawFormat = avformat_alloc_context();
    if (!rawFormat) {
        av_dict_free(&options);
        return Report(error, size, "out of memory");
    }
    if (interrupt) rawFormat->interrupt_callback = {interrupt, opaque};
    int rc = avformat_open_input(&rawFormat, path, nullptr, &options);  // frees rawFormat on failure
    av_dict_free(&options);
    if (rc < 0) return Report(error, size, "cannot open: " + ErrorText(rc));
    s.Format.reset(rawFormat);
    if ((rc = avformat_find_stream_info(s.Format.get(), nullptr)) < 0)
        return Report(error, size, "unreadable stream information: " + ErrorText(rc));

    const AVCodec* codec = nullptr;
    s.StreamIndex = av_find_best_stream(s.Format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (s.StreamIndex < 0 || !codec) return Report(error, size, "no decodable video stream");
    AVStream* stream = s.Format->streams[s.StreamIndex];
    s.Decoder.reset(avcodec_alloc_context3(codec));
    if (!s.Decoder) return Report(error, size, "out of memory");
    if ((rc = avcodec_parameters_to_context(s.Decoder.get(), stream->codecpar)) < 0 ||
        (rc = avcodec_open2(s.Decoder.get(), codec, nullptr)) < 0)
        return Report(error, size, "cannot open the decoder: " + ErrorText(rc));
    s.Width = s.Decoder->width;
    s.Height = s.Decoder->height;
    if (s.Width <= 0 || s.Height <= 0 || s.Width > kMaxDimension || s.Height > kMaxDimension)
        return Report(error, size,
                      "unsupported frame size " + std::to_string(s.Width) + "x" + std::to_string(s.Height));

    const AVRational rate = av_guess_frame_rate(s.Format.get(), stream, nullptr);
    if (rate.num > 0 && rate.den > 0) s.FrameDuration = av_q2d(av_inv_q(rate));
    s.TimeBase = av_q2d(stream->time_base);
    s.StartPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    s.ExpectedFrames = stream->nb_frames;

    s.Packet.reset(av_packet_alloc());
    s.Frame.reset(av_frame_alloc());
    if (!s.Packet || !s.Frame) return Report(error, size, "out of memory");
    s.Rgba.resize(static_cast<std::size_t>(s.Width) * static_cast<std::size_t>(s.Height) * 4);
    return FR_VIDEO_FRAME;
}

// Converts the decoded frame into `rgba`, bottom row first.
int Deliver(FrVideoSource& s, std::uint8_t* rgba, double* time, char* error, std::size_t size) {
    const AVFrame& frame = *s.Frame;
    if (frame.width != s.Width || frame.height != s.Height)
        return Report(error, size, "the frame size changes mid-stream");
    s.Scaler.reset(sws_getCachedContext(s.Scaler.release(), s.Width, s.Height,
                                        static_cast<AVPixelFormat>(frame.format), s.Width, s.Height,
                                        AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
    if (!s.Scaler) return Report(error, size, "unsupported pixel format");
    std::uint8_t* planes[4] = {s.Rgba.data(), nullptr, nullptr, nullptr};
    int strides[4] = {s.Width * 4, 0, 0, 0};
    sws_scale(s.Scaler.get(), frame.data, frame.linesize, 0, s.Height, planes, strides);
    const std::size_t row = static_cast<std::size_t>(s.Width) * 4;
    for (int y = 0; y < s.Height; ++y)  // the decoder's rows run top first
        std::memcpy(rgba + static_cast<std::size_t>(s.Height - 1 - y) * row,
                    s.Rgba.data() + static_cast<std::size_t>(y) * row, row);
    const std::int64_t pts = frame.best_effort_timestamp;
    *time = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - s.StartPts) * s.TimeBase : s.Index * s.FrameDuration;
    ++s.Index;
    return FR_VIDEO_FRAME;
}

int AtEnd(const FrVideoSource& s, char* error, std::size_t size) {
    if (s.Index == 0) return Report(error, size, "no frame could be decoded");
    // A cut-off download whose index comes first still parses: its missing samples give it
    // away. Samples, not frames: an edit list may rightly hide some frames.
    if (s.ExpectedFrames > 0 && s.Packets < s.ExpectedFrames)
        return Report(error, size,
                      "the file ends early (" + std::to_string(s.Packets) + " of " +
                          std::to_string(s.ExpectedFrames) + " frames)");
    return FR_VIDEO_END;
}

int Next(FrVideoSource& s, std::uint8_t* rgba, double* time, char* error, std::size_t size) {
    for (;;) {
        int rc = avcodec_receive_frame(s.Decoder.get(), s.Frame.get());
        if (rc == 0) {
            rc = Deliver(s, rgba, time, error, size);
            av_frame_unref(s.Frame.get());
            return rc;
        }
        if (rc == AVERROR_EOF || (rc == AVERROR(EAGAIN) && s.Draining)) return AtEnd(s, error, size);
        if (rc != AVERROR(EAGAIN)) return Report(error, size, "decoding failed: " + ErrorText(rc));

        // The decoder wants a packet.
        if (!s.PacketPending) {
            rc = av_read_frame(s.Format.get(), s.Packet.get());
            if (rc == AVERROR_EOF) {
                avcodec_send_packet(s.Decoder.get(), nullptr);
                s.Draining = true;
                continue;
            }
            if (rc < 0) return Report(error, size, "reading failed: " + ErrorText(rc));
            if (s.Packet->stream_index != s.StreamIndex) {
                av_packet_unref(s.Packet.get());
                continue;
            }
            ++s.Packets;
        }
        rc = avcodec_send_packet(s.Decoder.get(), s.Packet.get());
        s.PacketPending = rc == AVERROR(EAGAIN);
        if (s.PacketPending) continue;
        av_packet_unref(s.Packet.get());
        if (rc < 0) return Report(error, size, "decoding failed: " + ErrorText(rc));
    }
}

int Rewind(FrVideoSource& s, char* error, std::size_t size) {
    const int rc = av_seek_frame(s.Format.get(), s.StreamIndex, s.StartPts, AVSEEK_FLAG_BACKWARD);
    if (rc < 0) return Report(error, size, "cannot restart: " + ErrorText(rc));
    avcodec_flush_buffers(s.Decoder.get());
    av_packet_unref(s.Packet.get());
    s.PacketPending = false;
    s.Draining = false;
    s.Index = 0;
    s.Packets = 0;
    return FR_VIDEO_FRAME;
}

}  // namespace

// No exception may cross the C interface: each entry point turns one into an error.

FR_EXPORT int fr_video_abi_version(void) { return FR_VIDEO_ABI_VERSION; }

FR_EXPORT FrVideoSource* fr_video_open(const char* path, FrVideoInterrupt interrupt, void* opaque,
                                       FrVideoInfo* info, char* error, size_t error_size) {
    // The library's own log would go straight to stderr; failures reach the caller as one text.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    if (error && error_size > 0) error[0] = '\0';
    if (!path || !info) {
        Report(error, error_size, "no file given");
        return nullptr;
    }
    try {
        auto source = std::make_unique<FrVideoSource>();
        if (Open(*source, path, interrupt, opaque, error, error_size) != FR_VIDEO_FRAME) return nullptr;
        info->width = source->Width;
        info->height = source->Height;
        info->frame_duration = source->FrameDuration;
        return source.release();
    } catch (const std::bad_alloc&) {
        Report(error, error_size, "out of memory");
        return nullptr;
    }
}

FR_EXPORT int fr_video_next(FrVideoSource* source, uint8_t* rgba, double* time, char* error, size_t error_size) {
    if (!source || !rgba || !time) return Report(error, error_size, "no source");
    try {
        return Next(*source, rgba, time, error, error_size);
    } catch (const std::bad_alloc&) {
        return Report(error, error_size, "out of memory");
    }
}

FR_EXPORT int fr_video_rewind(FrVideoSource* source, char* error, size_t error_size) {
    if (!source) return Report(error, error_size, "no source");
    try {
        return Rewind(*source, error, error_size);
    } catch (const std::bad_alloc&) {
        return Report(error, error_size, "out of memory");
    }
}

FR_EXPORT void fr_video_close(FrVideoSource* source) { delete source; }
