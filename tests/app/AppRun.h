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

// fuserelay with these arguments (no shell); its exit status, or -1 when it did not exit.
int Fuserelay(const std::vector<std::string>& args);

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

}  // namespace AppRun
