// The main of every test program: each test starts from the process as it was before the first
// one, nothing a test writes lands in the player's own data directory, and a window or sound
// device a test opens is SDL's dummy one however the program was started.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "Engine/Core/StateReset.h"
#include "Engine/Platform/AppInfo.h"
#include "Product.h"

namespace {

constexpr const char* c_DataVariable = "FUSERELAY_DATA_DIR";
// Set by the run that made the directory; a death test's child, which runs this main again,
// finds it and leaves the directory to that run.
constexpr const char* c_OwnerVariable = "FUSERELAY_TEST_DATA_DIR";

// A data directory of this program's own for the whole run, through the variable that Paths
// falls back to, so it holds after every reset of the paths (and for programs a test starts).
class ScopedDataDirectory {
public:
    explicit ScopedDataDirectory(const char* argv0) {
        if (const char* inherited = std::getenv(c_OwnerVariable); inherited && *inherited) {
            m_Path = inherited;
            ::setenv(c_DataVariable, inherited, 1);
            return;
        }
        const std::string program = std::filesystem::path(argv0 ? argv0 : "tests").filename().string();
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + program + "-data-XXXXXX";
        if (::mkdtemp(pattern.data()) == nullptr) {
            std::perror(("cannot create " + pattern).c_str());
            std::exit(2);
        }
        m_Path = pattern;
        m_Owned = true;
        ::setenv(c_DataVariable, m_Path.c_str(), 1);
        ::setenv(c_OwnerVariable, m_Path.c_str(), 1);
    }
    ~ScopedDataDirectory() {
        if (!m_Owned) return;
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    ScopedDataDirectory(const ScopedDataDirectory&) = delete;
    ScopedDataDirectory& operator=(const ScopedDataDirectory&) = delete;

    // What one test wrote is not there for the next.
    void Empty() const {
        if (!m_Owned) return;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(m_Path, error)) {
            std::error_code ignored;
            std::filesystem::remove_all(entry.path(), ignored);
        }
    }

private:
    std::filesystem::path m_Path;
    bool m_Owned = false;
};

// Before a test's fixture is made, and after it is gone.
class ProcessStateReset final : public ::testing::EmptyTestEventListener {
public:
    explicit ProcessStateReset(const ScopedDataDirectory& data) : m_Data(data) {}

    void OnTestStart(const ::testing::TestInfo&) override {
        Engine::ResetProcessState();
        m_Data.Empty();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { Engine::ResetProcessState(); }

private:
    const ScopedDataDirectory& m_Data;
};

}  // namespace

int main(int argc, char** argv) {
    // The program runs as the product: the engine reads the product's settings from the
    // environment (the data directory below among them) and names its files as the binary does.
    Engine::AppInfo::SetProduct(FuseRelay::Product());
    // Left as they are when set: a run may ask for a real window on purpose.
    ::setenv("SDL_VIDEODRIVER", "dummy", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::testing::InitGoogleTest(&argc, argv);
    static const ScopedDataDirectory data(argc > 0 ? argv[0] : nullptr);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset(data));
    return RUN_ALL_TESTS();
}
