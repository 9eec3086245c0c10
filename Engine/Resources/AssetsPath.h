#pragma once

#include <filesystem>

namespace Engine::AssetsPath {

// The directory holding the running program.
std::filesystem::path GetExecutableDirectory();

// The installed assets directory (the build's <build>/assets): $FUSERELAY_ASSETS_DIR when set,
// otherwise the nearest "assets" folder carrying the build's marker file, looked for beside the
// executable and in up to three parent directories. Empty when there is none. Computed once.
const std::filesystem::path& GetAssetsDirectory();

}  // namespace Engine::AssetsPath
