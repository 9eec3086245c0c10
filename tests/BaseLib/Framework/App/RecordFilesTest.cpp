// Record files on disk: reference files load, our files are the reference form byte for byte,
// damaged and hostile files give a fresh record and one log line, saves land in the record's
// own file and hold the latest snapshot.
#include <gtest/gtest.h>

#include <functional>

#include "Engine/Platform/Paths.h"
#include "Engine/Serialization/NrbfWriter.h"
#include "RecordTestSupport.h"

using namespace Vunel::BaseLib::Framework;
using namespace RecordTest;
namespace nrbf = NrbfTest;

namespace {

// Fixture for tests that compare a record in memory with its file. ConfigOnDisk restarts first,
// which completes queued saves and makes the next GetSingleton read the file again. It returns a
// copy, and a ConfigData reference taken before the call should not be used after it.
class RecordFiles : public RecordFixture {
protected:
    static ConfigData& Config() { return ConfigData::GetSingleton(); }
    std::vector<std::pair<std::string, ConfigValue>> ConfigOnDisk() {
        Restart();
        return Config().GetEntries();
    }
};

// Carries the alternative over unchanged, so an int stays an int32_t and a bool stays a bool; the
// comparisons below check type as well as value.
ConfigValue ToValue(const nrbf::ConfigEntry& e) {
    return std::visit([](const auto& v) { return ConfigValue(v); }, e);
}

TEST_F(RecordFiles, ReferenceConfigLoadsBoolsIntsAndStrings) {
    // The file has to be in place before the first GetSingleton, since a record is read on first
    // access.
    PutRecord("Config.dat", nrbf::ReadFixture("Config.dat"));
    const auto& entries = Config().GetEntries();
    // Stops the test on a size mismatch, because the loop indexes both lists by the same position.
    ASSERT_EQ(entries.size(), nrbf::FixtureConfig.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].first, nrbf::FixtureConfig[i].first);
        EXPECT_EQ(entries[i].second, ToValue(nrbf::FixtureConfig[i].second)) << entries[i].first;
    }
    EXPECT_EQ(Config().Get("Level"), ConfigValue(int32_t{3}));
    EXPECT_EQ(Config().Get("Vunel.BaseLib.Framework.Config.IsMute"), ConfigValue(false));
    EXPECT_EQ(Config().Get("cn.Vunel.PromotingApp.ClickBundleId"), ConfigValue(std::string("com.example.puzzle")));
    EXPECT_TRUE(Log.Take().empty());
}

TEST_F(RecordFiles, ReferenceScoreTimeAndRewardLoad) {
    PutRecord("Score.dat", nrbf::ReadFixture("Score.dat"));
    PutRecord("Time.dat", nrbf::ReadFixture("Time.dat"));
    PutRecord("GameReward.dat", nrbf::ReadFixture("GameReward.dat"));
    // Later on the same day as the stored start, so the loaded record counts this as another start
    // that day. On another date the checks on the day's first start and play time would not apply.
    SetLocalTime(2024, 3, 10, 16, 0, 0);

    // Values restart from 0; the bests survive.
    const ScoreData& scores = ScoreData::GetSingleton();
    ASSERT_EQ(scores.GetScores().size(), 2u);
    const auto score = BoxEnum(ScoreKey::Score), count = BoxEnum(ScoreKey::Count);
    EXPECT_EQ(scores.GetScores()[0].first, score);
    // The current value is 0 although the file holds a best of 12. IsNewBest is false as well:
    // loading a best does not count as reaching one.
    EXPECT_EQ(scores.GetScore(score), 0);
    EXPECT_EQ(scores.GetBest(score), 12);
    EXPECT_FALSE(scores.IsNewBest(score));
    EXPECT_EQ(scores.GetBest(count), 3);
    EXPECT_FALSE(scores.IsNewBest(count));

    // A second start on the stored day keeps the day's first start and its play time.
    const TimeData& time = TimeData::GetSingleton();
    const nrbf::TimeRecord stored = nrbf::FixtureTime();
    EXPECT_EQ(time.GetInstallation().ToRaw(), stored.Installation.ToRaw());
    EXPECT_EQ(time.GetFirstStartupToday().ToRaw(), stored.FirstStartupToday.ToRaw());
    EXPECT_EQ(time.GetStartupDate().ToRaw(), stored.StartupDate.ToRaw());
    // The one time here that follows the clock instead of the file: loading stamps this run's
    // start.
    EXPECT_EQ(time.GetStartup().ToRaw(), nrbf::Local(2024, 3, 10, 16, 0, 0).ToRaw());
    EXPECT_EQ(time.GetTodayDuartion(), stored.TodayDuration);
    EXPECT_EQ(time.GetTotalDuattion(), stored.TotalDuration);

    EXPECT_TRUE(GameRewardData::GetSingleton().IsRewardedToday("daily"));
    EXPECT_TRUE(Log.Take().empty());
}

