#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BaseLib/Framework/App/ConfigData.h"

// Runs the fuserelay binary of this build as the end-to-end tests need it, and reads what it
// leaves behind: the state log and the data directory's records.
namespace AppRun {

// A fresh directory under the temporary directory, removed by the destructor.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_Path; }

private:
    std::filesystem::path m_Path;
};

// How to run fuserelay for tests of what it does in a hostile or failing environment.
struct RunOptions {
    std::vector<std::string> Args{};
    // Set, or with no value unset, in the child's environment.
    std::vector<std::pair<std::string, std::optional<std::string>>> Env{};
    // Run as this user id (and group id), without supplementary groups; needs root.
    std::optional<unsigned> User{};
    // RLIMIT_FSIZE: a write beyond this many bytes of any file fails (EFBIG), as on a full disk.
    std::optional<long> FileSizeLimit{};
    std::chrono::seconds Timeout{60};
};
struct RunResult {
    int Status = -1;  // the exit status; -1 when it did not exit by itself
    bool TimedOut = false;
    std::string Stdout, Stderr;
};

// A running fuserelay, ended (killed) by the destructor if it is still running.
class Child {
public:
    explicit Child(const RunOptions& options);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool IsRunning();
    // Waits for the exit, killing the process when the time-out passes first.
    RunResult Wait(std::chrono::seconds timeout);
    void Signal(int signal);

private:
    int m_Pid = -1;
    std::optional<int> m_Status;
    // Pipes, not files: a file-size limit set for the child must not cut its stderr short.
    std::string m_Out, m_Err;
    std::thread m_OutReader, m_ErrReader;
};

RunResult Run(const RunOptions& options);

// fuserelay with these arguments and, beside this process's environment, these NAME=value settings
// (a NAME alone unsets it); its exit status, or -1 when it did not exit by itself. What it wrote to
// stderr is passed on to this process's stderr.
int Fuserelay(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

// Counts the lines of text holding every one of the given pieces.
int CountLines(const std::string& text, const std::vector<std::string>& pieces);

struct StateLine {
    long long Frame = 0;
    double Time = 0.0;
    std::string State;
    int Level = 0;
    int Aim = 0;
};
std::vector<StateLine> ReadStateLog(const std::filesystem::path& file);

// Config.dat of a data directory, read with the game's own record reader.
std::optional<Vunel::BaseLib::Framework::ConfigValue> ReadConfig(const std::filesystem::path& dataDir,
                                                                const std::string& key);
// Stores an int in Config.dat of a data directory (a game started before).
void WriteConfigInt(const std::filesystem::path& dataDir, const std::string& key, int value);
std::filesystem::path ConfigFile(const std::filesystem::path& dataDir);
// Whether a record file of the data directory (such as "Score.dat") reads as a record.
bool ReadsAsRecord(const std::filesystem::path& dataDir, const std::string& fileName);

}  // namespace AppRun
