/*
 * Holds the table of layer names behind Layers, with a state reset that restores it to just the
 * default name. Lookups scan the table, and SetLayerName uses the same lookup to keep each
 * non-empty name on one layer.
 */
#include "Engine/Core/Layers.h"

#include <array>

#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {

std::array<std::string, Layers::c_Count> MakeNames() {
    std::array<std::string, Layers::c_Count> names;
    names[Layers::c_DefaultLayer] = std::string(Layers::c_DefaultName);
    return names;
}

// Built on first use, so it is ready even when another static initializer asks for it.
std::array<std::string, Layers::c_Count>& Names() {
    static std::array<std::string, Layers::c_Count> names = MakeNames();
    return names;
}
const StateReset c_Reset{ResetStage::Core, [] { Names() = MakeNames(); }};

}  // namespace

int Layers::NameToLayer(std::string_view name) {
    // Without this, an empty name would match the first unnamed layer.
    if (name.empty()) return -1;
    const auto& names = Names();
    for (int layer = 0; layer < c_Count; ++layer)
        if (names[static_cast<std::size_t>(layer)] == name) return layer;
    return -1;
}

std::string Layers::LayerToName(int layer) {
    if (layer < 0 || layer >= c_Count) return {};
    return Names()[static_cast<std::size_t>(layer)];
}

bool Layers::SetLayerName(int layer, std::string_view name) {
    if (layer <= c_DefaultLayer || layer >= c_Count) return false;
    // An empty name yields -1 here, so any number of layers can be cleared. Giving a layer the
    // name it already has also passes.
    const int holder = NameToLayer(name);
    if (holder >= 0 && holder != layer) return false;
    Names()[static_cast<std::size_t>(layer)] = std::string(name);
    return true;
}

}  // namespace Engine
