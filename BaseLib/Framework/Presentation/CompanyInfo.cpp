/*
 * Loads a text resource once the first scene is up, parses one section of it into a key/value map
 * and copies four entries into static optionals that the getters hand out. The steps must run in
 * this order, because the copying reads only the map the load has left behind.
 */
#include "BaseLib/Framework/Presentation/CompanyInfo.h"

#include <variant>

#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/Presentation/StringEx.h"
#include "Engine/Core/SceneHooks.h"
#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework {

// Nothing in the program references this file otherwise; whoever needs the names at run time
// must link CompanyInfo in (any reference to it keeps this registration).
ENGINE_SCENE_HOOK(AfterSceneLoad, CompanyInfo::InitCompanyInfo);

// The task is dropped on purpose, so the hook returns without waiting for the names.
void CompanyInfo::InitCompanyInfo() { (void)Engine::Tasks::Run(InitCompanyInfoAsync()); }

Engine::Task<void> CompanyInfo::InitCompanyInfoAsync() {
    co_await LoadCompanyInfo();
    ResolveElements();
}

Engine::Task<void> CompanyInfo::LoadCompanyInfo() {
    std::optional<std::string> text = co_await StringEx::LoadXMLFromResources(c_FullPath);
    // Leaving here keeps the map as it was; after a reset it is empty, and each lookup then gives
    // nullopt.
    if (!text || !Common::StringEx::IsValid(*text)) co_return;
    m_InfoElements = co_await Common::XmlHelper::RunReadXMLData(*text, c_ElementName, {});
}

void CompanyInfo::ResolveElements() {
    // The parse result is itself optional; without one, the names stay untouched.
    if (!m_InfoElements) return;
    auto text = [](const char* key) -> std::optional<std::string> {
        const auto it = m_InfoElements->find(key);
        if (it == m_InfoElements->end()) return std::nullopt;
        // An entry holding another type yields nullopt instead of the exception std::get would
        // throw.
        if (const auto* s = std::get_if<std::string>(&it->second)) return *s;
        return std::nullopt;
    };
    s_CompanyName = text("CompanyName");
    s_CompanyNameEN = text("CompanyNameEN");
    s_CompanyShortName = text("CompanyShortName");
    s_CompanyShortNameEN = text("CompanyShortNameEN");
}

const Engine::StateReset CompanyInfo::s_Reset{Engine::ResetStage::Framework, &CompanyInfo::ResetState};

void CompanyInfo::ResetState() {
    m_InfoElements = Common::XmlValueMap{};
    s_CompanyName.reset();
    s_CompanyNameEN.reset();
    s_CompanyShortName.reset();
    s_CompanyShortNameEN.reset();
}

}  // namespace Vunel::BaseLib::Framework
