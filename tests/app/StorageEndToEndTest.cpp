// fuserelay against its data directory and its inputs under attack, from the outside: two copies
// on one directory, records it cannot read, links and FIFOs planted beside them, full disks,
// outputs that cannot be written, inputs that never end, and a fallback folder others can reach.
// Nothing stored is lost, nothing hangs, and every failure is said on stderr with its reason.
#include <grp.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "AppRun.h"
#include "Engine/Render/Texture.h"
#include "Engine/Serialization/NrbfWriter.h"
#include "Engine/Serialization/NrbfTestSupport.h"

namespace {

namespace fs = std::filesystem;
using AppRun::RunOptions;
using AppRun::RunResult;

constexpr unsigned c_Nobody = 65534;
constexpr unsigned c_UserWithoutAccount = 54321;  // no passwd entry: no home directory at all

std::vector<std::string> Headless(const fs::path& dataDir, int frames, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--frames", std::to_string(frames), "--dt", "0.05",
                                     "--size", "36x64", "--seed", "5", "--data-dir", dataDir.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return args;
}

std::string Slurp(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void Spit(const fs::path& file, const std::string& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Every regular file under dir with its bytes.
std::map<std::string, std::string> Snapshot(const fs::path& dir) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(dir))
        if (entry.is_regular_file()) files[fs::relative(entry.path(), dir).string()] = Slurp(entry.path());
    return files;
}

void ChownTree(const fs::path& dir, unsigned uid) {
    ::lchown(dir.c_str(), uid, uid);
    for (const auto& entry : fs::recursive_directory_iterator(dir)) ::lchown(entry.path().c_str(), uid, uid);
}

bool IsRoot() { return ::geteuid() == 0; }

fs::path LocalDir(const fs::path& dataDir) { return dataDir / "Data" / "Local"; }

std::string ConfigBytes(const std::vector<std::pair<std::string, NrbfTest::ConfigEntry>>& entries) {
    const auto bytes = Engine::Serialization::NrbfWriter::Write(NrbfTest::BuildConfig(entries, "AppAssembly"));
    return std::string(bytes.begin(), bytes.end());
}

// A second copy started on a data directory that a first copy is using says so and stops,
// before it reads or writes anything there; the first copy's records are as it left them.
TEST(StorageEndToEnd, ASecondCopyOnTheSameDataDirectoryStopsAndSaysSo) {
    AppRun::TempDir dir;
    const fs::path data = dir.Path() / "data";
    AppRun::WriteConfigInt(data, "Level", 6);
    AppRun::Child first({Headless(data, 0, {"--state-log", (dir.Path() / "first.jsonl").string()})});
    // Up when it has reached Initialized and its records have stopped changing (its saves of that
    // moment are on disk; idle on the start screen it saves nothing more).
    std::map<std::string, std::string> before;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (first.IsRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        if (Slurp(dir.Path() / "first.jsonl").find("Initialized") == std::string::npos) continue;
        std::map<std::string, std::string> now = Snapshot(LocalDir(data));
        if (now == before && now.contains("Time.dat")) break;
        before = std::move(now);
    }
    ASSERT_TRUE(first.IsRunning());
    ASSERT_TRUE(before.contains("Time.dat"));

    const RunResult second = AppRun::Run({Headless(data, 20, {"--state-log", (dir.Path() / "second.jsonl").string()})});
    EXPECT_NE(second.Status, 0);
    EXPECT_EQ(AppRun::CountLines(second.Stderr, {data.string(), "in use by another copy"}), 1) << second.Stderr;
    EXPECT_EQ(Snapshot(LocalDir(data)), before) << "the second copy changed the first one's records";

    // The first copy dies as in a crash: its records are on disk, and its lock ends with it.
    ASSERT_TRUE(first.IsRunning());
    first.Signal(SIGKILL);
    first.Wait(std::chrono::seconds(20));
    const auto level = AppRun::ReadConfig(data, "Level");
    ASSERT_TRUE(level);
    EXPECT_EQ(std::get<int32_t>(*level), 6);

    EXPECT_EQ(AppRun::Run({Headless(data, 5)}).Status, 0) << "the directory is free again";
}

// A record the game may not read (root's after one run with sudo) is never replaced: the run
// starts a fresh level 1, says once why the file is left alone, saves nothing over it and ends
// non-zero, because its progress could not be kept.
TEST(StorageEndToEnd, ARecordThatCannotBeReadIsNeverReplaced) {
    if (!IsRoot()) GTEST_SKIP() << "needs root: the game is run as another user against a file it may not read";
    AppRun::TempDir dir;
    const fs::path data = dir.Path() / "data";
    AppRun::WriteConfigInt(data, "Level", 6);
    ChownTree(dir.Path(), c_Nobody);
    const fs::path config = LocalDir(data) / "Config.dat";
    ::chown(config.c_str(), 0, 0);
    fs::permissions(config, fs::perms::owner_read | fs::perms::owner_write);
    const std::string bytes = Slurp(config);
    struct stat before {};
    ASSERT_EQ(::stat(config.c_str(), &before), 0);

    RunOptions run{Headless(data, 40, {"--state-log", (dir.Path() / "states.jsonl").string()})};
    run.User = c_Nobody;
    const RunResult result = AppRun::Run(run);
    EXPECT_EQ(result.Status, 1) << result.Stderr;
    EXPECT_EQ(AppRun::CountLines(result.Stderr, {config.string(), "Permission denied"}), 1) << result.Stderr;
    struct stat after {};
    ASSERT_EQ(::stat(config.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino) << "replaced";
    EXPECT_EQ(after.st_uid, 0u);
    EXPECT_EQ(Slurp(config), bytes);
    const auto log = AppRun::ReadStateLog(dir.Path() / "states.jsonl");
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[1].State, "Initialized");
}

// A load that was not clean (a level of the wrong type or below 1, counted as absent and replaced
// by 1 at Initialized) keeps the file's bytes as Config.dat.damaged, without an error report.
TEST(StorageEndToEnd, ALoadThatWasNotCleanKeepsTheFileBeforeReplacingIt) {
    for (const auto& [name, level] : std::vector<std::pair<std::string, NrbfTest::ConfigEntry>>{
             {"a level of another type", std::string("six")}, {"a level of 0", int32_t{0}}}) {
        AppRun::TempDir dir;
        const fs::path data = dir.Path() / "data";
        const std::string stored = ConfigBytes({{"Level", level}, {"UnpackByUpgradeCount", int32_t{5}}});
        Spit(LocalDir(data) / "Config.dat", stored);
        const RunResult result = AppRun::Run({Headless(data, 40)});
        EXPECT_EQ(result.Status, 0) << name << ": " << result.Stderr;
        EXPECT_EQ(Slurp(LocalDir(data) / "Config.dat.damaged"), stored) << name;
        const auto now = AppRun::ReadConfig(data, "Level");
        ASSERT_TRUE(now) << name;
        EXPECT_EQ(std::get<int32_t>(*now), 1) << name;
        EXPECT_EQ(AppRun::CountLines(result.Stderr, {"Record file"}), 0) << name << ": " << result.Stderr;
    }
}

// FIFOs and links planted beside the records: nothing blocks (start, saves, the exit), nothing
// is written through a link, and a FIFO in place of a record is left alone and said.
TEST(StorageEndToEnd, PlantedFifosAndLinksNeitherBlockNorRedirect) {
    struct Plant {
        std::string Name;
        std::string File;
        bool Fifo;
        int Status;
    };
    const std::vector<Plant> plants = {
        {"a FIFO in place of Config.dat", "Config.dat", true, 1},
        {"a FIFO at Config.dat.tmp", "Config.dat.tmp", true, 0},
        {"a link at Config.dat.tmp", "Config.dat.tmp", false, 0},
        {"a link at Time.dat.tmp", "Time.dat.tmp", false, 0},
    };
    for (const Plant& p : plants) {
        AppRun::TempDir dir;
        const fs::path data = dir.Path() / "data";
        const fs::path planted = LocalDir(data) / p.File;
        const fs::path victim = dir.Path() / "victim.txt";
        Spit(victim, "not the game's");
        fs::create_directories(planted.parent_path());
        if (p.Fifo) ASSERT_EQ(::mkfifo(planted.c_str(), 0644), 0);
        else fs::create_symlink(victim, planted);

        RunOptions run{Headless(data, 40)};
        run.Timeout = std::chrono::seconds(30);
        const RunResult result = AppRun::Run(run);
        EXPECT_FALSE(result.TimedOut) << p.Name << ": the game hung";
        EXPECT_EQ(result.Status, p.Status) << p.Name << ": " << result.Stderr;
        EXPECT_EQ(Slurp(victim), "not the game's") << p.Name;
        if (p.File == "Config.dat") {
            EXPECT_TRUE(fs::is_fifo(planted)) << p.Name << ": left as it is";
            EXPECT_EQ(AppRun::CountLines(result.Stderr, {planted.string(), "a FIFO"}), 1) << result.Stderr;
        } else {
            EXPECT_TRUE(AppRun::ReadConfig(data, "Level")) << p.Name << ": the record was saved";
        }
    }
}

// Saves that fail are said once each, on stderr with the file and the reason, and the run ends
// non-zero; the previous file stays.
TEST(StorageEndToEnd, FailedSavesAreSaidAndFailTheRun) {
    struct Case {
        std::string Name;
        std::function<RunOptions(const fs::path& dir, fs::path& data)> Prepare;
        std::string Reason;
    };
    std::vector<Case> cases = {
        {"a directory in place of Config.dat",
         [](const fs::path& dir, fs::path& data) {
             data = dir / "data";
             fs::create_directories(LocalDir(data) / "Config.dat" / "inside");
             return RunOptions{Headless(data, 40)};
         },
         "a directory"},
        {"a full disk",
         [](const fs::path& dir, fs::path& data) {
             data = dir / "data";
             RunOptions run{Headless(data, 40)};
             run.FileSizeLimit = 200;  // smaller than any record
             return run;
         },
         "File too large"},
        {"a path too long",
         [](const fs::path& dir, fs::path& data) {
             // The data directory and Config.dat fit in PATH_MAX; "Config.dat.tmp" does not.
             data = dir;
             while (data.string().size() < 4072 - 101) data /= std::string(100, 'd');
             data /= std::string(4072 - data.string().size() - 1, 'e');
             fs::create_directories(data);
             return RunOptions{Headless(data, 40)};
         },
         "File name too long"},
    };
    if (IsRoot())
        cases.push_back({"a read-only folder",
                         [](const fs::path& dir, fs::path& data) {
                             data = dir / "data";
                             fs::create_directories(LocalDir(data));
                             RunOptions run{Headless(data, 40)};
                             run.User = c_Nobody;  // root could write there
                             return run;
                         },
                         "Permission denied"});
    for (const Case& c : cases) {
        AppRun::TempDir dir;
        fs::path data;
        const RunOptions run = c.Prepare(dir.Path(), data);
        const RunResult result = AppRun::Run(run);
        EXPECT_EQ(result.Status, 1) << c.Name << ": " << result.Stderr;
        const std::string config = (LocalDir(data) / "Config.dat").string();
        EXPECT_EQ(AppRun::CountLines(result.Stderr, {config + ":", c.Reason}), 1) << c.Name << ": " << result.Stderr;
        EXPECT_EQ(AppRun::CountLines(result.Stderr, {"some records were not saved"}), 1) << c.Name;
    }
}

// A full disk in the middle of an analytics line: the line is taken back whole, so the file
// holds whole lines only, and the next run appends after them.
TEST(StorageEndToEnd, AnalyticsAppendsWholeLinesOrNone) {
    AppRun::TempDir dir;
    const fs::path data = dir.Path() / "data";
    const fs::path events = data / "analytics.jsonl";
    std::string seed;
    while (seed.size() < 4000) seed += "{\"seq\":0,\"type\":\"seed\"}\n";
    Spit(events, seed);

    RunOptions full{Headless(data, 400, {"--autoplay"})};
    full.FileSizeLimit = static_cast<long>(seed.size()) + 40;  // room for part of the next line only
    const RunResult result = AppRun::Run(full);
    EXPECT_FALSE(result.TimedOut);
    EXPECT_EQ(Slurp(events), seed) << "a partial line was left";
    EXPECT_NE(result.Stderr.find("analytics.jsonl"), std::string::npos) << result.Stderr;

    ASSERT_EQ(AppRun::Run({Headless(data, 400, {"--autoplay"})}).Status, 0);
    const std::string after = Slurp(events);
    ASSERT_GT(after.size(), seed.size());
    EXPECT_EQ(after.back(), '\n');
    std::size_t start = 0;
    while (start < after.size()) {
        const std::size_t end = after.find('\n', start);
        const std::string line = after.substr(start, end - start);
        EXPECT_TRUE(line.starts_with("{\"seq\":") && line.ends_with("}")) << line;
        start = end + 1;
    }
}

// --screenshot and --state-log that cannot be written end the run non-zero with the reason, and
// leave no truncated picture behind.
TEST(StorageEndToEnd, OutputsThatCannotBeWrittenFailTheRun) {
    AppRun::TempDir dir;
    const fs::path data = dir.Path() / "data";
    struct Case {
        std::string Name;
        std::vector<std::string> Extra;
        std::optional<long> FileSizeLimit;
        std::string Reason;
    };
    const fs::path shot = dir.Path() / "shot.png";
    const std::vector<Case> cases = {
        {"a screenshot to /dev/full", {"--screenshot", "/dev/full"}, {}, "No space left on device"},
        {"a screenshot at a frame to /dev/full", {"--screenshot", "/dev/full@3"}, {}, "No space left on device"},
        {"a state log to /dev/full", {"--state-log", "/dev/full"}, {}, "No space left on device"},
        {"a screenshot on a full disk", {"--screenshot", shot.string()}, 3000, "File too large"},
    };
    for (const Case& c : cases) {
        RunOptions run{Headless(data, 10, c.Extra)};
        run.Args[6] = "270x480";  // a picture larger than the limit
        run.FileSizeLimit = c.FileSizeLimit;
        const RunResult result = AppRun::Run(run);
        EXPECT_EQ(result.Status, 1) << c.Name << ": " << result.Stderr;
        EXPECT_NE(result.Stderr.find(c.Reason), std::string::npos) << c.Name << ": " << result.Stderr;
        EXPECT_FALSE(fs::exists(shot)) << c.Name << ": a truncated picture was left";
    }
}

// --input takes a bounded regular file only: a device, a directory or a FIFO given by mistake
// is refused at once, not read without end or taken for an empty script.
TEST(StorageEndToEnd, TheInputScriptMustBeABoundedRegularFile) {
    AppRun::TempDir dir;
    const fs::path data = dir.Path() / "data";
    const fs::path fifo = dir.Path() / "taps.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    const fs::path huge = dir.Path() / "huge.txt";
    std::string lines;
    while (lines.size() <= (std::size_t{4} << 20)) lines += "0.5 down 10 10\n";
    Spit(huge, lines);
    for (const fs::path& input : {fs::path("/dev/zero"), dir.Path(), fifo, huge}) {
        RunOptions run{Headless(data, 10, {"--input", input.string()})};
        run.Timeout = std::chrono::seconds(20);
        const RunResult result = AppRun::Run(run);
        EXPECT_FALSE(result.TimedOut) << input;
        EXPECT_EQ(result.Status, 2) << input << ": " << result.Stderr;
        EXPECT_NE(result.Stderr.find(input.string()), std::string::npos) << result.Stderr;
    }
}

TEST(StorageEndToEnd, HelpSaysThatZeroFramesRunUntilQuit) {
    const RunResult result = AppRun::Run({{"--help"}});
    EXPECT_EQ(result.Status, 0);
    EXPECT_EQ(AppRun::CountLines(result.Stdout, {"--frames N", "0", "until quit"}), 1) << result.Stdout;
}

// "s.png@abc" meant a frame; it is refused, not written as a file of that name.
TEST(StorageEndToEnd, AScreenshotFrameThatIsNoNumberIsRefused) {
    AppRun::TempDir dir;
    for (const char* name : {"s.png@abc", "s@x"}) {
        const fs::path shot = dir.Path() / name;
        const RunResult result = AppRun::Run({Headless(dir.Path() / "data", 3, {"--screenshot", shot.string()})});
        EXPECT_EQ(result.Status, 2) << name;
        EXPECT_FALSE(fs::exists(shot)) << name;
    }
}

// A FUSERELAY_FONT that is no usable font gives the usual font and a warning, not a game whose
// every text has vanished.
TEST(StorageEndToEnd, ABadFontFallsBackToTheUsualOne) {
    AppRun::TempDir dir;
    const fs::path garbage = dir.Path() / "garbage.ttf";
    Spit(garbage, std::string(2000, 'x'));
    const fs::path fifo = dir.Path() / "font.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    auto shoot = [&](const std::string& name, std::optional<std::string> font) {
        // Frame 120: the start screen, whose subtitle is text drawn with the font.
        RunOptions run{Headless(dir.Path() / ("data-" + name), 120, {"--screenshot", (dir.Path() / (name + ".png")).string()})};
        run.Args[6] = "270x480";
        run.Env.emplace_back("FUSERELAY_FONT", font);
        run.Timeout = std::chrono::seconds(30);
        return AppRun::Run(run);
    };
    ASSERT_EQ(shoot("usual", std::nullopt).Status, 0);
    const auto usual = Engine::Texture::LoadPng(dir.Path() / "usual.png");
    ASSERT_TRUE(usual);
    for (const auto& [name, font] : std::vector<std::pair<std::string, std::string>>{
             {"missing", "/nonexistent/font.ttf"}, {"garbage", garbage.string()}, {"fifo", fifo.string()}}) {
        const RunResult result = shoot(name, font);
        EXPECT_FALSE(result.TimedOut) << name;
        EXPECT_EQ(result.Status, 0) << name << ": " << result.Stderr;
        EXPECT_EQ(AppRun::CountLines(result.Stderr, {"FUSERELAY_FONT", font}), 1) << name << ": " << result.Stderr;
        const auto picture = Engine::Texture::LoadPng(dir.Path() / (name + ".png"));
        ASSERT_TRUE(picture) << name;
        EXPECT_EQ(picture->GetPixels32(), usual->GetPixels32()) << name << ": the texts differ";
    }
}