// Every record saved through its own operations is the reference file, byte for byte, except
// that the library record carries the simple name; and the same record gives the same bytes.
TEST_F(RecordFiles, SavedFilesAreTheReferenceForm) {
    // Each entry pairs a reference file with the operations that must reproduce it. They run on
    // fresh records, so the order of the calls inside a lambda decides the order of the entries in
    // the file.
    const std::vector<std::pair<std::string, std::function<void()>>> cases = {
        {"Config.dat",
         [] {
             for (const auto& [key, value] : nrbf::FixtureConfig) ConfigData::GetSingleton().Set(key, ToValue(value));
         }},
        {"ConfigEmpty.dat", [] { ConfigData::GetSingleton().Save(); }},
        {"Score.dat",
         [] {
             ScoreInfo& info = ScoreInfo::GetSingleton();
             info.UpdateScore(BoxEnum(ScoreKey::Score), 12, false);
             // The lower 7 after 12 leaves the best at 12, the value the reference file loads
             // with.
             info.UpdateScore(BoxEnum(ScoreKey::Score), 7, false);
             info.UpdateScore(BoxEnum(ScoreKey::Count), 3, true);
             info.Save();
         }},
        {"ScoreEmpty.dat", [] { ScoreInfo::GetSingleton().Save(); }},
        {"GameReward.dat", [this] {
             // A reward is tied to its day, so the clock is set to the day on which the reference
             // file counts "daily" as rewarded.
             SetLocalTime(2024, 3, 10, 0, 1, 0);
             GameRewardData::GetSingleton().Reward("daily");
         }},
    };
    for (const auto& [fixture, make] : cases) {
        // Several reference files share one record file: "ConfigEmpty.dat" is compared with
        // Config.dat and "ScoreEmpty.dat" with Score.dat, while "GameReward.dat" keeps its name.
        const std::string file = fixture.starts_with("Config") ? "Config.dat"
                                 : fixture.starts_with("Score") ? "Score.dat"
                                                                : fixture;
        make();
        Restart();
        const Bytes expected = WithSimpleLibrary(nrbf::ReadFixture(fixture));
        EXPECT_EQ(ReadFile(RecordPath(file)), expected) << fixture;
        // Restart has already dropped the loaded records, so with the file gone the second run
        // starts from nothing again. Left in place, the file would be loaded and the run would
        // build on the first one's values.
        std::filesystem::remove(RecordPath(file));
        make();
        Restart();
        EXPECT_EQ(ReadFile(RecordPath(file)), expected) << fixture << ", second run";
        std::filesystem::remove(RecordPath(file));
    }
    // Time.dat stamps this run's start on load: at the stored start time nothing else changes.
    PutRecord("Time.dat", nrbf::ReadFixture("Time.dat"));
    SetLocalTime(2024, 3, 10, 14, 5, 0);
    TimeData::GetSingleton();
    Restart();
    EXPECT_EQ(ReadFile(RecordPath("Time.dat")), WithSimpleLibrary(nrbf::ReadFixture("Time.dat")));
    EXPECT_TRUE(Log.Take().empty());
}

