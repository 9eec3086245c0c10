/*
 * Plays a video into a texture by stepping a clock and showing the latest decoded frame due at it.
 * Prepare resolves the URL and starts a decoder, whose file opens in the background; Update polls
 * it until the first frame is ready, raises PrepareCompleted, and from the next step advances the
 * clock while playing. Errors are raised from Update, not from the call that caused them. An event
 * handler may stop the player, so the decoder is checked again before it is used after an event.
 */
#include "Engine/Video/VideoPlayer.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "Engine/Core/Log.h"
#include "Engine/Core/Time.h"
#include "Engine/Video/VideoDecoder.h"

namespace Engine {

namespace {

// The same slack as TakeDue uses, so the end of the file is judged as leniently as a frame's due
// time.
constexpr double kSlack = 0.0005;

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// The local file a URL names, or an error text.
bool ResolvePath(const std::string& url, std::string& path, std::string& error) {
    if (url.empty()) {
        error = "VideoPlayer: no URL set";
        return false;
    }
    constexpr std::string_view kFileScheme = "file://";
    if (url.starts_with(kFileScheme)) {
        path.clear();
        for (std::size_t i = kFileScheme.size(); i < url.size(); ++i) {
            // Both digits must be present and valid: %20 becomes 2 * 16 + 0 = 32, a space, while a
            // malformed escape is kept as written.
            if (url[i] == '%' && i + 2 < url.size() && HexValue(url[i + 1]) >= 0 && HexValue(url[i + 2]) >= 0) {
                path += static_cast<char>(HexValue(url[i + 1]) * 16 + HexValue(url[i + 2]));
                i += 2;
            } else {
                path += url[i];
            }
        }
    } else if (url.find("://") != std::string::npos) {
        error = "VideoPlayer: only local files can be played: " + url;
        return false;
    } else {
        // A plain path is taken literally; a % in it is not decoded.
        path = url;
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        error = "VideoPlayer: video file not found: " + path;
        return false;
    }
    return true;
}

}  // namespace

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetUrl(std::string url) {
    // Setting the same URL again leaves playback undisturbed.
    if (url == m_Url) return;
    Stop();
    m_Url = std::move(url);
}

void VideoPlayer::SetLooping(bool looping) {
    m_Looping = looping;
    if (m_Decoder) m_Decoder->SetLooping(looping);
}

void VideoPlayer::OnDestroy() { Reset(); }

void VideoPlayer::Prepare() {
    if (m_Decoder) return;
    Reset();
    std::string path;
    std::string error;
    if (!ResolvePath(m_Url, path, error)) {
        m_PendingError = std::move(error);
        return;
    }
    m_Decoder = std::make_unique<VideoDecoder>(std::move(path), m_Looping);
}

void VideoPlayer::Play() {
    // After the end the decoder has nothing left to give, so playing again starts over with a new
    // one.
    if (m_AtEnd) Reset();
    if (!m_Decoder) Prepare();
    if (!m_Decoder) return;
    if (m_Prepared)
        m_Playing = true;
    else
        m_PlayWhenPrepared = true;
}

void VideoPlayer::Pause() {
    m_Playing = false;
    m_PlayWhenPrepared = false;
}

void VideoPlayer::Stop() { Reset(); }

// Destroying the decoder joins its thread. The URL, looping flag and texture are kept, so the last
// picture stays in the texture.
void VideoPlayer::Reset() {
    m_Decoder.reset();
    m_PendingError.clear();
    m_Prepared = false;
    m_Playing = false;
    m_PlayWhenPrepared = false;
    m_AtEnd = false;
    m_Clock = 0.0;
    m_FrameTime = 0.0;
    m_Frame = -1;
    m_Loop = 0;
}

void VideoPlayer::RaiseError(const std::string& message) {
    Debug::LogError(message);
    ErrorReceived.Raise(this, message);
}

void VideoPlayer::Update() {
    if (!m_PendingError.empty()) {
        const std::string error = std::move(m_PendingError);
        // Cleared before raising, so an error that a handler causes by preparing again is not
        // lost.
        m_PendingError.clear();
        RaiseError(error);
        return;
    }
    if (!m_Decoder) return;
    // The first frame shows for a whole step: playing advances from the step after preparing.
    if (PollDecoder()) return;
    if (m_Playing) Advance(Time::GetUnscaledDeltaTime());
}

bool VideoPlayer::PollDecoder() {
    const VideoDecoder::Status status = m_Decoder->GetStatus();
    if (status == VideoDecoder::Status::Failed) {
        // Copied out first, because Reset destroys the decoder.
        const std::string error = m_Decoder->GetError();
        Reset();
        RaiseError(error);
        return true;
    }
    // Once prepared this returns false and Update goes on to advance; while the file is still
    // opening it returns true and the clock stays put.
    if (m_Prepared || status != VideoDecoder::Status::Ready) return !m_Prepared;
    const int width = m_Decoder->GetWidth();
    const int height = m_Decoder->GetHeight();
    if (!m_Texture || m_Texture->GetWidth() != width || m_Texture->GetHeight() != height)
        m_Texture = std::make_shared<Texture>(width, height);
    m_FrameDuration = m_Decoder->GetFrameDuration();
    VideoFrame first;
    if (m_Decoder->TakeDue(m_Loop, m_Clock, first) == VideoDecoder::Take::Frame) Show(first);
    m_Prepared = true;
    const bool play = m_PlayWhenPrepared;
    m_PlayWhenPrepared = false;
    PrepareCompleted.Raise(this);
    // The handler may have stopped the player, which leaves no decoder to play.
    if (play && m_Decoder && m_Prepared) m_Playing = true;
    return true;
}

void VideoPlayer::Show(VideoFrame& frame) {
    m_Texture->SetPixels32(frame.Pixels);
    m_Frame = frame.Index;
    m_FrameTime = frame.Time;
    m_Decoder->Recycle(std::move(frame.Pixels));
}

void VideoPlayer::Advance(double seconds) {
    m_Clock += seconds;
    bool shown = false;
    // Bounded: each pass shows a frame or crosses one end of the file.
    for (int pass = 0; pass < 8 && m_Decoder && m_Playing; ++pass) {
        VideoFrame frame;
        const VideoDecoder::Take take = m_Decoder->TakeDue(m_Loop, m_Clock, frame);
        switch (take) {
            case VideoDecoder::Take::Frame:
                Show(frame);
                shown = true;
                break;
            case VideoDecoder::Take::Waiting:
                return;
            case VideoDecoder::Take::Starved:
                // Decoding is behind: hold the clock rather than skip what it has not delivered.
                if (!shown) m_Clock = std::max(m_FrameTime, m_Clock - seconds);
                return;
            case VideoDecoder::Take::LoopEnd:
            case VideoDecoder::Take::Finished: {
                // With the last frame at 9.96 lasting 0.04, the end is 10.00; a clock of 10.01
                // carries 0.01 into the next loop, so looping keeps time.
                const double end = m_FrameTime + m_FrameDuration;
                if (m_Clock + kSlack < end) return;  // the last frame is still on show
                const bool finished = take == VideoDecoder::Take::Finished;
                if (finished) {
                    m_Playing = false;
                    m_AtEnd = true;
                } else {
                    m_Clock -= end;
                    ++m_Loop;
                }
                EndReached.Raise(this);
                if (finished) return;
                break;
            }
        }
    }
}

}  // namespace Engine
