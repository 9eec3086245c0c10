#pragma once

#include <string>
#include <string_view>

namespace Sdk {

// A component that takes messages the native side addresses to its object by name, as
// (method name, one text argument). Returns whether it has a method of that name.
class INativeMessageReceiver {
public:
    virtual bool ReceiveNativeMessage(std::string_view method, const std::string& argument) = 0;

protected:
    ~INativeMessageReceiver() = default;
};

// How messages from the native layers (share SDK callbacks) reach the scene: to every receiver
// component on the active object of that name. A message nobody takes is reported as a warning
// and dropped.
class NativeMessages {
public:
    // Any thread: delivered on the frame loop at its next drain.
    static void Send(std::string objectName, std::string method, std::string argument);
    // Frame-loop thread: delivered now. True when a receiver took it.
    static bool Deliver(std::string_view objectName, std::string_view method, const std::string& argument);
};

}  // namespace Sdk
