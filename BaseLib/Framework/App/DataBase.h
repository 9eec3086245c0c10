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

// Base of every record: a plain object saved whole as one MS-NRBF object graph in
// DirectoryHub::GetAppLocalDir(), loaded once at the first use of its singleton. The graph's root
// is a class "Vunel.BaseLib.Framework.<Record>" of library "AppAssembly" whose members are the
// record's own fields in declaration order, then "DataBase+DataFileName".
//
// Loading maps only the record's known shape onto it; a file that is damaged, foreign or of an
// unexpected shape gives a fresh record and one line in the error log, and the file itself is
// left untouched until the record's first save replaces it. The file name stored in a file is
// never trusted: a record always saves to its class's own file name.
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

    // sr_DataDirectory: DirectoryHub::GetAppLocalDir().
    static const std::string& GetDataDirectory();
    // The data directory joined with fileName when both are valid texts, else empty.
    static std::string FullPath(std::string_view fileName);

    // The local wall-clock time as a record stores it (kind Local), from Engine::WallClock.
    static Engine::Serialization::DateTime Now();

    static constexpr std::string_view c_Namespace = "Vunel.BaseLib.Framework.";
    static constexpr std::string_view c_FileNameMember = "DataBase+DataFileName";

protected:
    explicit DataBase(std::string fileName) : m_DataFileName(std::move(fileName)) {}

    // The graph of the named file, or nothing: for a missing file silently, for an empty,
    // unreadable or malformed one with a line in the error log.
    static std::optional<Engine::Serialization::ObjectGraph> Load(std::string_view fileName);

    // Loads the named file and hands its root to map when the root is the class
    // "Vunel.BaseLib.Framework.<className>"; map throws (NrbfError or any std::exception) when
    // the shape does not match. False (with one line in the error log, unless the file is
    // missing) when nothing was mapped; a file that exists but could not be mapped is first
    // copied to "<fileName>.damaged" (replacing an older copy), so the fresh record's first save
    // loses nothing. A stored file name other than fileName is logged and ignored.
    static bool LoadRoot(std::string_view fileName, std::string_view className,
                         const std::function<void(const Engine::Serialization::ClassView&)>& map);

    // Builds the root of a record graph: the class's own members, then the file name member.
    Engine::Serialization::NodeRef AddRoot(Engine::Serialization::ObjectGraph& graph,
                                           const std::shared_ptr<const Engine::Serialization::ClassInfo>& info,
                                           std::vector<Engine::Serialization::Value> members) const;
    // Class metadata of a record root: ownNames/ownTypes then "DataBase+DataFileName" (String).
    static std::shared_ptr<const Engine::Serialization::ClassInfo> RootInfo(
        std::string_view className, std::vector<std::string> ownNames,
        std::vector<Engine::Serialization::MemberType> ownTypes);

    static constexpr std::string_view c_DamagedSuffix = ".damaged";

private:
    static void KeepDamagedCopy(std::string_view fileName);

    std::string m_DataFileName;
};

}  // namespace Vunel::BaseLib::Framework
