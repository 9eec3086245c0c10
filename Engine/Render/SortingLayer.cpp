/*
 * Keeps the layer names in one shared list where a name's index is its id, so every lookup is a
 * scan or a bounds check on that list.
 */
#include "Engine/Render/SortingLayer.h"

#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {

std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}
// The reset leaves "Default" alone in the list, so layers must be added again before their names
// resolve to anything but 0.
const StateReset c_Reset{ResetStage::Modules, [] { Layers() = {"Default"}; }};

}  // namespace

int SortingLayer::Add(std::string_view name) {
    auto& layers = Layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    layers.emplace_back(name);
    return static_cast<int>(layers.size() - 1);
}

int SortingLayer::NameToID(std::string_view name) {
    const auto& layers = Layers();
    for (std::size_t i = 0; i < layers.size(); ++i)
        if (layers[i] == name) return static_cast<int>(i);
    return 0;
}

std::string SortingLayer::IDToName(int id) {
    const auto& layers = Layers();
    return id >= 0 && id < static_cast<int>(layers.size()) ? layers[static_cast<std::size_t>(id)] : std::string();
}

// Ids are positions: layers are only ever appended.
int SortingLayer::GetLayerValueFromID(int id) {
    // With two layers, id 1 gives 1, while 2 and -1 both give 0.
    return id >= 0 && id < static_cast<int>(Layers().size()) ? id : 0;
}

}  // namespace Engine
