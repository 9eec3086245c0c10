/*
 * Routes text messages from the native side to typed events. Initialize creates the single
 * receiver, listeners attach to its events, and ReceiveNativeMessage picks a handler by method
 * name, which checks the argument and raises the event.
 */
#include "BaseLib/Hub/VunelTencentEventExecutor.h"

#include "BaseLib/Hub/TencentResultParse.h"
#include "Engine/Core/GameObject.h"

namespace Vunel::BaseLib::Hub {

// The engine has no editor or saved scenes, so the hide-and-don't-save flags have nothing to act
// on: the object is an ordinary, persistent one.
void VunelTencentEventExecutor::Initialize() {
    // A repeated call keeps the existing receiver and so the listeners registered on it.
    if (s_EventExecutor) return;
    Engine::GameObject* host = Engine::GameObject::Create(c_ExecutorObjectName);
    Engine::Object::DontDestroyOnLoad(host);
    s_EventExecutor = Engine::Ref(host->AddComponent<VunelTencentEventExecutor>());
}

void VunelTencentEventExecutor::RegisterWeCharListener(void (*handler)()) {
    if (auto* executor = s_EventExecutor.Get(); executor && handler) executor->OnWeChatInitCompleted.Add(handler);
}

void VunelTencentEventExecutor::RegisterWeCharListener(void (*handler)(TencentResult)) {
    if (auto* executor = s_EventExecutor.Get(); executor && handler) executor->OnWeChatCompleted.Add(handler);
}

// Covers an instance added to an object by other means than Initialize.
void VunelTencentEventExecutor::Awake() { Engine::Object::DontDestroyOnLoad(GetGameObject()); }

// The return value tells whether the method name is known, not whether an event was raised: a
// known method with an unusable argument still returns true.
bool VunelTencentEventExecutor::ReceiveNativeMessage(std::string_view method, const std::string& argument) {
    if (method == "WeChatInitCompletedHandler") {
        WeChatInitCompletedHandler(argument);
        return true;
    }
    if (method == "WeChatCompletedHandler") {
        WeChatCompletedHandler(argument);
        return true;
    }
    return false;
}

void VunelTencentEventExecutor::WeChatInitCompletedHandler(std::optional<std::string_view> result) {
    if (result && *result == "WeChatInitComplete") OnWeChatInitCompleted.Raise();
}

void VunelTencentEventExecutor::WeChatCompletedHandler(std::optional<std::string_view> result) {
    // Missing or empty text raises nothing, while unknown text does raise the event, with None.
    if (!result || result->empty()) return;
    OnWeChatCompleted.Raise(TencentResultParse::FromString(result));
}

}  // namespace Vunel::BaseLib::Hub