TEST_F(RecordFiles, EveryRecordRoundTrips) {
    ConfigData::GetSingleton().Set("Level", int32_t{7});
    ConfigData::GetSingleton().Set("Vunel.BaseLib.Framework.Config.IsMute", true);
    ConfigData::GetSingleton().Set("cn.Vunel.PromotingApp.ClickBundleId", "com.example.ünï");
    ConfigData::GetSingleton().Set("Ratio", Engine::Serialization::Primitive{2.5});  // kept though unused
    ScoreInfo::GetSingleton().UpdateScore(BoxEnum(ScoreKey::HitBullseye), -4, false);
    ScoreInfo::GetSingleton().UpdateScore(BoxEnum(ScoreKey::Score), 9, false);
    ScoreInfo::GetSingleton().Save();
    GameRewardData::GetSingleton().Reward("a");
    GameRewardData::GetSingleton().Reward("b");
    // Play time counts from here to PauseApp at 9:30 and comes to 30 minutes, which the check
    // after the restart expects as 30 * 60 seconds.
    TimeData::GetSingleton().ContinueApp();
    SetLocalTime(2024, 3, 10, 9, 30, 0);
    TimeData::GetSingleton().PauseApp();

    // Everything to compare is copied out before Restart, because the records are loaded anew
    // after it.
    const auto config = ConfigData::GetSingleton().GetEntries();
    std::vector<std::pair<int64_t, int32_t>> bests;
    for (const auto& [key, score] : ScoreData::GetSingleton().GetScores()) bests.emplace_back(key.Value, score->GetBest());
    const auto rewards = GameRewardData::GetSingleton().GetRewarded();
    const TimeData& t = TimeData::GetSingleton();
    // GetStartup is left out since each load stamps it again; these six times have to come back
    // unchanged to the tick.
    const std::vector<int64_t> times = {t.GetInstallation().Ticks, t.GetFirstStartupToday().Ticks,
                                        t.GetStartupDate().Ticks,  t.GetGameDuration().Ticks,
                                        t.GetAppContinue().Ticks,  t.GetAppPause().Ticks};

    Restart();
    EXPECT_EQ(ConfigData::GetSingleton().GetEntries(), config);
    std::vector<std::pair<int64_t, int32_t>> loadedBests;
    for (const auto& [key, score] : ScoreData::GetSingleton().GetScores()) {
        loadedBests.emplace_back(key.Value, score->GetBest());
        EXPECT_EQ(score->GetValue(), 0);
    }
    EXPECT_EQ(loadedBests, bests);
    EXPECT_EQ(GameRewardData::GetSingleton().GetRewarded(), rewards);
    EXPECT_EQ(TimeData::GetSingleton().GetTodayDuartion(), Engine::Serialization::TimeSpan::FromSeconds(30 * 60));
    const TimeData& u = TimeData::GetSingleton();
    EXPECT_EQ((std::vector<int64_t>{u.GetInstallation().Ticks, u.GetFirstStartupToday().Ticks, u.GetStartupDate().Ticks,
                                    u.GetGameDuration().Ticks, u.GetAppContinue().Ticks, u.GetAppPause().Ticks}),
              times);
    EXPECT_TRUE(Log.Take().empty());
}

// Deeply nested inline objects: one Object member per level.
Bytes DeepNesting(int levels) {
    // Writes the stream by hand, up to the m_Configs member, whose value is then the chain of
    // nested objects.
    nrbf::Bytes b;
    b.Header(1).U8(12).I32(2).Str("AppAssembly");
    b.U8(5).I32(1).Str("Vunel.BaseLib.Framework.ConfigData").I32(2).Str("m_Configs").Str("DataBase+DataFileName");
    b.U8(2).U8(1).I32(2);
    // Each pass opens an object whose only member is the next object, so nothing is closed until
    // the null at the bottom. The ids run -10, -11 and so on, down to -209 for 200 levels, which
    // keeps them distinct and clear of ids 1 to 3 used around them.
    for (int i = 0; i < levels; ++i) b.U8(4).I32(-(i + 10)).Str("Nested").I32(1).Str("m").U8(2);
    b.U8(10);
    b.U8(6).I32(3).Str("Config.dat").U8(11);
    return b.Data;
}

