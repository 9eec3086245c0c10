#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// The named sorting layers, back to front. "Default" (id 0) always exists and is first; the
// scene adds the others in their drawing order. Ids never change once given.
class SortingLayer {
public:
    // The id of a new layer drawn in front of all existing ones; the existing id when the name
    // is already known.
    static int Add(std::string_view name);
    // 0 ("Default") for an unknown name, as renderers fall back to it.
    static int NameToID(std::string_view name);
    // Empty for an unknown id.
    static std::string IDToName(int id);
    // Drawing position: lower values are drawn first. Unknown ids count as "Default".
    static int GetLayerValueFromID(int id);
};

}  // namespace Engine
