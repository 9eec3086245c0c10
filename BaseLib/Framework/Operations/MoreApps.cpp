/*
 * Follows one path: get the optional store link, return early when it is missing or fails the
 * string check, then hand it to the engine's URL opener. An exception from the opener is logged,
 * not passed on.
 */
#include "BaseLib/Framework/Operations/MoreApps.h"

#include <exception>

#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/App/Log.h"
#include "Engine/Platform/UrlOpener.h"

namespace Vunel::BaseLib::Framework::Operations {

MoreApps& MoreApps::Singleton() {
    static MoreApps s_Singleton;
    return s_Singleton;
}

void MoreApps::OpenDeveloperStorePage() {
    const std::optional<std::string> link = GetDeveloperStorePage();
    if (!link || !Common::StringEx::IsValid(*link)) return;
    try {
        Engine::UrlOpener::OpenURL(*link);
    } catch (const std::exception& e) {
        Log::Write(e);
    }
}

}  // namespace Vunel::BaseLib::Framework::Operations