// A complete ConfigData stream whose m_Configs member is the given record bytes.
Bytes ConfigWithMember(const std::function<void(nrbf::Bytes&)>& member) {
    // The callback runs exactly where the value of m_Configs is due and must write one complete
    // value. Anything more or less would shift the file name behind it, and the case would fail
    // for another reason than the one it names. The member is declared as the string-to-object
    // dictionary, so a string written there contradicts its own declaration.
    nrbf::Bytes b;
    b.Header(1).U8(12).I32(2).Str("AppAssembly");
    b.U8(5).I32(1).Str("Vunel.BaseLib.Framework.ConfigData").I32(2).Str("m_Configs").Str("DataBase+DataFileName");
    b.U8(3).U8(1).Str(Engine::Serialization::DictionaryShape::StringToObject().DictionaryName()).I32(2);
    member(b);
    b.U8(6).I32(3).Str("Config.dat").U8(11);
    return b.Data;
}

// Files named "Config.dat" that do not map onto a ConfigData: a fresh record, the file left as it
// was until the first save, and that save keeps its bytes as "Config.dat.damaged" before it
// replaces them. Damaged bytes are one error report; an empty file, and a well-formed graph of
// something else (another record, a list), are a fresh start and no error.
TEST_F(RecordFiles, BadFilesGiveAFreshRecordAndKeepTheirBytes) {
    // A small file keeps the number of truncation cases below manageable, as there is one for
    // nearly every byte.
    const Bytes small = nrbf::ReadFixture("ConfigSmall.dat");
    struct Case {
        std::string Name;
        Bytes Data;
        bool Reported = true;
    };
    // Reported and kept are separate matters. The two graphs of something else load without an
    // error line, yet their bytes are still copied aside by the first save; only the empty file
    // has nothing to copy.
    std::vector<Case> cases = {
        {"empty", {}, false},
        {"garbage", Bytes(300, 0xA5)},
        {"wrong root class", nrbf::ReadFixture("GameReward.dat"), false},
        {"a list at the root", nrbf::ReadFixture("ListInts.dat"), false},
        {"string longer than the file", [] {
             nrbf::Bytes b;
             // The length prefix holds seven bits per byte, lowest first: four times 0x7F and then
             // 0x07 give 2147483647, while only a few bytes follow.
             b.Header(1).U8(6).I32(1).U8(0xFF).U8(0xFF).U8(0xFF).U8(0xFF).U8(0x07).Str("abc");
             return b.Data;
         }()},
        {"array count larger than the file", [] {
             nrbf::Bytes b;
             // Announces 2147483647 elements and supplies two. The case passes only if the load
             // ends with an empty record and one report.
             b.Header(1).U8(15).I32(1).I32(0x7FFFFFFF).U8(8).I32(1).I32(2);
             return b.Data;
         }()},
        {"member count larger than the file", [] {
             nrbf::Bytes b;
             b.Header(1).U8(12).I32(2).Str("AppAssembly").U8(5).I32(1).Str("Vunel.BaseLib.Framework.ConfigData").I32(0x7FFFFFF0);
             return b.Data;
         }()},
        {"reference to a missing object", ConfigWithMember([](nrbf::Bytes& b) { b.U8(9).I32(99); })},
        {"cycle", ConfigWithMember([](nrbf::Bytes& b) { b.U8(9).I32(1); })},
        {"deep nesting", DeepNesting(200)},
        {"map holding an object value", [] {
             // Starts from a valid graph and changes one reference, so the bytes decode without
             // trouble and the fault shows only when the graph is mapped onto a ConfigData.
             Engine::Serialization::ObjectGraph g = nrbf::BuildConfig({{"Level", int32_t{1}}}, "AppAssembly");
             // Point the entry's value at the dictionary's comparer object.
             Engine::Serialization::NodeRef comparer;
             // A first pass finds the comparer node, because the second pass needs its reference
             // to put in place of the entry's value, Members[1]. The key stays as it was.
             for (uint32_t i = 0; i < g.Size(); ++i)
                 if (g.Get({i}).Class && g.Get({i}).Class->Name.starts_with("System.Collections.Generic.GenericEqualityComparer"))
                     comparer = {i};
             for (uint32_t i = 0; i < g.Size(); ++i) {
                 auto& node = g.Get({i});
                 if (node.Class && node.Class->Name.starts_with("System.Collections.Generic.KeyValuePair"))
                     node.Members[1] = comparer;
             }
             return Engine::Serialization::NrbfWriter::Write(g);
         }()},
        {"m_Configs of another type", ConfigWithMember([](nrbf::Bytes& b) { b.U8(6).I32(5).Str("not a map"); })},
    };
    // Cuts the file after every byte but the last. It starts at 1 because zero bytes is the
    // "empty" case, which is not reported, and stops short of the full size because the whole file
    // loads cleanly.
    for (size_t n = 1; n < small.size(); ++n)
        cases.push_back({"truncated to " + std::to_string(n) + " bytes", Bytes(small.begin(), small.begin() + n)});

    const fs::path copy = RecordPath("Config.dat.damaged");
    for (const Case& c : cases) {
        // A copy left by the case before would satisfy the check that this case made one.
        fs::remove(copy);
        PutRecord("Config.dat", c.Data);
        Restart();
        // This first access does the loading, so the report, if there is one, exists only after
        // it.
        EXPECT_TRUE(ConfigData::GetSingleton().GetEntries().empty()) << c.Name;
        const auto lines = Log.Take();
        ASSERT_EQ(lines.size(), c.Reported ? 1u : 0u) << c.Name;
        if (c.Reported) {
            EXPECT_NE(lines[0].find("Config.dat"), std::string::npos) << c.Name << ": " << lines[0];
        }
        EXPECT_EQ(ReadFile(RecordPath("Config.dat")), c.Data) << c.Name << ": the file stays until a save";

        ConfigData::GetSingleton().Set("Level", int32_t{2});
        SerializeHelper::WaitForPendingSaves();
        EXPECT_EQ(fs::exists(copy), !c.Data.empty()) << c.Name << ": an empty file holds nothing to keep";
        if (!c.Data.empty()) {
            EXPECT_EQ(ReadFile(copy), c.Data) << c.Name << ": kept before the save";
        }
        // The file now holds just the new setting: nothing of the damaged one was merged in, and
        // reading it back reports nothing.
        EXPECT_EQ(ConfigOnDisk(), (std::vector<std::pair<std::string, ConfigValue>>{{"Level", int32_t{2}}})) << c.Name;
        EXPECT_TRUE(Log.Take().empty()) << c.Name;
    }
}

