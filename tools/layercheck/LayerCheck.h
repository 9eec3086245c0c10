#pragma once

#include <filesystem>
#include <string>
#include <vector>

// The layering rule, read off the #include lines of the source tree:
// - the layers stack Engine -> Sdk -> BaseLib -> Game -> app; a file includes files of its own layer
//   and of the layers below it, never above (tests/<Layer> counts as <Layer>, tests/Support as
//   every layer's; sources never include tests);
// - a library's header (anything but the C++ standard library and the system's own headers) is
//   included only by a file in a Backends/ folder, and so is a header of ours that brings one in;
// - Engine's modules (Engine/Core, Engine/Render, ...) include each other in no cycle.
// The build gives each layer only its own include paths; this also catches what those cannot: a
// relative include that climbs out ("../../Game/..."), and a library header in the wrong file.
namespace LayerCheck {

struct Violation {
    std::string File;  // relative to the root, with '/'
    int Line = 0;
    std::string Message;
};

// Every .h and .cpp under the layers' folders and tests/, in path order.
std::vector<Violation> CheckTree(const std::filesystem::path& root);

}  // namespace LayerCheck
