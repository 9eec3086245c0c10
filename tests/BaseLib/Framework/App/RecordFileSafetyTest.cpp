// Record files in a folder that is damaged, hostile or failing: nothing stored is lost, nothing
// outside the record is written through a planted link, nothing waits on a FIFO or a slow disk,
// and every failure is said once with the file and the reason.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <future>
#include <thread>

#include "BaseLib/Framework/App/RecordPreload.h"
#include "Engine/Platform/SafeFile.h"
#include "Engine/Serialization/NrbfWriter.h"
#include "RecordTestSupport.h"

using namespace Vunel::BaseLib::Framework;
using namespace RecordTest;
namespace nrbf = NrbfTest;
namespace ser = Engine::Serialization;

namespace {

using Entries = std::vector<std::pair<std::string, ConfigValue>>;

Bytes Encode(const ser::ObjectGraph& g) { return ser::NrbfWriter::Write(g); }

ser::Node& FindNode(ser::ObjectGraph& g, std::string_view classPrefix) {
    for (uint32_t i = 0; i < g.Size(); ++i)
        if (g.Get({i}).Class && g.Get({i}).Class->Name.starts_with(classPrefix)) return g.Get({i});
    throw std::runtime_error("no node of class " + std::string(classPrefix));
}

ser::Value& Member(ser::Node& node, std::string_view name) {
    const auto& names = node.Class->MemberNames;
    return node.Members[static_cast<size_t>(std::find(names.begin(), names.end(), name) - names.begin())];
}

bool IsRunningAsRoot() { return ::geteuid() == 0; }

// Runs what a frame would run, and says whether it came back within the time a frame may take
// (with a wide margin): a call that waits for the disk does not.
bool ReturnsPromptly(const std::function<void()>& frameWork) {
    auto done = std::async(std::launch::async, frameWork);
    return done.wait_for(std::chrono::seconds(3)) == std::future_status::ready;
}

class RecordFileSafety : public RecordFixture {
protected:
    static ConfigData& Config() { return ConfigData::GetSingleton(); }
    Entries ConfigOnDisk() {
        Restart();
        return Config().GetEntries();
    }
    fs::path Damaged() const { return RecordPath("Config.dat.damaged"); }
};

// A load that was not clean (nothing failed, but something the file held is dropped or counted
// as absent) keeps the file's bytes as "Config.dat.damaged" before a save replaces them, and is
// no error report. A clean load keeps nothing.
TEST_F(RecordFileSafety, LoadsThatWereNotCleanKeepTheBytesBeforeTheFirstSave) {
    struct Case {
        std::string Name;
        Bytes File;
        std::function<void()> Run;  // what the game does with the loaded record
        bool Kept = true;
    };
    auto config = [](const std::vector<std::pair<std::string, nrbf::ConfigEntry>>& entries) {
        return nrbf::BuildConfig(entries, "AppAssembly");
    };
    auto setLevel = [] { Config().Set("Level", int32_t{1}); };
    const std::vector<Case> cases = {
        {"a null settings map", [&] {
             ser::ObjectGraph g = config({{"Level", int32_t{6}}});
             Member(g.Get(g.GetRoot()), "m_Configs") = ser::Null{};
             return Encode(g);
         }(), setLevel},
        {"a map size of 0 hiding its pairs (one damaged byte)", [&] {
             ser::ObjectGraph g = config({{"Level", int32_t{6}}, {"UnpackByUpgradeCount", int32_t{3}}});
             Member(FindNode(g, "System.Collections.Generic.Dictionary`2"), "HashSize") = ser::Value::Of(int32_t{0});
             return Encode(g);
         }(), setLevel},
        {"a null value", [&] {
             ser::ObjectGraph g = config({{"Level", int32_t{6}}, {"UnpackByRewardCount", int32_t{2}}});
             Member(FindNode(g, "System.Collections.Generic.KeyValuePair"), "value") = ser::Null{};
             return Encode(g);
         }(), setLevel},
        {"a level of another type, replaced", Encode(config({{"Level", std::string("six")}})), setLevel},
        {"a level of 0, counted as absent", Encode(config({{"Level", int32_t{0}}})), [] {
             Config().CountAsAbsent("Level");
             Config().Set("Level", int32_t{1});
         }},
        {"a level counted as absent after another save", Encode(config({{"Level", int32_t{-3}}, {"Mute", true}})), [] {
             Config().Set("Mute", false);
             SerializeHelper::WaitForPendingSaves();
             Config().CountAsAbsent("Level");
             Config().Set("Level", int32_t{1});
         }},
        {"a clean load", Encode(config({{"Level", int32_t{6}}})), [] { Config().Set("Level", int32_t{7}); }, false},
    };
    for (const Case& c : cases) {
        fs::remove(Damaged());
        PutRecord("Config.dat", c.File);
        Restart();
        c.Run();
        SerializeHelper::WaitForPendingSaves();
        EXPECT_EQ(fs::exists(Damaged()), c.Kept) << c.Name;
        if (c.Kept) {
            EXPECT_EQ(ReadFile(Damaged()), c.File) << c.Name;
        }
        EXPECT_TRUE(Log.Take().empty()) << c.Name << ": not an error";
    }
}

// The same for the other records: a score file without its map.
TEST_F(RecordFileSafety, ScoresLoadedWithoutTheirMapAreKeptToo) {
    ser::ObjectGraph g = nrbf::BuildScore({{3, 7, false, 12}}, "AppAssembly");
    Member(g.Get(g.GetRoot()), "Scores") = ser::Null{};
    const Bytes file = Encode(g);
    PutRecord("Score.dat", file);
    ScoreInfo::GetSingleton().Save();
    SerializeHelper::WaitForPendingSaves();
    EXPECT_EQ(ReadFile(RecordPath("Score.dat.damaged")), file);
}

// A file that exists but cannot be read is left exactly as it is for the whole run: loading does
// not wait on it, the record starts fresh, saves of it are refused (and counted), and it is said
// once with the file and the reason, on stderr and in the error log.
TEST_F(RecordFileSafety, AFileThatCannotBeReadIsNeverReplaced) {
    struct Case {
        std::string Name;
        std::function<void(const fs::path&)> Plant;
        std::string Reason;
    };
    std::vector<Case> cases = {
        {"a directory", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "a directory"},
        {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "a FIFO"},
        {"a file beyond the size limit", [](const fs::path& p) { WriteFile(p, Bytes((1u << 20) + 1, 0x00)); },
         "larger than"},
    };
    // Root reads every file whatever its mode; the app's own tests run this case as another user.
    if (!IsRunningAsRoot())
        cases.push_back({"a file without read permission", [](const fs::path& p) {
                             WriteFile(p, nrbf::ReadFixture("Config.dat"));
                             fs::permissions(p, fs::perms::none);
                         },
                         "Permission denied"});
    for (const Case& c : cases) {
        const fs::path file = RecordPath("Config.dat");
        fs::create_directories(LocalDir());
        c.Plant(file);
        struct stat before {};
        ASSERT_EQ(::lstat(file.c_str(), &before), 0);
        Restart();
        const size_t unsavedBefore = SerializeHelper::GetUnsavedCount();

        ::testing::internal::CaptureStderr();
        ASSERT_TRUE(ReturnsPromptly([] { ConfigData::GetSingleton(); })) << c.Name << ": the load waited";
        EXPECT_TRUE(Config().GetEntries().empty()) << c.Name;
        for (int32_t level = 1; level <= 3; ++level) Config().Set("Level", level);
        SerializeHelper::WaitForPendingSaves();
        const std::string shown = ::testing::internal::GetCapturedStderr();

        const auto lines = Log.Take();
        ASSERT_EQ(lines.size(), 1u) << c.Name;
        EXPECT_NE(lines[0].find(file.string()), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.Reason), std::string::npos) << lines[0];
        EXPECT_NE(shown.find(lines[0]), std::string::npos) << c.Name << ": on stderr too";
        EXPECT_EQ(SerializeHelper::GetUnsavedCount(), unsavedBefore + 3) << c.Name;
        struct stat after {};
        ASSERT_EQ(::lstat(file.c_str(), &after), 0) << c.Name;
        EXPECT_EQ(after.st_ino, before.st_ino) << c.Name << ": not replaced";
        EXPECT_EQ(after.st_size, before.st_size) << c.Name;
        EXPECT_FALSE(fs::exists(Damaged())) << c.Name;
        fs::remove_all(file);
    }
}

