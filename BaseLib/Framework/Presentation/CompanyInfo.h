#pragma once

#include <optional>
#include <string>

#include "BaseLib/Common/XmlHelper.h"
#include "Engine/Core/Task.h"

namespace Engine {
class StateReset;
}

namespace Vunel::BaseLib::Framework {

// The maker's company names, read from the "CompanyInfo" section of the text resource
// "VunelCoLtd" by a load that starts once the first scene has loaded (an after-load hook) and
// that nobody waits for. Every name is nullopt until that load has finished, and stays nullopt
// when its entry is missing or typed as something other than text.
class CompanyInfo {
public:
    static constexpr const char* c_FullPath = "VunelCoLtd";
    static constexpr const char* c_ElementName = "CompanyInfo";

    static const std::optional<std::string>& GetCompanyName() { return s_CompanyName; }
    static const std::optional<std::string>& GetCompanyNameEN() { return s_CompanyNameEN; }
    static const std::optional<std::string>& GetCompanyShortName() { return s_CompanyShortName; }
    static const std::optional<std::string>& GetCompanyShortNameEN() { return s_CompanyShortNameEN; }

    // The after-load hook: starts the load and returns.
    static void InitCompanyInfo();

private:
    // Names and entries as at the start of the process.
    static void ResetState();
    static const Engine::StateReset s_Reset;

    static Engine::Task<void> InitCompanyInfoAsync();
    static Engine::Task<void> LoadCompanyInfo();
    static void ResolveElements();

    static inline std::optional<Common::XmlValueMap> m_InfoElements = Common::XmlValueMap{};
    static inline std::optional<std::string> s_CompanyName;
    static inline std::optional<std::string> s_CompanyNameEN;
    static inline std::optional<std::string> s_CompanyShortName;
    static inline std::optional<std::string> s_CompanyShortNameEN;
};

}  // namespace Vunel::BaseLib::Framework
