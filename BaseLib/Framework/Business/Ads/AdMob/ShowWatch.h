#pragma once

#include <functional>
#include <memory>

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob {

// A full-screen show that the SDK takes and then neither opens nor closes (it failed without
// telling anyone) would leave whatever waits for the close waiting for good, and the loader,
// which reloads after a close, would never load again. So a show that has not opened within
// c_OpenTimeout unscaled seconds is given up: `expired` runs once, and the placement takes the
// show as closed. Frame-loop thread.
class ShowWatch {
public:
    static constexpr float c_OpenTimeout = 5.0f;

    ShowWatch() = default;
    ShowWatch(const ShowWatch&) = delete;
    ShowWatch& operator=(const ShowWatch&) = delete;

    // A show was just made; a watch still running is replaced.
    void Begin(std::function<void()> expired);
    // The show opened or closed: nothing to give up.
    void Settle() { m_Pending.reset(); }
    bool IsWatching() const { return m_Pending != nullptr; }

private:
    struct Pending {
        std::function<void()> expired;
    };

    // Dropping the pending show (Settle, or the watch's end) makes the waiting task do nothing.
    std::shared_ptr<Pending> m_Pending;
};

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob
