#include "BaseLib/Framework/App/SettingsAsset.h"

#include <filesystem>

#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/App/Log.h"
#include "Engine/Resources/Resources.h"
#include "Engine/Resources/TextAsset.h"

namespace Vunel::BaseLib::Framework {

std::string SettingsAsset::ResourceName(std::string_view path) {
    return std::filesystem::path(path).stem().string();
}

std::shared_ptr<const Engine::JsonValue> SettingsAsset::LoadRoot(std::string_view path) {
    if (!Common::StringEx::IsPath(path, false)) return nullptr;
    const std::string name = ResourceName(path);
    // Resources refuses paths leading out of the assets and logs a missing or malformed file.
    const std::shared_ptr<Engine::JsonAsset> json = Engine::Resources::Load<Engine::JsonAsset>(name);
    if (!json) return nullptr;
    if (!json->GetRoot().IsObject()) {
        Log::Write("SettingsAsset: the resource '" + name + "' is not a JSON object; it is not used.");
        return nullptr;
    }
    // Aliases the loaded asset, so the root lives as long as the caller holds it.
    return {json, &json->GetRoot()};
}

}  // namespace Vunel::BaseLib::Framework
