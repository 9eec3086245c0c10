#pragma once

#include <memory>
#include <optional>
#include <string>

#include "Engine/Core/Task.h"
#include "Engine/Resources/TextAsset.h"

namespace Vunel::BaseLib::Framework {

// Loaders of text resources that ship with the app, by resource path without extension
// ("Configs/Localization"). Tasks resumed on the frame loop; an exception fails the task.
class StringEx {
public:
    // Null at once for a path that is not valid text; otherwise the loaded asset, or null when
    // there is none.
    static Engine::Task<std::shared_ptr<Engine::TextAsset>> LoadResourcesAsync(std::string path);
    // The asset's whole text, or nullopt when the path is invalid or nothing was loaded.
    static Engine::Task<std::optional<std::string>> LoadXMLFromResources(std::string path);
};

}  // namespace Vunel::BaseLib::Framework
