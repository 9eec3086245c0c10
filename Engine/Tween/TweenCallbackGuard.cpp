#include "Engine/Tween/TweenCallbackGuard.h"

#include <exception>
#include <iostream>

namespace Engine {

// Until the engine log's CatchAndLog is available this reports to stderr; switching over only
// touches this function.
void InvokeTweenCallback(std::string_view site, const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        std::cerr << "Exception in " << site << ": " << e.what() << '\n';
    } catch (...) {
        std::cerr << "Exception in " << site << ": unknown exception\n";
    }
}

}  // namespace Engine
