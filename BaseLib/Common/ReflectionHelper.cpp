/*
 * Keeps two process-wide tables, getters and methods, each keyed by exact type and name.
 * Registration fills them; a look-up finds the stored function and calls it with the caller's
 * untyped pointer. The Boolean variants go through the general ones and unpack the result.
 */
#include "BaseLib/Common/ReflectionHelper.h"

#include <map>
#include <utility>

namespace Vunel::BaseLib::Common::ReflectionHelper {

namespace {
using Key = std::pair<std::type_index, std::string>;

// A function-local static is built at the first call, so registrations made during static
// initialization already find a map.
std::map<Key, Getter, std::less<>>& Properties() {
    static std::map<Key, Getter, std::less<>> properties;
    return properties;
}
std::map<Key, Method, std::less<>>& Methods() {
    static std::map<Key, Method, std::less<>> methods;
    return methods;
}

// The result points into the map, or is null for an unknown key. A type registered only under its
// base class is not found.
template <class Map>
const typename Map::mapped_type* Lookup(const Map& map, const std::type_info& type, std::string_view name) {
    auto it = map.find(Key{std::type_index(type), std::string(name)});
    return it != map.end() ? &it->second : nullptr;
}
}  // namespace

// Registering the same type and name again replaces the earlier getter.
void RegisterProperty(std::type_index type, std::string name, Getter getter) {
    Properties().insert_or_assign(Key{type, std::move(name)}, std::move(getter));
}

void RegisterMethod(std::type_index type, std::string name, Method method) {
    Methods().insert_or_assign(Key{type, std::move(name)}, std::move(method));
}

std::any GetProperty(const std::type_info* type, const void* obj, std::string_view propertyName) {
    if (!type || !obj || propertyName.empty()) return {};
    const Getter* getter = Lookup(Properties(), *type, propertyName);
    // An empty std::function counts as absent, because calling it would throw.
    return getter && *getter ? (*getter)(obj) : std::any{};
}

bool GetProperty_Boolean(const std::type_info* type, const void* obj, std::string_view propertyName) {
    const std::any value = GetProperty(type, obj, propertyName);
    // The pointer form of any_cast yields null for another type instead of throwing, so an int 1
    // reads as false.
    const bool* flag = std::any_cast<bool>(&value);
    return flag && *flag;
}

std::any InvokeMethod(const std::type_info* type, void* obj, std::string_view methodName,
                      std::span<const std::any> parameters) {
    if (!type || !obj || methodName.empty()) return {};
    const Method* method = Lookup(Methods(), *type, methodName);
    return method && *method ? (*method)(obj, parameters) : std::any{};
}

bool InvokeMethod_Boolean(const std::type_info* type, void* obj, std::string_view methodName,
                          std::span<const std::any> parameters) {
    const std::any value = InvokeMethod(type, obj, methodName, parameters);
    const bool* flag = std::any_cast<bool>(&value);
    return flag && *flag;
}

}  // namespace Vunel::BaseLib::Common::ReflectionHelper
