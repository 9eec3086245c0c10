#include "AppRun.h"

#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <thread>

#include <cstdlib>
#include <fstream>
#include <random>

#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/SerializeHelper.h"

extern char** environ;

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

int Launch(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    std::vector<std::string> argv{FUSERELAY_BINARY};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    std::vector<std::string> env = environment;
    for (char** e = environ; *e; ++e) env.emplace_back(*e);  // the given settings come first, so they win
    std::vector<char*> rawEnv;
    for (std::string& e : env) rawEnv.push_back(e.data());
    rawEnv.push_back(nullptr);
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        ::execve(raw[0], raw.data(), rawEnv.data());
        ::_exit(127);
    }
    return child;
}

int WaitFor(int pid, double seconds) {
    if (pid <= 0) return -1;
    int status = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    for (;;) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0) return -1;
        if (std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

int Fuserelay(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    const int child = Launch(args, environment);
    if (child < 0) return -1;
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

bool ReadsAsRecord(const fs::path& dataDir, const std::string& fileName) {
    UseDataDir(dataDir);
    const std::string path = Fw::DataBase::FullPath(fileName);
    return fs::exists(path) && Fw::SerializeHelper::DeserializeData(path).has_value();
}

}  // namespace AppRun
