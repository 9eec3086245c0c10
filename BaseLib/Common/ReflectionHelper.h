#pragma once

#include <any>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>

// Properties and methods looked up by name. C++ has no run-time reflection, so a type offers
// its public readable properties and public methods by registering them; a name nobody
// registered reads as absent (an empty any). Names come from code, never from outside input.
// Registration and look-up belong to the frame-loop thread.
namespace Vunel::BaseLib::Common::ReflectionHelper {

using Getter = std::function<std::any(const void* obj)>;
using Method = std::function<std::any(void* obj, std::span<const std::any> parameters)>;

void RegisterProperty(std::type_index type, std::string name, Getter getter);
void RegisterMethod(std::type_index type, std::string name, Method method);

template <class T, class F>
void RegisterProperty(std::string name, F getter) {
    RegisterProperty(typeid(T), std::move(name),
                     [getter](const void* obj) -> std::any { return getter(*static_cast<const T*>(obj)); });
}

// Empty when obj or type is null, the name is empty or no such property is registered.
std::any GetProperty(const std::type_info* type, const void* obj, std::string_view propertyName);
// The property's value when it is a bool, else false.
bool GetProperty_Boolean(const std::type_info* type, const void* obj, std::string_view propertyName);
// The method's result (empty for a method without one, or when there is no such method).
std::any InvokeMethod(const std::type_info* type, void* obj, std::string_view methodName,
                      std::span<const std::any> parameters);
bool InvokeMethod_Boolean(const std::type_info* type, void* obj, std::string_view methodName,
                          std::span<const std::any> parameters);

}  // namespace Vunel::BaseLib::Common::ReflectionHelper
