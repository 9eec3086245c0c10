#pragma once

#include <filesystem>

namespace Engine::AssetsPath {

// The directory holding the running program.
std::filesystem::path GetExecutableDirectory();

// The installed assets directory (the build's <build>/assets): the product's ASSETS_DIR setting
// (AppInfo::GetEnvironment) when it names a directory, otherwise the nearest "assets" folder
// carrying the build's marker file, looked for beside the executable and in up to three parent
// directories. Empty when there is none. Computed once, after the product is known.
const std::filesystem::path& GetAssetsDirectory();

}  // namespace Engine::AssetsPath
