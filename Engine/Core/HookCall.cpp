/*
 * Turns an exception that escaped an engine hook into a log report whose site names the hook, the
 * target's type and the object, as in "Update of Player on 'Hero'".
 */
#include "Engine/Core/HookCall.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>

#include "Engine/Core/Component.h"
#include "Engine/Core/Guard.h"

namespace Engine {

namespace {
std::string TypeName(const std::type_info& type) {
    int status = 0;
    // The demangler allocates its result with malloc, hence std::free as the deleter. If it fails,
    // the raw type name is used.
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}
}  // namespace

void ReportHookFailure(const Object* target, std::string_view hook, std::exception_ptr error) {
    std::string site(hook);
    if (target) {
        site += " of ";
        site += TypeName(typeid(*target));
        const auto* component = dynamic_cast<const Component*>(target);
        // A component is reported under its GameObject's name; a component without an object, or
        // any other target, under its own.
        const std::string& name =
            component && component->GetGameObject() ? component->GetGameObject()->GetName() : target->GetName();
        site += " on '" + name + "'";
    }
    ReportException(error, site);
}

}  // namespace Engine
