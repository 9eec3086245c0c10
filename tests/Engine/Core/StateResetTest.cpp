#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "Engine/Core/StateReset.h"
#include "Engine/Platform/Paths.h"

namespace {

using Engine::ResetStage;
using Calls = std::vector<std::string>;

// Registered like any piece of state, so they run at every reset of this program: they record
// only while a test listens.
bool g_Listening = false;
Calls& Recorded() {
    static Calls calls;
    return calls;
}
void Record(const char* what) {
    if (g_Listening) Recorded().push_back(what);
}

// Out of stage order on purpose, two in one stage.
const Engine::StateReset c_Core{ResetStage::Core, [] { Record("core"); }};
const Engine::StateReset c_Scene{ResetStage::Scene, [] { Record("scene"); }};
const Engine::StateReset c_GameFirst{ResetStage::Game, [] { Record("game 1"); }};
const Engine::StateReset c_Threads{ResetStage::Threads, [] { Record("threads"); }};
const Engine::StateReset c_GameSecond{ResetStage::Game, [] { Record("game 2"); }};

// State first used by another reset registers while the resets run.
const Engine::StateReset c_Late{ResetStage::Modules, [] {
    if (!g_Listening) return;
    Record("modules");
    static const Engine::StateReset s_FirstUsedHere{ResetStage::Modules, [] { Record("first used by a reset"); }};
}};

TEST(StateReset, StagesRunInOrderAndALateRegistrationWaitsForTheNextReset) {
    // The late one registers once per process: a repeated run finds it registered.
    static bool s_Registered = false;
    const std::size_t before = Engine::RegisteredStateResets();
    g_Listening = true;
    Recorded().clear();
    Engine::ResetProcessState();
    if (s_Registered) {
        EXPECT_EQ(Recorded(), (Calls{"threads", "scene", "game 1", "game 2", "modules", "first used by a reset", "core"}));
    } else {
        EXPECT_EQ(Recorded(), (Calls{"threads", "scene", "game 1", "game 2", "modules", "core"}));
        EXPECT_EQ(Engine::RegisteredStateResets(), before + 1);
        s_Registered = true;
    }

    Recorded().clear();
    Engine::ResetProcessState();
    EXPECT_EQ(Recorded(), (Calls{"threads", "scene", "game 1", "game 2", "modules", "first used by a reset", "core"}));
    g_Listening = false;
}

// The test main points the data path at a directory of this program's own, emptied before each
// test, whatever the paths' reset did.
TEST(StateReset, TheDataDirectoryIsTheTestProgramsOwnAndStartsEmpty) {
    Engine::ResetProcessState();
    const std::filesystem::path data = Engine::Paths::GetPersistentDataPath();
    EXPECT_NE(data.filename().string().find("engine_tests-data-"), std::string::npos) << data;
    ASSERT_TRUE(std::filesystem::is_directory(data)) << data;
    EXPECT_TRUE(std::filesystem::is_empty(data)) << data;
    if (const char* home = std::getenv("HOME")) {
        EXPECT_NE(data.string().rfind(home, 0), 0u) << data;
    }
}

}  // namespace
