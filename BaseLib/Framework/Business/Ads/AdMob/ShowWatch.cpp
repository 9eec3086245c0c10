/*
 * Runs the time-out of a show as a detached task that holds the pending show only weakly.
 */
#include "BaseLib/Framework/Business/Ads/AdMob/ShowWatch.h"

#include <utility>

#include "Engine/Core/Task.h"

namespace Vunel::BaseLib::Framework::Business::Ads::AdMob {

namespace {

// A template because Pending is private to ShowWatch and cannot be named here.
template <class Pending>
Engine::Task<void> ExpireAfterTimeout(std::weak_ptr<Pending> pending) {
    co_await Engine::Tasks::DelayUnscaled(ShowWatch::c_OpenTimeout);
    const std::shared_ptr<Pending> still = pending.lock();
    if (!still || !still->expired) co_return;
    // Emptied before the call, so the callback cannot run twice.
    const std::function<void()> expired = std::exchange(still->expired, nullptr);
    expired();
}

}  // namespace

void ShowWatch::Begin(std::function<void()> expired) {
    m_Pending = std::make_shared<Pending>(Pending{std::move(expired)});
    Engine::Tasks::Run(ExpireAfterTimeout(std::weak_ptr<Pending>(m_Pending)));
}

}  // namespace Vunel::BaseLib::Framework::Business::Ads::AdMob
