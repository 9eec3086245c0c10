#pragma once

#include <functional>
#include <string_view>

namespace Engine {

// The one exception boundary of the tween library: every tween and sequence callback runs
// through here, so a throwing callback is reported to the engine log and the tween goes on.
void InvokeTweenCallback(std::string_view site, const std::function<void()>& callback);

}  // namespace Engine