// The stored file name decides nothing: the values load, one line reports the name, and saves
// go to the record's own file.
TEST_F(RecordFiles, StoredFileNameIsIgnored) {
    // A path leading upwards, the name of another record, an absolute path and a blank name. From
    // persistent/Data/Local three steps up end in m_Root, which is where the check after the loop
    // looks for outside.dat.
    for (const std::string stored : {"../../../outside.dat", "Time.dat", "/tmp/elsewhere.dat", "   "}) {
        Engine::Serialization::ObjectGraph g = nrbf::BuildConfig({{"Level", int32_t{4}}}, "AppAssembly");
        const auto root = Engine::Serialization::ValueView::Root(g).AsClass();
        // Follows the root's member to the string node it refers to and replaces the text there,
        // so the rest of the file stays a valid ConfigData.
        g.Get(*root.Get("DataBase+DataFileName").GetValue().GetRef()).Text = stored;
        PutRecord("Config.dat", Engine::Serialization::NrbfWriter::Write(g));
        Restart();

        EXPECT_EQ(ConfigData::GetSingleton().Get("Level"), ConfigValue(int32_t{4})) << stored;
        EXPECT_EQ(ConfigData::GetSingleton().GetDataFileName(), "Config.dat");
        EXPECT_EQ(Log.Take().size(), 1u) << stored;
        ConfigData::GetSingleton().Set("Level", int32_t{5});
        Restart();
        EXPECT_EQ(ConfigData::GetSingleton().Get("Level"), ConfigValue(int32_t{5})) << stored;
        EXPECT_TRUE(Log.Take().empty()) << "our own save stores our own name";
    }
    // None of the stored names may have become a file, neither during loading nor through the
    // saves in the loop.
    EXPECT_FALSE(std::filesystem::exists(m_Root / "outside.dat"));
    EXPECT_FALSE(std::filesystem::exists(RecordPath("Time.dat")));
    EXPECT_FALSE(std::filesystem::exists("/tmp/elsewhere.dat"));
}

