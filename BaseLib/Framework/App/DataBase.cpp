#include "BaseLib/Framework/App/DataBase.h"

#include <exception>
#include <filesystem>
#include <mutex>

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/App/DirectoryHub.h"
#include "BaseLib/Framework/App/SerializeHelper.h"
#include "Engine/Core/WallClock.h"
#include "Engine/Serialization/DotNetCollections.h"
#include "Engine/Serialization/NrbfError.h"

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
    if (path.back() != '/') path += '/';
    path += fileName;
    return path;
}

DateTime DataBase::Now() {
    const Engine::LocalDateTime t = Engine::WallClock::Current().LocalNow();
    DateTime now = DateTime::FromCivil(t.Year, t.Month, t.Day, t.Hour, t.Minute, t.Second, DateTimeKind::Local);
    now.Ticks += int64_t{t.Millisecond} * (TimeSpan::TicksPerSecond / 1000);
    return now;
}

std::optional<ObjectGraph> DataBase::Load(std::string_view fileName) {
    const std::string path = FullPath(fileName);
    if (path.empty()) return std::nullopt;
    return SerializeHelper::DeserializeData(path);
}

bool DataBase::LoadRoot(std::string_view fileName, std::string_view className,
                        const std::function<void(const ClassView&)>& map) {
    const std::optional<ObjectGraph> graph = Load(fileName);
    if (!graph) {
        KeepDamagedCopy(fileName);
        return false;
    }
    std::string expected(c_Namespace);
    expected += className;
    try {
        const ValueView rootValue = ValueView::Root(*graph);
        if (!rootValue.IsClass()) throw NrbfError("the root is not a class");
        const ClassView root = rootValue.AsClass();
        if (root.Name() != expected) throw NrbfError("the root is a " + root.Name() + ", not a " + expected);
        // Read before mapping so a bad member type fails the whole load, not half of it.
        const std::optional<std::string> stored = root.Get(c_FileNameMember).AsStringOrNull();
        map(root);
        if (stored != std::string(fileName))
            Common::LogWriter::Write("Record file " + FullPath(fileName) + ": stored file name \"" +
                                     stored.value_or("(null)") + "\" ignored; the record saves to its own file");
        return true;
    } catch (const std::exception& e) {
        Common::LogWriter::Write("Record file " + FullPath(fileName) + ": unreadable: " + e.what());
        KeepDamagedCopy(fileName);
        return false;
    }
}

void DataBase::KeepDamagedCopy(std::string_view fileName) {
    const std::string path = FullPath(fileName);
    if (path.empty()) return;
    namespace fs = std::filesystem;
    std::lock_guard fileLock(SerializeHelper::GetLock());
    std::error_code ec;
    // Missing, empty and non-regular files hold nothing to keep (the load has said why).
    if (!fs::is_regular_file(path, ec) || fs::file_size(path, ec) == 0 || ec) return;
    const std::string copy = path + std::string(c_DamagedSuffix);
    fs::copy_file(path, copy, fs::copy_options::overwrite_existing, ec);
    if (ec) Common::LogWriter::Write("Record file " + path + ": cannot keep a copy as " + copy + ": " + ec.message());
}

std::shared_ptr<const ClassInfo> DataBase::RootInfo(std::string_view className, std::vector<std::string> ownNames,
                                                    std::vector<MemberType> ownTypes) {
    std::string name(c_Namespace);
    name += className;
    ownNames.emplace_back(c_FileNameMember);
    ownTypes.push_back(MemberType::Of(BinaryType::String));
    return std::make_shared<const ClassInfo>(
        ClassInfo{std::move(name), std::string(DotNetNames::AppAssembly), std::move(ownNames), std::move(ownTypes)});
}

NodeRef DataBase::AddRoot(ObjectGraph& graph, const std::shared_ptr<const ClassInfo>& info,
                          std::vector<Value> members) const {
    members.emplace_back(graph.AddString(m_DataFileName));
    const NodeRef root = graph.AddClass(info, std::move(members));
    graph.SetRoot(root);
    return root;
}

}  // namespace Vunel::BaseLib::Framework
