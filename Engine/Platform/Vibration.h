#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

// The device's vibration motor. Every request is counted and logged; a backend (haptics on a
// device that has one) may be installed to make it felt. Frame-loop thread.
class Vibration {
public:
    using Backend = std::function<void()>;

    static void Vibrate();
    static std::int64_t GetCount();
    // Empty backend: count and log only.
    static void SetBackend(Backend backend);
};

}  // namespace Engine
