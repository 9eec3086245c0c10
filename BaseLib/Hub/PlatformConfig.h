/*
 * Keeps share settings as nested values: PlatformConfig owns a TencentConfig, which owns a result
 * callback and a WeChatConfig. Setters take their argument by value and move it in, and getters
 * return const references into the owner, so a nested setting is changed by building a new value
 * and setting it whole.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "BaseLib/Hub/ShareTypes.h"

namespace Vunel::BaseLib::Hub {

struct WeChatConfig {
    WeChatConfig() = default;
    explicit WeChatConfig(std::string appID) : m_AppID(std::move(appID)) {}
    const std::string& GetAppID() const { return m_AppID; }

private:
    std::string m_AppID;
};

struct TencentConfig {
    using ResultCallback = std::function<void(TencentResult)>;

    const ResultCallback& GetCallback() const { return m_Callback; }
    void SetCallback(ResultCallback callback) { m_Callback = std::move(callback); }
    const WeChatConfig& GetWeChatConfig() const { return m_WeChatConfig; }
    void SetWeChatConfig(WeChatConfig config) { m_WeChatConfig = std::move(config); }

private:
    ResultCallback m_Callback;
    WeChatConfig m_WeChatConfig;
};

// The share targets' configuration. Initialize keeps the current one; nothing reads it yet.
class PlatformConfig {
public:
    // Drops the pointer's hold on the earlier instance, and a null argument clears it.
    // GetPlatformConfig returns null until a non-null configuration has been passed here.
    static void Initialize(std::shared_ptr<PlatformConfig> platformConfig) { s_PlatformConfig = std::move(platformConfig); }
    static const std::shared_ptr<PlatformConfig>& GetPlatformConfig() { return s_PlatformConfig; }

    const TencentConfig& GetTencentConfig() const { return m_TencentConfig; }
    void SetTencentConfig(TencentConfig config) { m_TencentConfig = std::move(config); }

private:
    TencentConfig m_TencentConfig;
    static inline std::shared_ptr<PlatformConfig> s_PlatformConfig;
};

}  // namespace Vunel::BaseLib::Hub
