/*
 * Holds the privacy answers for ads in memory and keeps ConfigData in step with them. The setters
 * write through, HasConfigured loads a complete stored set back into the fields, and
 * AssumeUndeterminedForThisRun touches memory only. The instance is built on first use and dropped
 * by the Framework reset.
 */
#include "BaseLib/Framework/Business/AdPrivacy.h"

#include <memory>
#include <optional>
#include <variant>

#include "BaseLib/Framework/App/ConfigData.h"
#include "Engine/Core/StateReset.h"

namespace Vunel::BaseLib::Framework::Business {

namespace {
std::unique_ptr<AdPrivacy>& Slot() {
    static std::unique_ptr<AdPrivacy> s_Singleton;
    return s_Singleton;
}
// After this runs, the next GetSingleton call builds an object with default fields; a reference
// taken earlier must not be used again.
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] { Slot().reset(); }};

// A key holding anything but a bool counts as absent: a damaged or foreign value must not be
// read as a consent answer.
std::optional<bool> StoredBool(const char* key) {
    std::optional<ConfigValue> value = ConfigData::GetSingleton().Get(key);
    if (!value) return std::nullopt;
    if (const bool* b = std::get_if<bool>(&*value)) return *b;
    return std::nullopt;
}
}  // namespace

AdPrivacy& AdPrivacy::GetSingleton() {
    auto& slot = Slot();
    if (!slot) slot.reset(new AdPrivacy());
    return *slot;
}

bool AdPrivacy::HasConfigured() {
    const auto applicable = StoredBool(c_IsGDPRGDPRApplicable);
    const auto below = StoredBool(c_GDPRIsBelowConsentAge);
    const auto consent = StoredBool(c_GDPRIsUserConsent);
    // Tested before any field is assigned, so a partly stored set cannot mix with the values in
    // memory.
    if (!applicable || !below || !consent) return false;
    m_IsGDPRApplicable = *applicable;
    m_IsBelowConsentAge = *below;
    m_IsUserConsent = *consent;
    return true;
}

void AdPrivacy::SetIsGDPRApplicable(bool value) {
    m_IsGDPRApplicable = value;
    ConfigData::GetSingleton().Set(c_IsGDPRGDPRApplicable, ConfigValue(value));
}

void AdPrivacy::SetIsBelowConsentAge(bool value) {
    m_IsBelowConsentAge = value;
    ConfigData::GetSingleton().Set(c_GDPRIsBelowConsentAge, ConfigValue(value));
}

void AdPrivacy::SetIsUserConsent(bool value) {
    m_IsUserConsent = value;
    ConfigData::GetSingleton().Set(c_GDPRIsUserConsent, ConfigValue(value));
}

void AdPrivacy::AssumeUndeterminedForThisRun() {
    // These two values alone make IsConsent() false, whatever the age answer is.
    m_IsGDPRApplicable = true;
    m_IsUserConsent = false;
}

}  // namespace Vunel::BaseLib::Framework::Business
