#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/Core/Object.h"
#include "Engine/Resources/Json.h"

namespace Vunel::BaseLib::Framework {

// Base of the settings assets shipped with the app: a JSON file among the assets whose file
// name (without extension) is the resource name. A subclass has a public default constructor,
// fields with their defaults, and reads its fields with
//
//   void ReadFrom(const Engine::JsonValue& root);  // a missing or mistyped field keeps its default
//
// then is loaded, usually once, with SettingsAsset::Load<AppSettingsAsset>("assets/AppSettings.json").
class SettingsAsset : public Engine::Object {
public:
    // Null when path is not a file path or no such resource exists (or it is not a JSON object,
    // which the error log is told about).
    template <class T>
    static std::shared_ptr<T> Load(std::string_view path) {
        static_assert(std::is_base_of_v<SettingsAsset, T>, "settings assets derive from SettingsAsset");
        const std::shared_ptr<const Engine::JsonValue> root = LoadRoot(path);
        if (!root) return nullptr;
        auto asset = std::make_shared<T>();
        asset->SetName(ResourceName(path));
        asset->ReadFrom(*root);
        return asset;
    }

    // The path's file name without its extension ("AppSettings" for "assets/AppSettings.json").
    static std::string ResourceName(std::string_view path);

protected:
    SettingsAsset() = default;

private:
    static std::shared_ptr<const Engine::JsonValue> LoadRoot(std::string_view path);
};

}  // namespace Vunel::BaseLib::Framework
