#pragma once

#include <filesystem>
#include <optional>
#include <string>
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

// fuserelay with these arguments (no shell) and, beside this process's environment, these
// NAME=value settings; its exit status, or -1 when it did not exit.
int Fuserelay(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});

// The same run started without waiting for it: its process id, or -1.
int Launch(const std::vector<std::string>& args, const std::vector<std::string>& environment = {});
// Waits up to `seconds` for a launched run: its exit status; -1 when it did not exit normally, or
// when it was still running (it is killed then).
int WaitFor(int pid, double seconds);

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