// A loaded file without the map would otherwise make every later Set a no-op for good.
TEST_F(RecordFiles, NullMapLoadsAsEmptyAndAcceptsSettings) {
    // Byte 10 writes a null in place of the map. Unlike a damaged file, this one loads without a
    // report.
    PutRecord("Config.dat", ConfigWithMember([](nrbf::Bytes& b) { b.U8(10); }));
    EXPECT_TRUE(ConfigData::GetSingleton().GetEntries().empty());
    EXPECT_TRUE(Log.Take().empty());
    ConfigData::GetSingleton().Set("Level", int32_t{1});
    EXPECT_EQ(ConfigOnDisk().size(), 1u);
}

TEST_F(RecordFiles, FirstStartCreatesTheDirectoriesAndWritesOnFirstSet) {
    EXPECT_EQ(DirectoryHub::GetAppLocalDir(), LocalDir().string());
    EXPECT_TRUE(std::filesystem::is_directory(LocalDir()));
    EXPECT_TRUE(std::filesystem::is_directory(m_Root / "persistent" / "Data" / "Roaming"));
    EXPECT_EQ(DirectoryHub::GetAssetsDataDir(), (m_Root / "assets").string());

    // Loads the record, as there is no file yet; the result is an empty optional and not a default
    // value.
    EXPECT_FALSE(ConfigData::GetSingleton().Get("Level"));
    SerializeHelper::WaitForPendingSaves();
    EXPECT_FALSE(std::filesystem::exists(RecordPath("Config.dat"))) << "a fresh record is not written until saved";
    ConfigData::GetSingleton().Set("Level", int32_t{1});
    ConfigData::GetSingleton().Set("Vunel.BaseLib.Framework.Config.IsMute", false);
    EXPECT_EQ(ConfigOnDisk(), (std::vector<std::pair<std::string, ConfigValue>>{
                                  {"Level", int32_t{1}}, {"Vunel.BaseLib.Framework.Config.IsMute", false}}));
}

TEST_F(RecordFiles, DirectoriesComeFromThePlatformPaths) {
    Engine::Paths::SetPersistentDataPath((m_Root / "platform").string());
    // Empty arguments drop the paths set by the fixture, so the directories follow Engine::Paths
    // from here on. The call comes after SetPersistentDataPath so that the new value is in place
    // by then.
    DirectoryHub::SetPlatformPaths({}, {});
    EXPECT_EQ(DirectoryHub::GetAppLocalDir(), (m_Root / "platform" / "Data" / "Local").string());
    EXPECT_EQ(DirectoryHub::GetAppRoamingDir(), (m_Root / "platform" / "Data" / "Roaming").string());
    EXPECT_EQ(DataBase::FullPath("Config.dat"), (m_Root / "platform" / "Data" / "Local" / "Config.dat").string());
}

TEST_F(RecordFiles, WithoutAPersistentPathNothingLoadsOrSaves) {
    // A path of blanks counts as no path. Settings still work in memory, while the save leaves no
    // file, no directory and no error line.
    DirectoryHub::SetPlatformPaths("   ", {});
    EXPECT_EQ(DirectoryHub::GetAppLocalDir(), "");
    ConfigData::GetSingleton().Set("Level", int32_t{1});
    SerializeHelper::WaitForPendingSaves();
    EXPECT_EQ(ConfigData::GetSingleton().Get("Level"), ConfigValue(int32_t{1}));
    EXPECT_FALSE(std::filesystem::exists(m_Root / "persistent"));
    EXPECT_TRUE(Log.Take().empty());
}

