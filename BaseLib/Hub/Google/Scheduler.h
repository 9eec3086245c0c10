#pragma once

#include <cstdint>
#include <string_view>

namespace Vunel::BaseLib::Hub::Google {

// The hook of a further analytics service: a start-up step and two content-selection events.
// No such service is wired in, so every operation does nothing.
class Scheduler {
public:
    static void LogFirebaseEventSelectContent(std::string_view itemName);
    static void LogFirebaseEventSelectContent(std::int64_t itemId);

private:
    friend struct SchedulerHook;
    // An after-load hook of the first scene.
    static void InitFirebase();
};

}  // namespace Vunel::BaseLib::Hub::Google
