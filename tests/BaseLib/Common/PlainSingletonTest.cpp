/*
 * Checks that the singleton base keeps one instance per thread, builds it on access and starts
 * anew after the process state is reset. Constructors are private, with the base as a friend that
 * may call them.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "BaseLib/Common/PlainSingleton.h"
#include "Engine/Core/StateReset.h"

namespace {

using Vunel::BaseLib::Common::PlainSingleton;

class Registry : public PlainSingleton<Registry> {
    friend class PlainSingleton<Registry>;
    Registry() = default;

public:
    int Value = 0;
};

class Flaky : public PlainSingleton<Flaky> {
    friend class PlainSingleton<Flaky>;
    Flaky() {
        // With a count of 1, the first construction throws and leaves 0; the next one finds 0 and
        // succeeds.
        if (s_Failures-- > 0) throw std::runtime_error("not yet");
    }

public:
    static inline int s_Failures = 0;
};

TEST(PlainSingleton, OneInstancePerThread) {
    Registry* here = &Registry::GetSingleton();
    EXPECT_EQ(&Registry::GetSingleton(), here);
    Registry* there = nullptr;
    std::thread([&] { there = &Registry::GetSingleton(); }).join();
    // Only addresses are compared, as the joined thread's instance may be gone.
    EXPECT_NE(there, here);
}

TEST(PlainSingleton, AResetOfTheProcessStateStartsAFreshOne) {
    Registry::GetSingleton().Value = 5;
    Engine::ResetProcessState();
    EXPECT_EQ(Registry::GetSingleton().Value, 0);
}

TEST(PlainSingleton, ThrowingConstructorIsRetriedOnTheNextAccess) {
    Flaky::s_Failures = 1;  // the first construction fails, the next succeeds
    EXPECT_THROW(Flaky::GetSingleton(), std::runtime_error);
    Flaky* instance = &Flaky::GetSingleton();
    EXPECT_EQ(&Flaky::GetSingleton(), instance);
}

}  // namespace
