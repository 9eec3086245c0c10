#pragma once

#include <utility>
#include <vector>

#include "BaseLib/Common/ListEx.h"
#include "BaseLib/Common/ObjectEx.h"

namespace Vunel::BaseLib::Common::DictionaryEx {

// Replaces the value of an existing key or adds the pair; a null key or value changes nothing.
template <class Map, class K, class V>
    requires std::is_convertible_v<V, typename Map::mapped_type>
void AddOrReplace(Map& map, K&& key, V&& value) {
    if (ObjectEx::IsNull(key) || ObjectEx::IsNull(value)) return;
    map.insert_or_assign(std::forward<K>(key), std::forward<V>(value));
}

// Map of lists: appends item to the list under key (no duplicates), creating the list when
// the key is new.
template <class Map, class K, class V>
    requires std::is_same_v<typename Map::mapped_type, std::vector<std::remove_cvref_t<V>>>
void AddOrReplace(Map& map, K&& key, V&& item) {
    auto it = map.find(key);
    if (it == map.end()) it = map.emplace(std::forward<K>(key), typename Map::mapped_type{}).first;
    ListEx::AddEx(it->second, std::forward<V>(item));
}

// The value under key, or the default when the key is null or absent.
template <class Map, class K>
typename Map::mapped_type ValueOf(const Map& map, const K& key) {
    if (ObjectEx::IsNull(key)) return {};
    auto it = map.find(key);
    return it != map.end() ? it->second : typename Map::mapped_type{};
}

}  // namespace Vunel::BaseLib::Common::DictionaryEx
