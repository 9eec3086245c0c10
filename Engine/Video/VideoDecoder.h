#pragma once

// Decodes one video file on its own thread into a short queue of RGBA frames that the frame
// loop takes as their time comes. Internal to Video: the player is the public face.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Engine/Math/Color.h"

namespace Engine {

struct VideoFrame {
    std::vector<Color32> Pixels;  // bottom row first, as Texture::SetPixels32 takes them
    double Time = 0.0;            // seconds from the start of its loop
    int Index = 0;                // frame number within its loop
    int Loop = 0;                 // how many times the file had restarted when it was decoded
};

class VideoDecoder {
public:
    enum class Status { Opening, Ready, Failed };
    // What TakeDue found for the frame loop.
    enum class Take {
        Frame,     // `out` holds the latest frame due at the clock (earlier due ones were dropped)
        Waiting,   // the next frame is not due yet
        Starved,   // nothing decoded yet: the clock should wait for the decoder
        LoopEnd,   // the loop asked for has no more frames; the next loop's are queued
        Finished,  // the file is over and every frame taken
    };

    // Starts the thread. Ready once the file is open and its first frame decoded.
    VideoDecoder(std::string path, bool looping);
    // Stops and joins the thread.
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // Read at the end of the file: restart from the beginning, or finish.
    void SetLooping(bool looping) { m_Looping = looping; }

    Status GetStatus() const;
    std::string GetError() const;
    int GetWidth() const;
    int GetHeight() const;
    double GetFrameDuration() const;

    Take TakeDue(int loop, double clock, VideoFrame& out);
    // Gives a taken frame's pixel buffer back for reuse.
    void Recycle(std::vector<Color32>&& pixels);

private:
    void Run();
    void Fail(std::string message);
    bool Push(VideoFrame&& frame);  // false when stopping
    std::vector<Color32> SpareBuffer();

    const std::string m_Path;
    std::atomic<bool> m_Looping;
    std::atomic<bool> m_Stop{false};

    mutable std::mutex m_Mutex;
    std::condition_variable m_Space;  // a frame was taken, or stop
    Status m_Status = Status::Opening;
    std::string m_Error;
    int m_Width = 0;
    int m_Height = 0;
    double m_FrameDuration = 1.0 / 25.0;
    std::deque<VideoFrame> m_Queue;
    std::vector<std::vector<Color32>> m_Spare;
    bool m_Finished = false;

    std::thread m_Thread;  // last: starts once everything above exists
};

}  // namespace Engine
