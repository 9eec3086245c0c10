/*
 * Checks the null check on argument lists and the lookup of properties and methods by registered
 * name. The validation test replaces the log's sink to read the messages; the reflection test
 * registers accessors for a small type and calls them through its type_info.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Common/ReflectionHelper.h"
#include "BaseLib/Common/Validation.h"

namespace {

using namespace Vunel::BaseLib::Common;

struct CapturedLog : ::testing::Test {
    std::vector<std::string> entries;
    void SetUp() override {
        LogWriter::SetSink([this](const std::string& e) { entries.push_back(e); });
    }
    // The sink captures this fixture, so it must be cleared before the fixture is destroyed.
    void TearDown() override { LogWriter::SetSink(nullptr); }
};

TEST_F(CapturedLog, ValidationNamesTheNullParametersWithTheCallStack) {
    int a = 0;
    // Values that are not pointers count as present.
    EXPECT_TRUE(Validation::IsValid(&a, 5, std::string("x")));
    EXPECT_TRUE(entries.empty());

    // Indexes start at 0, and both nulls are reported in one entry.
    EXPECT_FALSE(Validation::IsValid(static_cast<int*>(nullptr), &a, nullptr));
    ASSERT_EQ(entries.size(), 1u);
    // Only the start is compared, because the call stack after it varies.
    EXPECT_TRUE(entries[0].starts_with(
        "Validation.IsValid: Parameter verification failed.\nThe index of 0, 2 parameter is null.\n  at "))
        << entries[0];

    EXPECT_FALSE(Validation::IsValid());
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[1].starts_with("The parameters array is null or empty.\n  at ")) << entries[1];
}

struct Sprite {
    bool visible = true;
    int frames = 4;
};

TEST(ReflectionHelper, RegisteredNamesOnlyAndBooleanFormsFallBackToFalse) {
    ReflectionHelper::RegisterProperty<Sprite>("IsVisible", [](const Sprite& s) { return s.visible; });
    ReflectionHelper::RegisterProperty<Sprite>("Frames", [](const Sprite& s) { return s.frames; });
    // The object arrives untyped; the cast is right only because the method is registered under
    // Sprite.
    ReflectionHelper::RegisterMethod(typeid(Sprite), "Hide", [](void* obj, std::span<const std::any>) {
        static_cast<Sprite*>(obj)->visible = false;
        return std::any(true);
    });
    Sprite sprite;
    EXPECT_TRUE(ReflectionHelper::GetProperty_Boolean(&typeid(Sprite), &sprite, "IsVisible"));
    // The int 4 is not converted to true.
    EXPECT_FALSE(ReflectionHelper::GetProperty_Boolean(&typeid(Sprite), &sprite, "Frames"));  // not a bool
    EXPECT_EQ(std::any_cast<int>(ReflectionHelper::GetProperty(&typeid(Sprite), &sprite, "Frames")), 4);
    EXPECT_FALSE(ReflectionHelper::GetProperty(&typeid(Sprite), &sprite, "Missing").has_value());
    EXPECT_FALSE(ReflectionHelper::GetProperty(&typeid(Sprite), nullptr, "Frames").has_value());
    EXPECT_TRUE(ReflectionHelper::InvokeMethod_Boolean(&typeid(Sprite), &sprite, "Hide", {}));
    EXPECT_FALSE(sprite.visible);
    // Methods are found by type and name together, so Hide is unknown for int.
    EXPECT_FALSE(ReflectionHelper::InvokeMethod(&typeid(int), &sprite, "Hide", {}).has_value());
}

}  // namespace