TEST_F(RecordFiles, InvalidKeysAndNullValuesWriteNothing) {
    ConfigData& config = ConfigData::GetSingleton();
    // A null value and keys that are empty or blank are ignored before anything is stored, so no
    // save is queued either. SetConfig on ConfigInfo ends the same way.
    config.Set("Level", std::nullopt);
    config.Set("   ", int32_t{1});
    config.Set("", true);
    ConfigInfo::GetSingleton().SetConfig("\t", "x");
    SerializeHelper::WaitForPendingSaves();
    EXPECT_TRUE(config.GetEntries().empty());
    EXPECT_FALSE(std::filesystem::exists(RecordPath("Config.dat")));
}

TEST_F(RecordFiles, RemoveDoesNotSave) {
    ConfigData& config = ConfigData::GetSingleton();
    config.Set("Level", int32_t{3});
    config.Set("UnpackByRewardCount", int32_t{1});
    // Changes the record in memory only. The last Set had saved both entries, so after a restart
    // "Level" is back with its 3; a caller that needs the removal to last has to save afterwards.
    config.Remove("Level");
    EXPECT_FALSE(config.Contains("Level"));
    // The removal never reached the file.
    EXPECT_EQ(ConfigOnDisk(), (std::vector<std::pair<std::string, ConfigValue>>{
                                  {"Level", int32_t{3}}, {"UnpackByRewardCount", int32_t{1}}}));
}

// Saves made while the file lock is held (a write in progress) coalesce into one write of the
// latest snapshot; a change made after the last save does not reach the file.
TEST_F(RecordFiles, SavesCoalesceToTheLatestSnapshot) {
    ConfigData& config = ConfigData::GetSingleton();
    {
        // Holding the file lock keeps the worker from writing, so the 50 saves collapse into one
        // pending entry. The block must end before ConfigOnDisk, which waits for that very save
        // and would otherwise never return.
        std::lock_guard busy(SerializeHelper::GetLock());
        for (int32_t level = 1; level <= 50; ++level) config.Set("Level", level);
        EXPECT_EQ(SerializeHelper::GetPendingSaveCount(), 1u);
        // The pending save holds the snapshot taken by the last Set, so the file gets 50 although
        // the live record no longer has the key.
        config.Remove("Level");
    }
    EXPECT_EQ(ConfigOnDisk(), (std::vector<std::pair<std::string, ConfigValue>>{{"Level", int32_t{50}}}));

    // Without the lock held: many saves, each written or superseded, the last one wins.
    for (int32_t level = 1; level <= 200; ++level) ConfigData::GetSingleton().Set("Level", level);
    EXPECT_EQ(ConfigOnDisk(), (std::vector<std::pair<std::string, ConfigValue>>{{"Level", int32_t{200}}}));
}

TEST_F(RecordFiles, AFailedWriteKeepsThePreviousFile) {
    ConfigData::GetSingleton().Set("Level", int32_t{1});
    SerializeHelper::WaitForPendingSaves();
    const Bytes before = ReadFile(RecordPath("Config.dat"));
    std::filesystem::create_directories(RecordPath("Config.dat.tmp"));  // the temporary file cannot be made

    ConfigData::GetSingleton().Set("Level", int32_t{2});
    SerializeHelper::WaitForPendingSaves();
    // The new content goes to the temporary name first, so when that step fails the record's own
    // file has not been touched.
    EXPECT_EQ(ReadFile(RecordPath("Config.dat")), before);
    EXPECT_EQ(Log.Take().size(), 1u);

    // With the obstacle gone the next save works again: the failure leaves no state behind that
    // blocks the record.
    std::filesystem::remove(RecordPath("Config.dat.tmp"));
    ConfigData::GetSingleton().Set("Level", int32_t{3});
    EXPECT_EQ(ConfigOnDisk(), (std::vector<std::pair<std::string, ConfigValue>>{{"Level", int32_t{3}}}));
}

