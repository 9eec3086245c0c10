// From process start to the first rendered frame, headless: fuserelay is started with a
// screenshot of frame 1, and the time is taken from the spawn to the moment that picture was
// written (its modification time). Writing the picture is included, so the figure is an upper
// bound. Budget: 150 ms.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

double Seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9; }

void BM_ProcessStartToFirstFrame(benchmark::State& state) {
    namespace fs = std::filesystem;
    const fs::path dir = fs::temp_directory_path() / ("fuserelay-startup-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    const std::string shot = (dir / "first.png").string();
    const std::string data = (dir / "data").string();
    const std::string at = shot + "@1";
    std::vector<std::string> args = {FUSERELAY_BINARY, "--headless", "--frames", "2", "--data-dir", data,
                                     "--screenshot", at};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    for (auto _ : state) {
        fs::remove(shot);
        timespec start{};
        ::clock_gettime(CLOCK_REALTIME, &start);
        pid_t pid = 0;
        if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) {
            state.SkipWithError("cannot start fuserelay");
            break;
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        struct stat info {};
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || ::stat(shot.c_str(), &info) != 0) {
            state.SkipWithError("fuserelay failed or wrote no picture");
            break;
        }
        state.SetIterationTime(Seconds(info.st_mtim) - Seconds(start));
    }
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}
BENCHMARK(BM_ProcessStartToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
