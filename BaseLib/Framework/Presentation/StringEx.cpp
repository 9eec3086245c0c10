/*
 * Loads text assets by path in coroutines, with the text loader built on the asset loader and both
 * rejecting an invalid path before awaiting anything.
 */
#include "BaseLib/Framework/Presentation/StringEx.h"

#include "BaseLib/Common/StringEx.h"
#include "Engine/Resources/Resources.h"

namespace Vunel::BaseLib::Framework {

// The path is taken by value so that the coroutine frame owns it across the suspension.
Engine::Task<std::shared_ptr<Engine::TextAsset>> StringEx::LoadResourcesAsync(std::string path) {
    if (!Common::StringEx::IsValid(path)) co_return nullptr;
    co_return co_await Engine::Resources::LoadAsync<Engine::TextAsset>(std::move(path));
}

Engine::Task<std::optional<std::string>> StringEx::LoadXMLFromResources(std::string path) {
    if (!Common::StringEx::IsValid(path)) co_return std::nullopt;
    std::shared_ptr<Engine::TextAsset> asset = co_await LoadResourcesAsync(std::move(path));
    if (!asset) co_return std::nullopt;
    co_return asset->GetText();
}

}  // namespace Vunel::BaseLib::Framework
