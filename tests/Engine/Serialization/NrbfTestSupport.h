/*
 * Turns plain C++ values into the graphs, files and raw bytes that the serialization tests
 * compare. Each record builder fills a new ObjectGraph from the inside out, strings and dictionary
 * first and then the root that refers to them, and returns it by value with the root set. The
 * library name is a parameter so that the same values can be written under the full or the simple
 * assembly name. The fixture values near the end must equal what the data files hold, because the
 * tests compare whole files byte for byte. Functions and constants are inline since several test
 * sources include this header.
 */
#pragma once

// Test helpers: fixture files, a little-endian byte builder for hand-made streams, and builders
// for the record graphs in the form the app's record files use.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "Engine/Serialization/DotNetCollections.h"
#include "Engine/Serialization/ObjectGraph.h"
#include "Support/SourceTree.h"

namespace NrbfTest {

using namespace Engine::Serialization;

inline std::filesystem::path FixtureDir() {
    return TestSupport::SourceTree() / "tests" / "data" / "nrbf";
}

inline std::vector<uint8_t> ReadFixture(const std::string& name) {
    // Binary mode keeps the bytes as they are; text mode on Windows would change line endings.
    std::ifstream in(FixtureDir() / name, std::ios::binary);
    // Without this check a missing file would read as an empty vector and show up as a confusing
    // format error.
    if (!in) throw std::runtime_error("missing fixture " + name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each method appends to Data and returns the object, so a stream can be written as one chain.
// Nothing is checked: ids, counts and record order are up to the caller, which also allows unusual
// streams.
struct Bytes {
    std::vector<uint8_t> Data;
    Bytes& U8(uint8_t v) {
        Data.push_back(v);
        return *this;
    }
    Bytes& I32(int32_t v) {
        // Lowest byte first, so 300 becomes 2C 01 00 00. The cast to unsigned makes the shift well
        // defined for negative values, and -1 becomes four FF bytes.
        for (int i = 0; i < 4; ++i) Data.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    Bytes& I64(int64_t v) {
        for (int i = 0; i < 8; ++i) Data.push_back(static_cast<uint8_t>(static_cast<uint64_t>(v) >> (8 * i)));
        return *this;
    }
    // Writes the length in groups of 7 bits, lowest first, with the high bit set while more
    // follow: 300 becomes AC 02. The length counts bytes, not characters. The do loop makes an
    // empty string write a single zero byte.
    Bytes& Str(std::string_view s) {
        auto n = static_cast<uint32_t>(s.size());
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            U8(n ? (b | 0x80) : b);
        } while (n);
        Data.insert(Data.end(), s.begin(), s.end());
        return *this;
    }
    // A record type byte and four integers, 17 bytes in all. The root id must match the id of the
    // object meant as the root.
    Bytes& Header(int32_t rootId = 1) { return U8(0).I32(rootId).I32(-1).I32(1).I32(0); }
};

// Ends with a dot so that a class name can be appended directly.
inline const std::string Ns = "Vunel.BaseLib.Framework.";

// Names and types are parallel lists. Their sizes are not compared here, and the writer tests use
// that to build metadata that does not fit. The result is const, so many nodes can share it.
inline std::shared_ptr<const ClassInfo> Info(std::string name, std::string library, std::vector<std::string> names,
                                             std::vector<MemberType> types) {
    return std::make_shared<const ClassInfo>(ClassInfo{std::move(name), std::move(library), std::move(names), std::move(types)});
}

using ConfigEntry = std::variant<bool, int32_t, std::string>;

inline ObjectGraph BuildConfig(const std::vector<std::pair<std::string, ConfigEntry>>& entries,
                               const std::string& library) {
    ObjectGraph g;
    const DictionaryShape shape = DictionaryShape::StringToObject();
    std::vector<std::pair<Value, Value>> pairs;
    for (const auto& [key, entry] : entries) {
        // Text becomes a string node in the graph, while flags and numbers are held in the value
        // itself. The last branch assumes an int32_t, so a type added to ConfigEntry needs its own
        // branch or std::get throws.
        Value v;
        if (const auto* s = std::get_if<std::string>(&entry)) v = g.AddString(*s);
        else if (const auto* b = std::get_if<bool>(&entry)) v = Value::Of(*b);
        else v = Value::Of(std::get<int32_t>(entry));
        pairs.emplace_back(g.AddString(key), v);
    }
    const NodeRef dict = AddDictionary(g, shape, pairs);
    g.SetRoot(g.AddClass(Info(Ns + "ConfigData", library, {"m_Configs", "DataBase+DataFileName"},
                              {MemberType::System(shape.DictionaryName()), MemberType::Of(BinaryType::String)}),
                         {dict, g.AddString("Config.dat")}));
    return g;
}

// Filled by position, as in {3, 7, false, 12}. Key, Value and Best share a type, so reordering
// them would still compile but change the meaning of each such list.
struct ScoreEntry {
    int32_t Key, Value;
    bool IsNewBest;
    int32_t Best;
};

inline ObjectGraph BuildScore(const std::vector<ScoreEntry>& scores, const std::string& library) {
    ObjectGraph g;
    // Takes the full assembly name separately from the library parameter, so it stays the same
    // when a test passes the simple name.
    const DictionaryShape shape = DictionaryShape::EnumToClass(Ns + "ScoreKey", Ns + "Score", library,
                                                               DotNetNames::AppAssemblyFull);
    const auto scoreInfo = Info(Ns + "Score", library, {"m_Key", "m_Value", "IsNewBest", "Best"},
                                {MemberType::AppClass(Ns + "ScoreKey", library), MemberType::Of(PrimitiveType::Int32),
                                 MemberType::Of(PrimitiveType::Boolean), MemberType::Of(PrimitiveType::Int32)});
    std::vector<std::pair<Value, Value>> pairs;
    for (const ScoreEntry& s : scores) {
        // One node is used both as the dictionary key and as the score's m_Key.
        const NodeRef key = AddBoxedEnum(g, Ns + "ScoreKey", library, s.Key);
        const NodeRef score = g.AddClass(scoreInfo, {key, Value::Of(s.Value), Value::Of(s.IsNewBest), Value::Of(s.Best)});
        pairs.emplace_back(key, score);
    }
    const NodeRef dict = AddDictionary(g, shape, pairs);
    g.SetRoot(g.AddClass(Info(Ns + "ScoreData", library, {"Scores", "DataBase+DataFileName"},
                              {MemberType::System(shape.DictionaryName()), MemberType::Of(BinaryType::String)}),
                         {dict, g.AddString("Score.dat")}));
    return g;
}

struct TimeRecord {
    DateTime Installation, FirstStartupToday, StartupDate, Startup;
    TimeSpan GameDuration, TodayDuration, TotalDuration;
    DateTime AppContinue, AppPause;
};

inline ObjectGraph BuildTime(const TimeRecord& t, const std::string& library) {
    ObjectGraph g;
    const auto dt = MemberType::Of(PrimitiveType::DateTime);
    const auto ts = MemberType::Of(PrimitiveType::TimeSpan);
    // Names, types and values are three lists of ten matched by position. Many neighbours share a
    // type, so a swap would get past the writer's type check and surface in the comparison with
    // Time.dat.
    g.SetRoot(g.AddClass(
        Info(Ns + "TimeData", library,
             {"m_Installation", "FirstStartupToday", "StartupDate", "m_Startup", "m_GameDuration", "TodayDuration",
              "TotalDuration", "AppContinue", "m_AppPause", "DataBase+DataFileName"},
             {dt, dt, dt, dt, ts, ts, ts, dt, dt, MemberType::Of(BinaryType::String)}),
        {Value::Of(t.Installation), Value::Of(t.FirstStartupToday), Value::Of(t.StartupDate), Value::Of(t.Startup),
         Value::Of(t.GameDuration), Value::Of(t.TodayDuration), Value::Of(t.TotalDuration), Value::Of(t.AppContinue),
         Value::Of(t.AppPause), g.AddString("Time.dat")}));
    return g;
}

inline ObjectGraph BuildReward(const std::vector<std::pair<std::string, DateTime>>& rewards, const std::string& library) {
    ObjectGraph g;
    const DictionaryShape shape = DictionaryShape::StringToDateTime();
    std::vector<std::pair<Value, Value>> pairs;
    // The date is held directly in the value, so the key is the one part of a pair that needs a
    // node of its own.
    for (const auto& [id, when] : rewards) pairs.emplace_back(g.AddString(id), Value::Of(when));
    const NodeRef dict = AddDictionary(g, shape, pairs);
    g.SetRoot(g.AddClass(Info(Ns + "GameRewardData", library, {"m_Rewarded", "DataBase+DataFileName"},
                              {MemberType::System(shape.DictionaryName()), MemberType::Of(BinaryType::String)}),
                         {dict, g.AddString("GameReward.dat")}));
    return g;
}

// The values the fixture generator writes.
inline const std::vector<std::pair<std::string, ConfigEntry>> FixtureConfig = {
    {"Level", int32_t{3}},
    {"Vunel.BaseLib.Framework.Config.IsMute", false},
    {"IsGDPRGDPRApplicable", true},
    {"GDPRConsent", true},
    {"GDPRIsBelowConsentAge", false},
    {"UnpackByUpgradeCount", int32_t{2}},
    {"UnpackByRewardCount", int32_t{0}},
    {"cn.Vunel.PromotingApp.ClickBundleId", std::string("com.example.puzzle")},
};

inline DateTime Local(int y, int mo, int d, int h, int mi, int s) {
    return DateTime::FromCivil(y, mo, d, h, mi, s, DateTimeKind::Local);
}

// The durations are 1200, 2710 and 93784 seconds. AppPause stays a default DateTime, which gives
// the tests one date of Unspecified kind.
inline TimeRecord FixtureTime() {
    return TimeRecord{Local(2024, 3, 9, 9, 0, 0),   Local(2024, 3, 10, 8, 15, 30), Local(2024, 3, 10, 0, 0, 0),
                      Local(2024, 3, 10, 14, 5, 0), TimeSpan::FromSeconds(20 * 60), TimeSpan::FromSeconds(45 * 60 + 10),
                      TimeSpan::FromSeconds(((24 + 2) * 60 + 3) * 60 + 4), Local(2024, 3, 10, 14, 5, 1), DateTime{}};
}

}  // namespace NrbfTest
