/*
 * Routes a named message with one text argument to the receiver components of a scene object,
 * either at once or by way of the main-thread queue.
 */
#include "Sdk/Share/NativeMessages.h"

#include <utility>

#include "Engine/Core/GameObject.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/MainThread.h"

namespace Sdk {

// The posted task owns its strings, so the caller's buffers may go away at once. Deliver's result
// is not passed back; an untaken message shows only in the log.
void NativeMessages::Send(std::string objectName, std::string method, std::string argument) {
    Engine::MainThread::Post([objectName = std::move(objectName), method = std::move(method),
                              argument = std::move(argument)] { Deliver(objectName, method, argument); });
}

bool NativeMessages::Deliver(std::string_view objectName, std::string_view method, const std::string& argument) {
    // A '/' would make Find walk a path; native names are plain object names.
    Engine::GameObject* target =
        objectName.find('/') == std::string_view::npos ? Engine::GameObject::Find(objectName) : nullptr;
    bool taken = false;
    if (target)
        for (INativeMessageReceiver* receiver : target->GetComponents<INativeMessageReceiver>())
            taken = receiver->ReceiveNativeMessage(method, argument) || taken;
    if (!taken)
        Engine::Debug::LogWarning("Native message " + std::string(method) + " to '" + std::string(objectName) +
                                  "' has no receiver");
    return taken;
}

}  // namespace Sdk