// Links (and hard links) planted at the temporary and copy names beside a record: the save
// removes them and writes its own files, and what they point at is never touched.
TEST_F(RecordFileSafety, LinksPlantedBesideARecordRedirectNothing) {
    const fs::path outside = m_Root / "outside";
    fs::create_directories(outside);
    const Bytes victim = {'k', 'e', 'e', 'p'};
    const std::vector<std::pair<std::string, bool>> plants = {
        {"Config.dat.tmp", false}, {"Config.dat.damaged", false}, {"Config.dat.damaged.tmp", false},
        {"Score.dat.tmp", true},  // a hard link
    };
    fs::create_directories(LocalDir());
    for (const auto& [name, hard] : plants) {
        const fs::path target = outside / (name + ".target");
        WriteFile(target, victim);
        if (hard) fs::create_hard_link(target, RecordPath(name));
        else fs::create_symlink(target, RecordPath(name));
    }
    const Bytes damaged(64, 0x5A);
    PutRecord("Config.dat", damaged);
    Restart();
    Config().Set("Level", int32_t{4});
    ScoreInfo::GetSingleton().Save();
    SerializeHelper::WaitForPendingSaves();

    for (const auto& [name, hard] : plants)
        EXPECT_EQ(ReadFile(outside / (name + ".target")), victim) << name << " was written through";
    EXPECT_EQ(ReadFile(Damaged()), damaged);
    EXPECT_FALSE(fs::is_symlink(Damaged()));
    EXPECT_FALSE(fs::exists(RecordPath("Config.dat.tmp")));
    EXPECT_EQ(ConfigOnDisk(), (Entries{{"Level", int32_t{4}}}));
    EXPECT_TRUE(fs::is_regular_file(RecordPath("Score.dat")));
}