// Without a home directory the game falls back to a folder of its own under the temporary folder,
// and only while that folder is a private directory of this user; anything else there (made by
// another user, open to others, a link) is refused, and nothing is written.
TEST(StorageEndToEnd, WithoutAHomeOnlyAPrivateFallbackFolderIsUsed) {
    if (!IsRoot()) GTEST_SKIP() << "needs root: the game is run as a user without an account";
    struct Case {
        std::string Name;
        std::function<void(const fs::path& fallback, const fs::path& elsewhere)> Plant;
        int Status;
    };
    const std::vector<Case> cases = {
        {"nothing there yet", [](const fs::path&, const fs::path&) {}, 0},
        {"made by another user, open to all",
         [](const fs::path& fallback, const fs::path&) {
             fs::create_directories(fallback);
             fs::permissions(fallback, fs::perms::all);
         },
         2},
        {"this user's, but open to others",
         [](const fs::path& fallback, const fs::path&) {
             fs::create_directories(fallback);
             fs::permissions(fallback, fs::perms::all);
             ::chown(fallback.c_str(), c_UserWithoutAccount, c_UserWithoutAccount);
         },
         2},
        {"a link to elsewhere",
         [](const fs::path& fallback, const fs::path& elsewhere) {
             fs::create_directories(elsewhere);
             ::chown(elsewhere.c_str(), c_UserWithoutAccount, c_UserWithoutAccount);
             fs::create_directory_symlink(elsewhere, fallback);
         },
         2},
    };
    for (const Case& c : cases) {
        AppRun::TempDir dir;
        fs::permissions(dir.Path(), fs::perms::all | fs::perms::sticky_bit);  // a shared temporary folder
        const fs::path fallback = dir.Path() / ("fuserelay-" + std::to_string(c_UserWithoutAccount));
        const fs::path elsewhere = dir.Path() / "elsewhere";
        c.Plant(fallback, elsewhere);
        RunOptions run{{"--headless", "--frames", "40", "--dt", "0.05", "--size", "36x64"}};
        run.User = c_UserWithoutAccount;
        run.Env = {{"HOME", std::nullopt}, {"XDG_DATA_HOME", std::nullopt}, {"XDG_CACHE_HOME", std::nullopt},
                   {"FUSERELAY_DATA_DIR", std::nullopt}, {"TMPDIR", dir.Path().string()}};
        const RunResult result = AppRun::Run(run);
        EXPECT_EQ(result.Status, c.Status) << c.Name << ": " << result.Stderr;
        const fs::path records = fallback / ".local" / "share" / "Vunel" / "FuseRelay" / "Data" / "Local";
        if (c.Status == 0) {
            struct stat info {};
            ASSERT_EQ(::lstat(fallback.c_str(), &info), 0);
            EXPECT_EQ(info.st_uid, c_UserWithoutAccount);
            EXPECT_EQ(info.st_mode & 0777, 0700u);
            EXPECT_TRUE(fs::exists(records / "Config.dat")) << c.Name;
        } else {
            EXPECT_EQ(AppRun::CountLines(result.Stderr, {"No home directory", fallback.string()}), 1) << result.Stderr;
            EXPECT_FALSE(fs::exists(records)) << c.Name;
            EXPECT_TRUE(!fs::exists(elsewhere) || fs::is_empty(elsewhere)) << c.Name;
        }
    }
}

}  // namespace
