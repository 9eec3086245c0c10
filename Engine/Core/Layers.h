#pragma once

#include <string>
#include <string_view>

namespace Engine {

// The object layers: 32 of them, numbered 0 to 31. Every new object is on layer 0, named
// "Default"; the application names the others it uses (its project settings) before the scene
// loads. What a layer means (which cameras draw it, which rays hit it) is up to its readers.
class Layers {
public:
    static constexpr int c_Count = 32;
    static constexpr int c_DefaultLayer = 0;
    static constexpr std::string_view c_DefaultName = "Default";

    // The layer that carries name (names are compared exactly); -1 when none does.
    static int NameToLayer(std::string_view name);
    // The layer's name; empty for a layer without one or a number outside 0 to 31.
    static std::string LayerToName(int layer);
    // Names layer 1 to 31 (an empty name removes its name). False, changing nothing, for layer 0,
    // a number outside the range, or a name another layer already carries.
    static bool SetLayerName(int layer, std::string_view name);
};

}  // namespace Engine