// A FIFO at the temporary name would block the writer in open() while it holds the file lock.
TEST_F(RecordFileSafety, AFifoAtTheTemporaryNameDoesNotHoldTheSave) {
    fs::create_directories(LocalDir());
    ASSERT_EQ(::mkfifo(RecordPath("Config.dat.tmp").c_str(), 0644), 0);
    Config().Set("Level", int32_t{2});
    ASSERT_TRUE(SerializeHelper::WaitForPendingSaves(std::chrono::seconds(5))) << "the save hangs on the FIFO";
    EXPECT_EQ(ConfigOnDisk(), (Entries{{"Level", int32_t{2}}}));
}

// With the records read before the first frame, a save that the disk holds up (a slow fsync,
// under the file lock) holds up nothing the frame loop does with records.
TEST_F(RecordFileSafety, ASlowDiskNeverHoldsUpTheFrameLoop) {
    PutRecord("Config.dat", Bytes(40, 0x33));  // damaged: its copy is made by the first save
    PreloadRecords();
    std::mutex lock;
    std::condition_variable released;
    bool release = false;
    Engine::SafeFile::SetSyncHookForTests([&](int) {
        std::unique_lock guard(lock);
        released.wait_for(guard, std::chrono::seconds(10), [&] { return release; });  // bounded, should the test fail
        return 0;
    });
    Config().Set("Level", int32_t{1});  // a worker now waits in fsync, holding the file lock
    const bool prompt = ReturnsPromptly([] {
        for (int32_t level = 2; level <= 20; ++level) ConfigInfo::GetSingleton().SetConfig("Level", level);
        Config().CountAsAbsent("Level");
        ScoreInfo::GetSingleton().Reset();
        ScoreInfo::GetSingleton().Save();
        TimeData::GetSingleton().ContinueApp();
        TimeData::GetSingleton().PauseApp();
    });
    {
        std::lock_guard guard(lock);
        release = true;
    }
    released.notify_all();
    EXPECT_TRUE(prompt) << "a frame waited for the disk";
    SerializeHelper::WaitForPendingSaves();
    Engine::SafeFile::SetSyncHookForTests(RecordFixture::NoSync);
    EXPECT_EQ(ConfigOnDisk(), (Entries{{"Level", int32_t{20}}}));
    Log.Take();
}

