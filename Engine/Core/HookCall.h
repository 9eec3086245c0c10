#pragma once

#include <exception>
#include <string_view>

namespace Engine {

class Object;

// Reports an exception that escaped a hook of target (as type Exception, the site naming the
// hook, the component's type and its object).
void ReportHookFailure(const Object* target, std::string_view hook, std::exception_ptr error);

// The catching boundary of every engine-called hook. The site text is built only on failure,
// so the common path costs a call and nothing else.
template <class F>
void CallHook(const Object* target, std::string_view hook, F&& f) {
    try {
        f();
    } catch (...) {
        ReportHookFailure(target, hook, std::current_exception());
    }
}

}  // namespace Engine
