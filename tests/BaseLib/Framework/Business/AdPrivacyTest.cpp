/*
 * Checks the stored GDPR record: how its three flags combine into one consent answer, and when the
 * values in the settings store count as a complete record.
 */
#include <gtest/gtest.h>

#include "AdsFixture.h"

namespace {

using namespace Vunel::BaseLib::Framework;
using namespace Vunel::BaseLib::Framework::Business;

struct AdPrivacyRecord : AdsBusinessTest::Fixture {};

TEST_F(AdPrivacyRecord, IsConsentTruthTable) {
    AdPrivacy& p = AdPrivacy::GetSingleton();
    // Counts through the eight combinations. Value 5 is applicable with consent and gives true; 7
    // adds the age flag, which overrides the consent and gives false.
    for (int bits = 0; bits < 8; ++bits) {
        const bool applicable = bits & 1, below = bits & 2, consent = bits & 4;
        p.SetIsGDPRApplicable(applicable);
        p.SetIsBelowConsentAge(below);
        p.SetIsUserConsent(consent);
        EXPECT_EQ(p.IsConsent(), !below && (!applicable || consent)) << bits;
    }
}

TEST_F(AdPrivacyRecord, ConfiguredOnlyWithAllThreeBoolKeysAndSurvivesARestart) {
    ConfigData::GetSingleton().Set(AdPrivacy::c_IsGDPRGDPRApplicable, ConfigValue(true));
    ConfigData::GetSingleton().Set(AdPrivacy::c_GDPRIsUserConsent, ConfigValue(false));
    EXPECT_FALSE(AdPrivacy::GetSingleton().HasConfigured());
    EXPECT_FALSE(AdPrivacy::GetSingleton().IsGDPRApplicable()) << "fields untouched";
    ConfigData::GetSingleton().Set(AdPrivacy::c_GDPRIsBelowConsentAge, ConfigValue(std::string("yes")));
    EXPECT_FALSE(AdPrivacy::GetSingleton().HasConfigured()) << "a non-bool value counts as absent";

    // Replaces the string with a bool, which completes the record. The restart then proves that
    // the setter and the direct writes above reached the disk.
    AdPrivacy::GetSingleton().SetIsBelowConsentAge(true);
    Restart();
    AdPrivacy& p = AdPrivacy::GetSingleton();
    ASSERT_TRUE(p.HasConfigured());
    EXPECT_TRUE(p.IsGDPRApplicable());
    EXPECT_FALSE(p.IsUserConsent());
    EXPECT_TRUE(p.IsBelowConsentAge());
}

}  // namespace
