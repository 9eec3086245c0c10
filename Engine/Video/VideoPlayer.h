#pragma once

#include <memory>
#include <string>

#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Render/Texture.h"

namespace Engine {

class VideoDecoder;
struct VideoFrame;

// Plays a local MP4 file into a texture. The file is decoded on a worker thread; each frame
// the player shows the frame whose time has come on unscaled time. When decoding falls
// behind, the video waits for it rather than skipping, so every frame is shown in order.
//
// The URL is a file path or a file:// URL; anything else, a missing file or a broken or
// truncated one raises ErrorReceived (and a log error) instead of playing, and the player goes
// back to stopped. Events are raised from the player's Update, so only while it is active and
// enabled.
//
// Prepare opens the file; once its first frame is decoded the texture (the video's size) holds
// that frame, IsPrepared turns true and PrepareCompleted is raised. Play prepares first when
// needed. At the end EndReached is raised: a looping player then starts again from the first
// frame (EndReached again at every end), otherwise it stops on the last frame, and a later
// Play starts from the beginning. Pause keeps the position; Stop releases the file.
class VideoPlayer final : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    const std::string& GetUrl() const { return m_Url; }
    // A different URL stops the player.
    void SetUrl(std::string url);
    bool IsLooping() const { return m_Looping; }
    void SetLooping(bool looping);

    void Update() override;
    void OnDestroy() override;

    void Prepare();
    void Play();
    void Pause();
    void Stop();
    bool IsPrepared() const { return m_Prepared; }
    bool IsPlaying() const { return m_Playing; }

    // The video's frames; null until first prepared, then kept (holding the last frame shown).
    const std::shared_ptr<Texture>& GetTexture() const { return m_Texture; }
    // The shown frame's number within the file, -1 before the first one; its time in seconds.
    int GetFrame() const { return m_Frame; }
    double GetTime() const { return m_FrameTime; }

    Event<VideoPlayer*> PrepareCompleted{"VideoPlayer.PrepareCompleted"};
    Event<VideoPlayer*> EndReached{"VideoPlayer.EndReached"};
    Event<VideoPlayer*, const std::string&> ErrorReceived{"VideoPlayer.ErrorReceived"};

private:
    // Raises what the decoder reports; true while preparing and on the step that prepared.
    bool PollDecoder();
    void Advance(double seconds);
    void Show(VideoFrame& frame);
    void RaiseError(const std::string& message);
    void Reset();

    std::string m_Url;
    bool m_Looping = false;
    std::unique_ptr<VideoDecoder> m_Decoder;
    std::shared_ptr<Texture> m_Texture;
    std::string m_PendingError;
    bool m_Prepared = false;
    bool m_Playing = false;
    bool m_PlayWhenPrepared = false;
    bool m_AtEnd = false;
    double m_Clock = 0.0;       // seconds into the current loop
    double m_FrameTime = 0.0;   // time of the frame shown
    double m_FrameDuration = 0.04;
    int m_Frame = -1;
    int m_Loop = 0;
};

}  // namespace Engine
