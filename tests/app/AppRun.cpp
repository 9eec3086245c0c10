/*
 * Starts the fuserelay binary as a child process, collects its exit status and output, and reads
 * back the files it leaves. Run and Fuserelay are shorthands over Child: its constructor forks and
 * starts a reader thread for each output pipe, IsRunning reaps the process, and Wait joins the
 * readers before it copies their text. The config and record helpers work inside the test process
 * instead, and point its record classes at the given data directory first, so the directory chosen
 * last stays in force.
 */
#include "AppRun.h"

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <random>
#include <thread>

#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "Engine/Core/StateReset.h"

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
    // With an error_code remove_all reports a failed removal there instead of throwing, which
    // would end the test program from a destructor.
    std::error_code ignored;
    fs::remove_all(m_Path, ignored);
}

namespace {

// The thread owns fd and closes it at end of file. The string must outlive the thread and may be
// read only after the join, as nothing locks it.
std::thread ReadAll(int fd, std::string& into) {
    return std::thread([fd, &into] {
        char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            into.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fd);
    });
}

}  // namespace

Child::Child(const RunOptions& options) {
    std::vector<std::string> argv{FUSERELAY_BINARY};
    argv.insert(argv.end(), options.Args.begin(), options.Args.end());
    // These pointers lead into the strings of argv, so argv must not change or go away before
    // execve.
    std::vector<char*> raw;
    for (std::string& a : argv) raw.push_back(a.data());
    raw.push_back(nullptr);
    // The environment is made here: after fork only async-signal-safe calls are made (the test
    // program has worker threads).
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        const std::string name = entry.substr(0, entry.find('='));
        // A name in options.Env drops the inherited entry whether it is to be set or unset, so the
        // child never sees two values for it.
        const bool replaced = std::any_of(options.Env.begin(), options.Env.end(), [&](const auto& c) { return c.first == name; });
        if (!replaced) environment.push_back(entry);
    }
    for (const auto& [name, value] : options.Env)
        if (value) environment.push_back(name + "=" + *value);
    std::vector<char*> envp;
    for (std::string& e : environment) envp.push_back(e.data());
    envp.push_back(nullptr);
    // O_CLOEXEC closes these descriptors at execve, while the dup2 copies on 1 and 2 stay open. No
    // stray write end in the child can then hold back end of file.
    int out[2], err[2];
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) return;

    m_Pid = ::fork();
    if (m_Pid == 0) {
        ::dup2(out[1], 1);
        ::dup2(err[1], 2);
        if (options.FileSizeLimit) {
            ::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the process
            // Soft and hard limit are both lowered, and they outlast execve, as the ignored signal
            // does.
            const rlimit limit{static_cast<rlim_t>(*options.FileSizeLimit), static_cast<rlim_t>(*options.FileSizeLimit)};
            if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(126);
        }
        // The user id goes last: once it is given up, the process may no longer change its groups.
        // A failed step ends the child with 126, a failed execve with 127.
        if (options.User) {
            if (::setgroups(0, nullptr) != 0 || ::setgid(*options.User) != 0 || ::setuid(*options.User) != 0) ::_exit(126);
        }
        ::execve(raw[0], raw.data(), envp.data());
        ::_exit(127);
    }
    ::close(out[1]);
    ::close(err[1]);
    // Both pipes are drained at the same time, so the child cannot block on a full one while the
    // other is being read.
    m_OutReader = ReadAll(out[0], m_Out);
    m_ErrReader = ReadAll(err[0], m_Err);
}

Child::~Child() {
    // The kill comes before the joins, since a reader returns only when the write ends of its pipe
    // are closed.
    if (IsRunning()) {
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, nullptr, 0);
    }
    if (m_OutReader.joinable()) m_OutReader.join();
    if (m_ErrReader.joinable()) m_ErrReader.join();
}

// Reaps the child as soon as it has ended and keeps the status. Later calls stop at m_Status,
// because a reaped process id may already belong to another process.
bool Child::IsRunning() {
    if (m_Pid <= 0 || m_Status) return false;
    int status = 0;
    if (::waitpid(m_Pid, &status, WNOHANG) != m_Pid) return true;
    m_Status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return false;
}

void Child::Signal(int signal) {
    if (IsRunning()) ::kill(m_Pid, signal);
}

RunResult Child::Wait(std::chrono::seconds timeout) {
    RunResult result;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (IsRunning() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (IsRunning()) {
        result.TimedOut = true;
        ::kill(m_Pid, SIGKILL);
        ::waitpid(m_Pid, nullptr, 0);
        m_Status = -1;
    }
    // No status is stored when the child was never started, which also gives -1.
    result.Status = m_Status.value_or(-1);
    // The pipes end with the process (and anything it started that kept them open).
    if (m_OutReader.joinable()) m_OutReader.join();
    if (m_ErrReader.joinable()) m_ErrReader.join();
    result.Stdout = m_Out;
    result.Stderr = m_Err;
    return result;
}

RunResult Run(const RunOptions& options) { return Child(options).Wait(options.Timeout); }

int Fuserelay(const std::vector<std::string>& args, const std::vector<std::string>& environment) {
    RunOptions options{.Args = args, .Timeout = std::chrono::seconds(600)};
    for (const std::string& setting : environment) {
        const std::size_t equals = setting.find('=');
        // "A=1" sets A to 1, "A=" sets it to an empty value, and "A" alone unsets it.
        options.Env.emplace_back(setting.substr(0, equals),
                                 equals == std::string::npos ? std::nullopt : std::optional(setting.substr(equals + 1)));
    }
    const RunResult result = Run(options);
    // What the run said stays visible beside the test's own output.
    std::fputs(result.Stderr.c_str(), stderr);
    return result.Status;
}

// A final newline adds no line: "a\nb\n" has two. With no pieces every line counts, empty ones
// included.
int CountLines(const std::string& text, const std::vector<std::string>& pieces) {
    int count = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + start, end - start);
        bool all = true;
        for (const std::string& piece : pieces) all = all && line.find(piece) != std::string_view::npos;
        count += all ? 1 : 0;
        start = end + 1;
    }
    return count;
}

namespace {

// A plain text search, not a JSON parser: from {"frame":52,"state":"Ready"} it takes 52 and Ready.
// A value ends at the first comma, quote or brace, and no space may follow the colon. A missing
// field gives an empty string, which the number conversions below turn into 0.
std::string Field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const std::size_t at = line.find(key);
    if (at == std::string::npos) return {};
    std::size_t begin = at + key.size();
    if (begin < line.size() && line[begin] == '"') ++begin;
    const std::size_t end = line.find_first_of(",\"}", begin);
    return line.substr(begin, end - begin);
}

// This process's records as a fresh start on that data directory finds them.
void UseDataDir(const fs::path& dataDir) {
    Engine::ResetProcessState();
    Fw::DirectoryHub::SetPlatformPaths(dataDir.string(), {});
}

}  // namespace

// Can be called while the run is still writing: a file not yet there gives no lines, and a line
// cut short gives empty or partial fields.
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
    return Fw::ConfigData::GetSingleton().Get(key);
}

void WriteConfigInt(const fs::path& dataDir, const std::string& key, int value) {
    UseDataDir(dataDir);
    Fw::ConfigData::GetSingleton().Set(key, Fw::ConfigValue(int32_t{value}));
    Fw::SerializeHelper::WaitForPendingSaves();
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
