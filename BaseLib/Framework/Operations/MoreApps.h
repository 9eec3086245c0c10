#pragma once

#include <optional>
#include <string>

namespace Vunel::BaseLib::Framework::Operations {

// Opens the maker's developer page on the app store. The app has no such page, so nothing opens
// until GetDeveloperStorePage names one; links go through the URL opener, which lets only https
// and the store scheme through. Frame-loop thread.
class MoreApps {
public:
    static MoreApps& Singleton();

    void OpenDeveloperStorePage();

private:
    MoreApps() = default;
    static std::optional<std::string> GetDeveloperStorePage() { return std::nullopt; }
};

}  // namespace Vunel::BaseLib::Framework::Operations
