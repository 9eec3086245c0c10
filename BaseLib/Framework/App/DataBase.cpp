/*
 * Carries records between memory and their files. Save hands the record and its full path to
 * SerializeHelper, while LoadRoot reads the bytes, parses them, checks the root's class and lets
 * the derived record map its own members. What the load learned about the file travels in a
 * RecordFileGuard, which the record holds for its later saves. RootInfo and AddRoot serve the
 * writing side and both put the file name last, under the member name that LoadRoot reads back.
 */
#include "BaseLib/Framework/App/DataBase.h"

#include <exception>

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/RecordFileGuard.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/WallClock.h"
#include "Engine/Serialization/DotNetCollections.h"
#include "Engine/Serialization/NrbfError.h"
#include "Engine/Serialization/NrbfReader.h"

namespace Vunel::BaseLib::Framework {

using namespace Engine::Serialization;
namespace StringEx = Common::StringEx;

void DataBase::Save() const {
    const std::string path = FullPath(m_DataFileName);
    if (path.empty()) return;
    SerializeHelper::RunSerializeData(this, path);
}

const std::string& DataBase::GetDataDirectory() { return DirectoryHub::GetAppLocalDir(); }

std::string DataBase::FullPath(std::string_view fileName) {
    const std::string& dir = GetDataDirectory();
    if (!StringEx::IsValid(dir) || !StringEx::IsValid(fileName)) return {};
    std::string path = dir;
    // Adds the separator only when it is lacking: "/d/Local" and "/d/Local/" both give
    // "/d/Local/Config.dat".
    if (path.back() != '/') path += '/';
    path += fileName;
    return path;
}

DateTime DataBase::Now() {
    const Engine::LocalDateTime t = Engine::WallClock::Current().LocalNow();
    DateTime now = DateTime::FromCivil(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, DateTimeKind::Local);
    // FromCivil is given whole seconds, so the milliseconds are added as ticks: 10,000 each, which
    // makes 250 ms 2,500,000 ticks. The int64_t operand keeps the product in 64 bits.
    now.Ticks += int64_t{t.Millisecond} * (TimeSpan::TicksPerSecond / 1000);
    return now;
}

std::optional<ObjectGraph> DataBase::Load(std::string_view fileName) {
    const std::string path = FullPath(fileName);
    if (path.empty()) return std::nullopt;
    return SerializeHelper::DeserializeData(path);
}

bool DataBase::LoadRoot(std::string_view fileName, std::string_view className, std::shared_ptr<RecordFileGuard>& guard,
                        const std::function<void(const ClassView&, LoadNotes&)>& map) {
    // Cleared first so that the early returns for no path, a missing file and an empty file all
    // leave it null, meaning there is nothing to protect.
    guard.reset();
    const std::string path = FullPath(fileName);
    if (path.empty()) return false;
    Engine::SafeFile::ReadResult read = SerializeHelper::ReadRecordFile(path);
    if (read.Status == Engine::SafeFile::ReadStatus::Missing) return false;
    if (read.Status == Engine::SafeFile::ReadStatus::Failed) {
        // A null guard here would look like a missing file, and the first save could then replace
        // data that was merely unreadable.
        guard = RecordFileGuard::Untouchable(read.Error);
        Common::LogWriter::Alert("Record file " + path + ": cannot be read (" + read.Error +
                                 "); it is left as it is, and this run's " + std::string(fileName) +
                                 " starts fresh and is not saved");
        return false;
    }
    if (read.Bytes.empty()) return false;  // nothing to lose: the first save writes a fresh record

    // The bytes move into the guard, so from here on they are read through GetBytes and no longer
    // from read. Holding them lets a copy be kept later, whatever the parse below makes of them.
    guard = RecordFileGuard::Loaded(std::move(read.Bytes));
    const std::string keptAs = "; the file is kept as " + path + std::string(c_DamagedSuffix) + " before it is replaced";
    // Used where the outcome deserves a plain log line; the catch block below requests the copy
    // itself because it raises an alert instead.
    auto keep = [&](const std::string& what) {
        guard->RequestKeep();
        Engine::Debug::Log("Record file " + path + ": " + what + keptAs);
    };
    std::string expected(c_Namespace);
    expected += className;
    try {
        // Declared before the views taken from it, so it outlives them.
        const ObjectGraph graph = NrbfReader::Read(guard->GetBytes());
        const ValueView rootValue = ValueView::Root(graph);
        // A well-formed graph of something else is a fresh start, not an error to report.
        const std::string rootName = rootValue.IsClass() ? rootValue.AsClass().Name() : std::string("value other than a class");
        // The comparison is exact and includes the namespace: className "ConfigData" requires
        // "Vunel.BaseLib.Framework.ConfigData".
        if (rootName != expected) {
            keep("it holds a " + rootName + ", not a " + expected + "; a fresh record is used");
            return false;
        }
        const ClassView root = rootValue.AsClass();
        // Read before mapping so a bad member type fails the whole load, not half of it.
        const std::optional<std::string> stored = root.Get(c_FileNameMember).AsStringOrNull();
        LoadNotes notes;
        // An exception from map ends in the catch below and returns false, possibly after map has
        // filled part of its target, so the caller must discard that target.
        map(root, notes);
        if (stored != std::string(fileName)) {
            Common::LogWriter::Write("Record file " + path + ": stored file name \"" + stored.value_or("(null)") +
                                     "\" ignored; the record saves to its own file");
            notes.NotClean("its stored file name is not its own");
        }
        // Checked after the file name test so that its note joins those from map in a single
        // request and log line. The load still counts as successful.
        if (!notes.Dropped.empty()) {
            std::string what;
            for (const std::string& d : notes.Dropped) what += (what.empty() ? "" : ", ") + d;
            keep("loaded without " + what);
        }
        return true;
    } catch (const std::exception& e) {
        guard->RequestKeep();
        Common::LogWriter::Alert("Record file " + path + ": unreadable (" + e.what() +
                                 "); a fresh record is used" + keptAs);
        return false;
    }
}

void DataBase::KeepLoadedFile(const std::string& why) const {
    // Without a guard no file was loaded, so there is nothing to keep. A false answer from
    // RequestKeep also skips the log line.
    if (!m_FileGuard || !m_FileGuard->RequestKeep()) return;
    const std::string path = FullPath(m_DataFileName);
    Engine::Debug::Log("Record file " + path + ": " + why + "; the file is kept as " + path +
                       std::string(c_DamagedSuffix) + " before it is replaced");
}

std::shared_ptr<const ClassInfo> DataBase::RootInfo(std::string_view className, std::vector<std::string> ownNames,
                                                    std::vector<MemberType> ownTypes) {
    std::string name(c_Namespace);
    name += className;
    // The name and its type are appended together because the two lists are matched by position.
    ownNames.emplace_back(c_FileNameMember);
    ownTypes.push_back(MemberType::Of(BinaryType::String));
    return std::make_shared<const ClassInfo>(
        ClassInfo{std::move(name), std::string(DotNetNames::AppAssembly), std::move(ownNames), std::move(ownTypes)});
}

NodeRef DataBase::AddRoot(ObjectGraph& graph, const std::shared_ptr<const ClassInfo>& info,
                          std::vector<Value> members) const {
    // Must stay last to line up with RootInfo; the caller's members must likewise follow the order
    // of its ownNames.
    members.emplace_back(graph.AddString(m_DataFileName));
    const NodeRef root = graph.AddClass(info, std::move(members));
    graph.SetRoot(root);
    return root;
}

}  // namespace Vunel::BaseLib::Framework
