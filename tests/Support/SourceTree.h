#pragma once

#include <filesystem>

namespace TestSupport {

// The repository root, from the build. Not derived from __FILE__: a compiler cache with a base
// directory (or a relocated build) makes __FILE__ relative to wherever the compiler ran.
inline std::filesystem::path SourceTree() { return FUSERELAY_SOURCE_DIR; }

}  // namespace TestSupport
