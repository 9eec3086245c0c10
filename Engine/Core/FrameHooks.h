#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// The frame steps higher layers plug into (numbers as in Application::Frame).
enum class FrameStep : int { Input = 1, Tweens = 7, Render = 9 };

// Registration points of the frame loop, so input, tweens and rendering join the loop without
// the core depending on them. Hooks of a step run in registration order, each behind the
// catching boundary; adding or removing hooks from inside a hook is safe (an added one first
// runs on the next frame).
class FrameHooks {
public:
    using Hook = std::function<void()>;
    using HookId = std::uint64_t;

    static HookId Add(FrameStep step, Hook hook, const char* name = "frame hook");
    static void Remove(HookId id);
    static void Run(FrameStep step);
    static bool Has(FrameStep step);
};

}  // namespace Engine
