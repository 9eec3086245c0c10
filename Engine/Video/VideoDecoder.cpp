/*
 * Runs one file through the decoding module on a worker thread, which opens it, then loops taking
 * a spare buffer, decoding into it and queueing the frame. The queue is bounded, so the worker
 * sleeps when it is full and wakes when the frame loop takes frames. Pixel buffers circulate
 * between the two sides to save reallocating them. One mutex guards the status, size, queue and
 * spare list, while the stop and looping flags are atomics.
 */
#include "Engine/Video/VideoDecoder.h"

#include <memory>

#include "Engine/Video/VideoModule.h"

namespace Engine {

namespace {

constexpr std::size_t kQueueFrames = 4;

// Passed to the module as its interrupt callback with the address of m_Stop, so a blocking read
// gives up once the destructor sets the flag.
int Interrupted(void* stop) { return static_cast<std::atomic<bool>*>(stop)->load() ? 1 : 0; }

}  // namespace

VideoDecoder::VideoDecoder(std::string path, bool looping) : m_Path(std::move(path)), m_Looping(looping) {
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
    // An empty queue means the end only once the worker has finished; until then it means decoding
    // is behind.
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
    // Loaded here rather than by the constructor: the first load takes a while, and the frame
    // loop should not wait for it.
    VideoModule::Api api;
    std::string error;
    if (!VideoModule::Get(api, error)) return Fail(where + error);

    char text[512] = {};
    FrVideoInfo info{};
    FrVideoSource* opened = api.Open(m_Path.c_str(), &Interrupted, &m_Stop, &info, text, sizeof text);
    if (!opened) return Fail(where + text);
    std::unique_ptr<FrVideoSource, void (*)(FrVideoSource*)> source(opened, api.Close);
    {
        // Set before the first Push makes the status Ready, so a caller that sees Ready reads the
        // real size.
        std::lock_guard lock(m_Mutex);
        m_Width = info.width;
        m_Height = info.height;
        m_FrameDuration = info.frame_duration;
    }
    const std::size_t pixels = static_cast<std::size_t>(info.width) * static_cast<std::size_t>(info.height);
    // The module writes four bytes a pixel straight into the Color32 array.
    static_assert(sizeof(Color32) == 4);
    int loop = 0;
    int index = 0;
    while (!m_Stop) {
        VideoFrame out;
        out.Pixels = SpareBuffer();
        out.Pixels.resize(pixels);
        double time = 0.0;
        const int rc =
            api.Next(source.get(), reinterpret_cast<std::uint8_t*>(out.Pixels.data()), &time, text, sizeof text);
        if (rc == FR_VIDEO_FRAME) {
            out.Time = time;
            out.Index = index++;
            out.Loop = loop;
            if (!Push(std::move(out))) return;
            continue;
        }
        Recycle(std::move(out.Pixels));
        if (rc == FR_VIDEO_END) {
            // Read only now, so a SetLooping call counts up to the moment the file ends.
            if (!m_Looping) break;
            if (api.Rewind(source.get(), text, sizeof text) != FR_VIDEO_FRAME) return Fail(where + text);
            ++loop;
            index = 0;
            continue;
        }
        if (m_Stop) return;  // the read was given up on
        return Fail(where + text);
    }
    std::lock_guard lock(m_Mutex);
    m_Finished = true;
}

}  // namespace Engine