// Every failed save is said once, on stderr and in the error log, with the file and the reason;
// saves repeated while it lasts are not said again, and what the message says of the previous
// file is true. Once a save succeeds, the next failure is said again.
TEST_F(RecordFileSafety, SaveFailuresAreSaidOnceWithTheFileAndTheReason) {
    struct Case {
        std::string Name;
        bool HadFile;
        std::function<void()> Break, Mend;
        std::string Reason;
    };
    auto fullDisk = [] {
        // Half of a file's bytes fit, then the disk is full.
        auto calls = std::make_shared<std::atomic<int>>(0);
        Engine::SafeFile::SetWriteHookForTests([calls](int, const void*, std::size_t size) -> long {
            if ((*calls)++ % 2 == 0 && size > 1) return static_cast<long>(size / 2);
            errno = ENOSPC;
            return -1;
        });
    };
    auto mendDisk = [] { Engine::SafeFile::SetWriteHookForTests({}); };
    std::vector<Case> cases = {
        {"a full disk", true, fullDisk, mendDisk, "No space left on device"},
        {"a full disk on the first save", false, fullDisk, mendDisk, "No space left on device"},
        {"a directory at the temporary name", true, [this] { fs::create_directories(RecordPath("Config.dat.tmp") / "x"); },
         [this] { fs::remove_all(RecordPath("Config.dat.tmp")); }, "Is a directory"},
    };
    if (!IsRunningAsRoot())
        cases.push_back({"a read-only folder", true, [this] { fs::permissions(LocalDir(), fs::perms::owner_read | fs::perms::owner_exec); },
                         [this] { fs::permissions(LocalDir(), fs::perms::owner_all); }, "Permission denied"});
    for (const Case& c : cases) {
        fs::remove_all(LocalDir());
        Restart();
        if (c.HadFile) {
            Config().Set("Level", int32_t{1});
            SerializeHelper::WaitForPendingSaves();
        }
        const Bytes before = c.HadFile ? ReadFile(RecordPath("Config.dat")) : Bytes{};
        const size_t unsavedBefore = SerializeHelper::GetUnsavedCount();
        c.Break();
        ::testing::internal::CaptureStderr();
        for (int32_t level = 2; level <= 4; ++level) {
            Config().Set("Level", level);
            SerializeHelper::WaitForPendingSaves();
        }
        const std::string shown = ::testing::internal::GetCapturedStderr();
        c.Mend();

        const auto lines = Log.Take();
        ASSERT_EQ(lines.size(), 1u) << c.Name;
        const std::string& line = lines[0];
        EXPECT_NE(line.find(RecordPath("Config.dat").string()), std::string::npos) << line;
        EXPECT_NE(line.find(c.Reason), std::string::npos) << line;
        EXPECT_NE(line.find(c.HadFile ? "the previous file is kept" : "no file was written"), std::string::npos) << line;
        EXPECT_NE(shown.find(line), std::string::npos) << c.Name << ": on stderr too";
        EXPECT_EQ(SerializeHelper::GetUnsavedCount(), unsavedBefore + 3) << c.Name;
        EXPECT_EQ(fs::exists(RecordPath("Config.dat")), c.HadFile) << c.Name;
        if (c.HadFile) {
            EXPECT_EQ(ReadFile(RecordPath("Config.dat")), before) << c.Name;
        }

        Config().Set("Level", int32_t{5});
        SerializeHelper::WaitForPendingSaves();
        EXPECT_TRUE(Log.Take().empty()) << c.Name;
        c.Break();
        Config().Set("Level", int32_t{6});
        SerializeHelper::WaitForPendingSaves();
        c.Mend();
        EXPECT_EQ(Log.Take().size(), 1u) << c.Name << ": said again after a success";
        EXPECT_EQ(ConfigOnDisk(), (Entries{{"Level", int32_t{5}}})) << c.Name;
    }
}

TEST_F(RecordFileSafety, APathTooLongIsSaid) {
    const std::string path = (LocalDir() / (std::string(300, 'n') + ".dat")).string();
    fs::create_directories(LocalDir());
    EXPECT_FALSE(SerializeHelper::SerializeData(&Config(), path));
    const auto lines = Log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("File name too long"), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("no file was written"), std::string::npos) << lines[0];
}

}  // namespace
