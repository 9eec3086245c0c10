#include "AppRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <random>

#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/SerializeHelper.h"

namespace AppRun {

namespace fs = std::filesystem;
namespace Fw = Vunel::BaseLib::Framework;

TempDir::TempDir() {
    std::random_device entropy;
    m_Path = fs::temp_directory_path() / ("fuserelay-e2e-" + std::to_string(::getpid()) + "-" + std::to_string(entropy()));
    fs::create_directories(m_Path);
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(m_Path, ignored);
}

int Fuserelay(const std::vector<std::string>& args) {
    std::vector<std::string> argv{FUSERELAY_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::execv(raw[0], raw.data());
        ::_exit(127);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

namespace {

std::string Field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) return {};
    std::size_t begin = at + key.size();
    if (begin < line.size() && line[begin] == '"') ++begin;
    const std::size_t end = line.find_first_of(",\"}", begin);
    return line.substr(begin, end - begin);
}

void UseDataDir(const fs::path& dataDir) {
    Fw::DirectoryHub::SetPlatformPaths(dataDir.string(), {});
    Fw::ConfigData::ResetSingletonForTests();
}

}  // namespace

std::vector<StateLine> ReadStateLog(const fs::path& file) {
    std::vector<StateLine> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);) {
        StateLine line;
        line.Frame = std::atoll(Field(text, "frame").c_str());
        line.Time = std::atof(Field(text, "time").c_str());
        line.State = Field(text, "state");
        line.Level = std::atoi(Field(text, "level").c_str());
        line.Aim = std::atoi(Field(text, "aim").c_str());
        lines.push_back(line);
    }
    return lines;
}

std::optional<Fw::ConfigValue> ReadConfig(const fs::path& dataDir, const std::string& key) {
    UseDataDir(dataDir);
    std::optional<Fw::ConfigValue> value = Fw::ConfigData::GetSingleton().Get(key);
    Fw::ConfigData::ResetSingletonForTests();
    return value;
}

void WriteConfigInt(const fs::path& dataDir, const std::string& key, int value) {
    UseDataDir(dataDir);
    Fw::ConfigData::GetSingleton().Set(key, Fw::ConfigValue(int32_t{value}));
    Fw::SerializeHelper::WaitForPendingSaves();
    Fw::ConfigData::ResetSingletonForTests();
}

fs::path ConfigFile(const fs::path& dataDir) {
    UseDataDir(dataDir);
    return Fw::DataBase::FullPath(Fw::ConfigData::sr_DataFileName);
}

}  // namespace AppRun
