#pragma once

#include <string_view>

#include "Sdk/Analytics/Analytics.h"

namespace Vunel::BaseLib::Hub::Analytics {

// The game's entry to the analytics service: its start-up and the progression events. Stateless.
class Scheduler {
public:
    // Starts the analytics service. Runs as an after-load hook of the first scene.
    static void InitAnalytics();

    // A Start event on the path world / level / phase; nothing unless all three are valid text.
    static void SendStartProgressionEvent(std::string_view phaseName, std::string_view levelName,
                                          std::string_view worldName);
    // An event of progressionStatus on the path world / level / phase with the score; nothing
    // unless the three names are valid text and the status is not Undefined.
    static void SendCompleteProgressionEvent(std::string_view phaseName, std::string_view levelName, int score,
                                             ::Sdk::ProgressionStatus progressionStatus, std::string_view worldName);
};

}  // namespace Vunel::BaseLib::Hub::Analytics
