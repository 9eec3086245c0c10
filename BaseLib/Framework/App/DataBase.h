#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Engine/Serialization/DotNetTime.h"
#include "Engine/Serialization/GraphView.h"
#include "Engine/Serialization/ObjectGraph.h"

namespace Vunel::BaseLib::Framework {

class RecordFileGuard;

// Base of every record: a plain object saved whole as one MS-NRBF object graph in
// DirectoryHub::GetAppLocalDir(), loaded once at the first use of its singleton. The graph's root
// is a class "Vunel.BaseLib.Framework.<Record>" of library "AppAssembly" whose members are the
// record's own fields in declaration order, then "DataBase+DataFileName".
//
// Loading maps only the record's known shape onto it. What is lost never goes silently:
// - a missing or empty file gives a fresh record;
// - a file that exists but cannot be read (permission denied, a directory or a FIFO in its place,
//   oversized) gives a fresh record that is never saved over it in this run, said once on stderr
//   and in the error log;
// - a file whose bytes do not map (damaged, of an unexpected shape) gives a fresh record, said the
//   same way, and its bytes are kept as "<file>.damaged" before the first save replaces it;
// - a well-formed file of another record class gives a fresh record without an error report, its
//   bytes kept the same way; so are those of a load that dropped anything on the way (a value
//   counted as absent, an emptied map).
// The file name stored in a file is never trusted: a record always saves to its class's own file
// name.
//
// Records are touched on the frame loop only; Save snapshots the record there and writes on a
// worker (SerializeHelper).
class DataBase {
public:
    virtual ~DataBase() = default;

    virtual void Reset() {}

    // Starts saving this record to its file and returns at once; a change made after the call
    // does not reach this save. Nothing without a data directory.
    void Save() const;

    // The record as its file's graph: the snapshot a save writes.
    virtual Engine::Serialization::ObjectGraph ToGraph() const = 0;

    const std::string& GetDataFileName() const { return m_DataFileName; }

    // What the load decided about replacing the file (null: nothing was there). Saves carry it.
    const std::shared_ptr<RecordFileGuard>& GetFileGuard() const { return m_FileGuard; }

    // sr_DataDirectory: DirectoryHub::GetAppLocalDir().
    static const std::string& GetDataDirectory();
    // The data directory joined with fileName when both are valid texts, else empty.
    static std::string FullPath(std::string_view fileName);

    // The local wall-clock time as a record stores it (kind Local), from Engine::WallClock.
    static Engine::Serialization::DateTime Now();

    static constexpr std::string_view c_Namespace = "Vunel.BaseLib.Framework.";
    static constexpr std::string_view c_FileNameMember = "DataBase+DataFileName";
    // A kept copy of a file that did not load cleanly: "<file>.damaged".
    static constexpr std::string_view c_DamagedSuffix = ".damaged";

protected:
    explicit DataBase(std::string fileName) : m_DataFileName(std::move(fileName)) {}

    // The graph of the named file, or nothing: for a missing file silently, for an empty,
    // unreadable or malformed one with a line in the error log.
    static std::optional<Engine::Serialization::ObjectGraph> Load(std::string_view fileName);

    // What a mapping dropped on the way (a null map read as empty, a null value skipped): the
    // load counts as not clean, so the file's bytes are kept before they are replaced.
    struct LoadNotes {
        std::vector<std::string> Dropped;
        void NotClean(std::string what) { Dropped.push_back(std::move(what)); }
    };

    // Loads the named file and hands its root to map when the root is the class
    // "Vunel.BaseLib.Framework.<className>"; map throws (NrbfError or any std::exception) when
    // the shape does not match. False when nothing was mapped. Either way `guard` receives what
    // the load decided about the file (see the class comment), for the record that is used: the
    // caller hands it to SetFileGuard before that record's first save. A stored file name other
    // than fileName is logged and ignored.
    static bool LoadRoot(std::string_view fileName, std::string_view className, std::shared_ptr<RecordFileGuard>& guard,
                         const std::function<void(const Engine::Serialization::ClassView&, LoadNotes&)>& map);
    void SetFileGuard(std::shared_ptr<RecordFileGuard> guard) { m_FileGuard = std::move(guard); }

    // A value read from the file is unusable and counted as absent, so a fresh value will
    // replace it: the file's bytes as loaded are kept as "<file>.damaged" before the next save.
    void KeepLoadedFile(const std::string& why) const;

    // Builds the root of a record graph: the class's own members, then the file name member.
    Engine::Serialization::NodeRef AddRoot(Engine::Serialization::ObjectGraph& graph,
                                           const std::shared_ptr<const Engine::Serialization::ClassInfo>& info,
                                           std::vector<Engine::Serialization::Value> members) const;
    // Class metadata of a record root: ownNames/ownTypes then "DataBase+DataFileName" (String).
    static std::shared_ptr<const Engine::Serialization::ClassInfo> RootInfo(
        std::string_view className, std::vector<std::string> ownNames,
        std::vector<Engine::Serialization::MemberType> ownTypes);

private:
    std::string m_DataFileName;
    std::shared_ptr<RecordFileGuard> m_FileGuard;
};

}  // namespace Vunel::BaseLib::Framework
