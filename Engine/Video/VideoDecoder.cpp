#include "Engine/Video/VideoDecoder.h"

#include <cstring>
#include <memory>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

namespace Engine {

namespace {

constexpr std::size_t kQueueFrames = 4;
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

int Interrupted(void* stop) { return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0; }

}  // namespace

VideoDecoder::VideoDecoder(std::string path, bool looping) : m_Path(std::move(path)), m_Looping(looping) {
    // The library's own log would go straight to stderr; failures reach our log as one clear line.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    m_Thread = std::thread([this] { Run(); });
}

VideoDecoder::~VideoDecoder() {
    m_Stop = true;
    m_Space.notify_all();
    m_Thread.join();
}

VideoDecoder::Status VideoDecoder::GetStatus() const {
    std::lock_guard lock(m_Mutex);
    return m_Status;
}
std::string VideoDecoder::GetError() const {
    std::lock_guard lock(m_Mutex);
    return m_Error;
}
int VideoDecoder::GetWidth() const {
    std::lock_guard lock(m_Mutex);
    return m_Width;
}
int VideoDecoder::GetHeight() const {
    std::lock_guard lock(m_Mutex);
    return m_Height;
}
double VideoDecoder::GetFrameDuration() const {
    std::lock_guard lock(m_Mutex);
    return m_FrameDuration;
}

VideoDecoder::Take VideoDecoder::TakeDue(int loop, double clock, VideoFrame& out) {
    // Half a millisecond of slack so a clock summed from frame steps still meets its frame.
    constexpr double kSlack = 0.0005;
    std::lock_guard lock(m_Mutex);
    bool took = false;
    while (!m_Queue.empty() && m_Queue.front().Loop == loop && m_Queue.front().Time <= clock + kSlack) {
        if (took) m_Spare.push_back(std::move(out.Pixels));
        out = std::move(m_Queue.front());
        m_Queue.pop_front();
        took = true;
    }
    if (took) {
        m_Space.notify_one();
        return Take::Frame;
    }
    if (!m_Queue.empty()) return m_Queue.front().Loop != loop ? Take::LoopEnd : Take::Waiting;
    return m_Finished ? Take::Finished : Take::Starved;
}

void VideoDecoder::Recycle(std::vector<Color32>&& pixels) {
    std::lock_guard lock(m_Mutex);
    if (m_Spare.size() < kQueueFrames + 2) m_Spare.push_back(std::move(pixels));
}

std::vector<Color32> VideoDecoder::SpareBuffer() {
    std::lock_guard lock(m_Mutex);
    if (m_Spare.empty()) return {};
    std::vector<Color32> buffer = std::move(m_Spare.back());
    m_Spare.pop_back();
    return buffer;
}

void VideoDecoder::Fail(std::string message) {
    std::lock_guard lock(m_Mutex);
    m_Status = Status::Failed;
    m_Error = std::move(message);
    m_Queue.clear();
}

bool VideoDecoder::Push(VideoFrame&& frame) {
    std::unique_lock lock(m_Mutex);
    m_Space.wait(lock, [this] { return m_Stop || m_Queue.size() < kQueueFrames; });
    if (m_Stop) return false;
    m_Queue.push_back(std::move(frame));
    m_Status = Status::Ready;
    return true;
}

void VideoDecoder::Run() {
    const std::string where = "VideoPlayer: " + m_Path + ": ";
    AVDictionary* options = nullptr;
    // Local MP4 files only: no network protocol or other container can be reached through it.
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", "mov,mp4,m4a,3gp,3g2,mj2", 0);
    AVFormatContext* rawFormat = avformat_alloc_context();
    if (!rawFormat) {
        av_dict_free(&options);
        return Fail(where + "out of memory");
    }
    rawFormat->interrupt_callback = {&Interrupted, &m_Stop};
    int rc = avformat_open_input(&rawFormat, m_Path.c_str(), nullptr, &options);  // frees rawFormat on failure
    av_dict_free(&options);
    if (rc < 0) return Fail(where + "cannot open: " + ErrorText(rc));
    std::unique_ptr<AVFormatContext, FormatCloser> format(rawFormat);
    if ((rc = avformat_find_stream_info(format.get(), nullptr)) < 0)
        return Fail(where + "unreadable stream information: " + ErrorText(rc));

    const AVCodec* codec = nullptr;
    const int streamIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (streamIndex < 0 || !codec) return Fail(where + "no decodable video stream");
    AVStream* stream = format->streams[streamIndex];
    std::unique_ptr<AVCodecContext, CodecFreer> decoder(avcodec_alloc_context3(codec));
    if (!decoder) return Fail(where + "out of memory");
    if ((rc = avcodec_parameters_to_context(decoder.get(), stream->codecpar)) < 0 ||
        (rc = avcodec_open2(decoder.get(), codec, nullptr)) < 0)
        return Fail(where + "cannot open the decoder: " + ErrorText(rc));
    const int width = decoder->width;
    const int height = decoder->height;
    if (width <= 0 || height <= 0 || width > kMaxDimension || height > kMaxDimension)
        return Fail(where + "unsupported frame size " + std::to_string(width) + "x" + std::to_string(height));

    const AVRational rate = av_guess_frame_rate(format.get(), stream, nullptr);
    {
        std::lock_guard lock(m_Mutex);
        m_Width = width;
        m_Height = height;
        if (rate.num > 0 && rate.den > 0) m_FrameDuration = av_q2d(av_inv_q(rate));
    }
    const double timeBase = av_q2d(stream->time_base);
    const std::int64_t startPts = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const std::int64_t expectedFrames = stream->nb_frames;

    std::unique_ptr<AVPacket, PacketFreer> packet(av_packet_alloc());
    std::unique_ptr<AVFrame, FrameFreer> frame(av_frame_alloc());
    if (!packet || !frame) return Fail(where + "out of memory");
    std::unique_ptr<SwsContext, ScaleFreer> scaler;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    int loop = 0;
    int index = 0;
    std::int64_t packets = 0;  // of the video stream, in this loop

    // Converts the decoded frame and queues it; false when stopping or on failure (reported).
    auto deliver = [&]() -> bool {
        if (frame->width != width || frame->height != height) {
            Fail(where + "the frame size changes mid-stream");
            return false;
        }
        scaler.reset(sws_getCachedContext(scaler.release(), width, height, static_cast<AVPixelFormat>(frame->format),
                                          width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        if (!scaler) {
            Fail(where + "unsupported pixel format");
            return false;
        }
        std::uint8_t* planes[4] = {rgba.data(), nullptr, nullptr, nullptr};
        int strides[4] = {width * 4, 0, 0, 0};
        sws_scale(scaler.get(), frame->data, frame->linesize, 0, height, planes, strides);
        VideoFrame out;
        out.Pixels = SpareBuffer();
        out.Pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
        static_assert(sizeof(Color32) == 4);
        const std::size_t row = static_cast<std::size_t>(width) * 4;
        for (int y = 0; y < height; ++y)  // the decoder's rows run top first
            std::memcpy(out.Pixels.data() + static_cast<std::size_t>(height - 1 - y) * static_cast<std::size_t>(width),
                        rgba.data() + static_cast<std::size_t>(y) * row, row);
        const std::int64_t pts = frame->best_effort_timestamp;
        out.Time = pts != AV_NOPTS_VALUE ? static_cast<double>(pts - startPts) * timeBase : index * m_FrameDuration;
        out.Index = index++;
        out.Loop = loop;
        return Push(std::move(out));
    };
    // Takes every frame the decoder has ready.
    auto receive = [&]() -> bool {
        for (;;) {
            const int r = avcodec_receive_frame(decoder.get(), frame.get());
            if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return true;
            if (r < 0) {
                Fail(where + "decoding failed: " + ErrorText(r));
                return false;
            }
            const bool ok = deliver();
            av_frame_unref(frame.get());
            if (!ok) return false;
        }
    };

    while (!m_Stop) {
        rc = av_read_frame(format.get(), packet.get());
        if (rc == AVERROR_EOF) {
            avcodec_send_packet(decoder.get(), nullptr);
            if (!receive()) return;
            if (index == 0) return Fail(where + "no frame could be decoded");
            // A cut-off download whose index comes first still parses: its missing samples give it
            // away. Samples, not frames: an edit list may rightly hide some frames.
            if (expectedFrames > 0 && packets < expectedFrames)
                return Fail(where + "the file ends early (" + std::to_string(packets) + " of " +
                            std::to_string(expectedFrames) + " frames)");
            if (!m_Looping) break;
            if ((rc = av_seek_frame(format.get(), streamIndex, startPts, AVSEEK_FLAG_BACKWARD)) < 0)
                return Fail(where + "cannot restart: " + ErrorText(rc));
            avcodec_flush_buffers(decoder.get());
            ++loop;
            index = 0;
            packets = 0;
            continue;
        }
        if (rc < 0) {
            if (m_Stop) return;
            return Fail(where + "reading failed: " + ErrorText(rc));
        }
        if (packet->stream_index == streamIndex) {
            ++packets;
            // A full decoder refuses the packet until its frames are taken; then it is sent again.
            while ((rc = avcodec_send_packet(decoder.get(), packet.get())) == AVERROR(EAGAIN))
                if (!receive()) return;
            av_packet_unref(packet.get());
            if (rc < 0) return Fail(where + "decoding failed: " + ErrorText(rc));
            if (!receive()) return;
        } else {
            av_packet_unref(packet.get());
        }
    }
    std::lock_guard lock(m_Mutex);
    m_Finished = true;
}

}  // namespace Engine