TEST_F(RecordFiles, WritesNeedAFilePathAndADirectory) {
    const fs::path blocked = m_Root / "blocked";
    WriteFile(blocked, {1});  // a file where the directory should be
    // The first path has no extension and is refused as not being a file path; the second needs a
    // directory where a plain file already stands. Both return false and leave one error line.
    const std::vector<std::string> paths = {(m_Root / "noextension").string(), (blocked / "Config.dat").string()};
    for (const std::string& path : paths) {
        EXPECT_FALSE(SerializeHelper::SerializeData(&ConfigData::GetSingleton(), path)) << path;
        EXPECT_EQ(Log.Take().size(), 1u) << path;
    }
    EXPECT_FALSE(SerializeHelper::SerializeData(nullptr, RecordPath("Config.dat").string()));
    // Missing parent directories are created on the way, here two levels of them.
    EXPECT_TRUE(SerializeHelper::SerializeData(&ConfigData::GetSingleton(), (m_Root / "new" / "dir" / "Config.dat").string()));
}

// Writes down each notification with the level seen at that moment, which shows that the new value
// is already readable when observers are called. "-" stands for a missing level; a level that is
// not an int32_t would throw in std::get.
struct Recorder : Vunel::BaseLib::Common::IObserver<ConfigInfo> {
    std::vector<std::string> Calls;
    void OnNext(ConfigInfo* info) override {
        const auto level = info->GetConfig("Level");
        Calls.push_back("next " + (level ? std::to_string(std::get<int32_t>(*level)) : std::string("-")));
    }
    void OnError(std::exception_ptr) override {}
    void OnCompleted() override { Calls.push_back("completed"); }
};

TEST_F(RecordFiles, SetConfigSavesAndPublishesEveryTime) {
    ConfigInfo& info = ConfigInfo::GetSingleton();
    Recorder first, second;
    info.Subscribe(&first);
    info.Subscribe(&second);
    // Drops whatever subscribing itself delivered, so the lists hold only what the calls below
    // cause.
    first.Calls.clear();
    second.Calls.clear();

    info.SetConfig("Level", int32_t{1});
    SerializeHelper::WaitForPendingSaves();
    // Once the first save is finished and its file removed, the file can only come back through
    // the second SetConfig, whose value is unchanged. Without the wait, a late first write could
    // be mistaken for it.
    std::filesystem::remove(RecordPath("Config.dat"));
    info.SetConfig("Level", int32_t{1});  // unchanged: still saved and published
    info.SetConfig("Level", std::nullopt);
    info.Remove("Level");                  // neither saved nor published
    EXPECT_EQ(first.Calls, (std::vector<std::string>{"next 1", "completed", "next 1", "completed"}));
    EXPECT_EQ(second.Calls, first.Calls);
    // Both observers are local to the test, so they are detached before they go out of scope and
    // before the restart.
    info.Unsubscribe();
    EXPECT_EQ(ConfigOnDisk(), (std::vector<std::pair<std::string, ConfigValue>>{{"Level", int32_t{1}}}));
}

TEST_F(RecordFiles, RecordsAreReadOncePerProcess) {
    ConfigData::GetSingleton().Set("Level", int32_t{1});
    SerializeHelper::WaitForPendingSaves();
    // The reference file holds level 3, so still reading 1 proves that the file was not read
    // again. The wait above keeps the queued save from overwriting it.
    PutRecord("Config.dat", nrbf::ReadFixture("Config.dat"));
    EXPECT_EQ(ConfigData::GetSingleton().Get("Level"), ConfigValue(int32_t{1}));
}

TEST_F(RecordFiles, InMemoryBuffersDecode) {
    // The buffer returned by ReadFixture is a temporary that lives until the end of this
    // statement, long enough for the span passed to the call.
    EXPECT_TRUE(SerializeHelper::DeserializeData(std::span<const uint8_t>(nrbf::ReadFixture("Config.dat"))));
    EXPECT_FALSE(SerializeHelper::DeserializeData(std::span<const uint8_t>()));
    const Bytes garbage(10, 0xFF);
    EXPECT_FALSE(SerializeHelper::DeserializeData(std::span<const uint8_t>(garbage)));
    // The one line belongs to the garbage; an empty buffer fails too, but without a report.
    EXPECT_EQ(Log.Take().size(), 1u);
}

}  // namespace
