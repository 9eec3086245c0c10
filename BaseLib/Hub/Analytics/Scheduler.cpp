/*
 * Forwards start-up and progression events to the analytics SDK, dropping events with unusable
 * arguments before the SDK sees them. The parameters run from phase up to world, while the SDK
 * calls take world first, so the order is turned round here.
 */
#include "BaseLib/Hub/Analytics/Scheduler.h"

#include "BaseLib/Common/StringEx.h"

namespace Vunel::BaseLib::Hub::Analytics {

using Common::StringEx::IsValid;

void Scheduler::InitAnalytics() { ::Sdk::Analytics::Initialize(); }

void Scheduler::SendStartProgressionEvent(std::string_view phaseName, std::string_view levelName,
                                          std::string_view worldName) {
    if (!IsValid(phaseName) || !IsValid(levelName) || !IsValid(worldName)) return;
    ::Sdk::Analytics::AddProgressionEvent(::Sdk::ProgressionStatus::Start, worldName, levelName, phaseName);
}

void Scheduler::SendCompleteProgressionEvent(std::string_view phaseName, std::string_view levelName, int score,
                                             ::Sdk::ProgressionStatus progressionStatus, std::string_view worldName) {
    if (!IsValid(phaseName) || !IsValid(levelName) || !IsValid(worldName)) return;
    // Only Undefined is refused; a Start status passes and is sent with the score.
    if (progressionStatus == ::Sdk::ProgressionStatus::Undefined) return;
    ::Sdk::Analytics::AddProgressionEvent(progressionStatus, worldName, levelName, phaseName, score);
}

}  // namespace Vunel::BaseLib::Hub::Analytics
