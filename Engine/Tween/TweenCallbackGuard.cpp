/*
 * Forwards a tween callback and its site label to CatchAndLog unchanged.
 */
#include "Engine/Tween/TweenCallbackGuard.h"

#include "Engine/Core/Guard.h"

namespace Engine {

void InvokeTweenCallback(std::string_view site, const std::function<void()>& callback) {
    CatchAndLog(site, callback);
}

}  // namespace Engine
