/*
 * Decides when the promotion video may be offered and ties its playback to the button being shown
 * and hidden. CanShow points the player at the video, so that OnEnable only has to play it, and
 * Update carries the picture to the raw image. A click or the end of the video deactivates the
 * object, and OnDisable then stamps the time from which OnElapsed measures the next wait.
 */
#include "BaseLib/Framework/Operations/BtnPromotingApp.h"

#include <chrono>

#include "BaseLib/Framework/Operations/PromotingApp.h"
#include "BaseLib/Framework/Scene/SceneObjectEx.h"
#include "Engine/Core/WallClock.h"

namespace Vunel::BaseLib::Framework::Operations {

// Starting the clock at creation makes the first OnElapsed showing wait a full interval too.
BtnPromotingApp::BtnPromotingApp() : m_VideoCompletedTime(LocalNowSeconds()) {}

double BtnPromotingApp::LocalNowSeconds() {
    const Engine::WallClock& clock = Engine::WallClock::Current();
    const auto now = clock.UtcNow();
    const double utc = std::chrono::duration<double>(now.time_since_epoch()).count();
    // The offset is asked for the same instant as the UTC reading, so the two belong together.
    return utc + clock.UtcOffsetSeconds(now);
}

void BtnPromotingApp::Awake() {
    if (auto* player = VideoPlayer.Get()) player->EndReached.Add(this, &BtnPromotingApp::VideoPlayer_EndReached);
}

void BtnPromotingApp::OnEnable() {
    if (auto* player = VideoPlayer.Get()) player->Play();
}

void BtnPromotingApp::Update() {
    auto* player = VideoPlayer.Get();
    auto* image = RawImage.Get();
    // The player's texture can appear or change after Play, so it is compared each frame and
    // assigned only when different.
    if (player && image && image->GetTexture() != player->GetTexture()) image->SetTexture(player->GetTexture());
}

void BtnPromotingApp::OnDisable() {
    if (auto* player = VideoPlayer.Get()) player->Pause();
    if (PromotionType == Operations::PromotionType::OnElapsed) m_VideoCompletedTime = LocalNowSeconds();
}

bool BtnPromotingApp::CanShow() {
    const PromotingApp& app = PromotingApp::Singleton();
    auto* player = VideoPlayer.Get();
    if (!player || !RawImage || !app.GetCanPromote() || app.IsClicked()) return false;
    // The URL is set only when it differs, so repeated questions leave the player's source alone.
    // This happens even if the answer below is no.
    if (app.GetVideoPath() && player->GetUrl() != *app.GetVideoPath()) player->SetUrl(*app.GetVideoPath());
    switch (PromotionType) {
        case Operations::PromotionType::OnShow:
            return true;
        case Operations::PromotionType::OnElapsed: {
            const auto& interval = app.GetIntervalSetting();
            // An interval of zero or less turns this type off. With 60 and a last hide at 1000,
            // 1060 is still too early and 1061 shows.
            return interval && interval->GetRemote() > 0.0f &&
                   LocalNowSeconds() - m_VideoCompletedTime > static_cast<double>(interval->GetRemote());
        }
        case Operations::PromotionType::None:
            break;
    }
    return false;
}

void BtnPromotingApp::Btn_Click() {
    PromotingApp& app = PromotingApp::Singleton();
    // The promotion may have stopped being available since CanShow answered, so it is checked
    // again before opening.
    if (!app.GetCanPromote()) return;
    app.Promote();
    if (auto* player = VideoPlayer.Get()) {
        player->Stop();
        SceneObjectEx::SetActiveEx(GetGameObject(), false);
    }
}

void BtnPromotingApp::VideoPlayer_EndReached(Engine::VideoPlayer*) {
    SceneObjectEx::SetActiveEx(GetGameObject(), false);
}

}  // namespace Vunel::BaseLib::Framework::Operations
