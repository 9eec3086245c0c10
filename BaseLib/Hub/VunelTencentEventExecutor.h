#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "BaseLib/Common/ActionEx.h"
#include "BaseLib/Hub/ShareTypes.h"
#include "Engine/Core/Behaviour.h"
#include "Engine/Core/Event.h"
#include "Engine/Core/Ref.h"
#include "Sdk/Share/NativeMessages.h"

namespace Vunel::BaseLib::Hub {

// The receiver of the native share side's messages, on its own object "VunelTencentEventObject"
// that survives scene loads (Sdk::NativeMessages delivers to it by object and method name):
//   WeChatInitCompletedHandler("WeChatInitComplete")  -> OnWeChatInitCompleted
//   WeChatCompletedHandler("<TencentResult name>")    -> OnWeChatCompleted(value, None if unknown)
// Listeners register through RegisterWeCharListener once Initialize has made the receiver; one
// registered earlier is dropped, a second registration of the same handler is refused, and
// handlers are never removed (so an owner that is not a scene object must outlive the receiver;
// a scene object is dropped when destroyed). Frame-loop thread.
class VunelTencentEventExecutor final : public Engine::Behaviour, public Sdk::INativeMessageReceiver {
public:
    static constexpr const char* c_ExecutorObjectName = "VunelTencentEventObject";

    // Makes the receiver unless it exists.
    static void Initialize();
    static VunelTencentEventExecutor* GetEventExecutor() { return s_EventExecutor.Get(); }

    template <class T>
    static void RegisterWeCharListener(T* owner, void (T::*handler)()) {
        if (auto* executor = s_EventExecutor.Get()) Common::ActionEx::Register(executor->OnWeChatInitCompleted, owner, handler);
    }
    template <class T>
    static void RegisterWeCharListener(T* owner, void (T::*handler)(TencentResult)) {
        if (auto* executor = s_EventExecutor.Get()) Common::ActionEx::Register(executor->OnWeChatCompleted, owner, handler);
    }
    static void RegisterWeCharListener(void (*handler)());
    static void RegisterWeCharListener(void (*handler)(TencentResult));

    void Awake() override;
    bool ReceiveNativeMessage(std::string_view method, const std::string& argument) override;

    void WeChatInitCompletedHandler(std::optional<std::string_view> result);
    void WeChatCompletedHandler(std::optional<std::string_view> result);

private:
    static inline Engine::Ref<VunelTencentEventExecutor> s_EventExecutor;

    Engine::Event<> OnWeChatInitCompleted{"VunelTencentEventExecutor.OnWeChatInitCompleted"};
    Engine::Event<TencentResult> OnWeChatCompleted{"VunelTencentEventExecutor.OnWeChatCompleted"};
};

}  // namespace Vunel::BaseLib::Hub
