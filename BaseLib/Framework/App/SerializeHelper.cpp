#include "BaseLib/Framework/App/SerializeHelper.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <unordered_map>
#include <vector>

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/App/DataBase.h"
#include "Engine/Core/ThreadPool.h"
#include "Engine/Core/Time.h"
#include "Engine/Serialization/NrbfReader.h"
#include "Engine/Serialization/NrbfWriter.h"

namespace Vunel::BaseLib::Framework {

using namespace Engine::Serialization;
namespace StringEx = Common::StringEx;

namespace {

// Latest snapshot per file that no worker has taken yet, and the count of scheduled writes.
// Leaked on purpose: pool jobs may still run while static destructors do at exit.
struct SaveQueue {
    std::mutex Lock;
    std::condition_variable Idle;
    std::unordered_map<std::string, std::optional<ObjectGraph>> Waiting;
    std::size_t Outstanding = 0;
};

SaveQueue& Queue() {
    static SaveQueue* s_Queue = new SaveQueue();
    return *s_Queue;
}

void Report(const std::string& path, const std::string& problem) {
    Common::LogWriter::Write("Record file " + path + ": " + problem);
}

std::string Errno(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

bool WriteAll(int fd, const std::vector<uint8_t>& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Temporary file beside the target, flushed, then renamed over it; the caller holds the lock.
bool ReplaceFile(const std::vector<uint8_t>& bytes, const std::string& path) {
    if (!StringEx::IsPath(path, false)) {
        Report(path, "not a file path; nothing written");
        return false;
    }
    const std::string dir = StringEx::GetDirectoryName(path);
    if (!StringEx::IsDirectory(dir, true)) {
        Report(path, "cannot create its directory; nothing written");
        return false;
    }
    const std::string temp = path + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Report(path, Errno("cannot create the temporary file"));
        return false;
    }
    bool ok = WriteAll(fd, bytes);
    std::string problem = ok ? "" : Errno("write failed");
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        problem = Errno("flush failed");
    }
    if (::close(fd) != 0 && ok) {
        ok = false;
        problem = Errno("close failed");
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        problem = Errno("rename failed");
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Report(path, problem + "; the previous file is kept");
        return false;
    }
    // The rename itself reaches the disk only with its directory.
    const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return true;
}

bool EncodeAndReplace(const ObjectGraph& graph, const std::string& path) {
    std::vector<uint8_t> bytes;
    try {
        bytes = NrbfWriter::Write(graph);
    } catch (const std::exception& e) {
        Report(path, std::string("cannot encode the record: ") + e.what());
        return false;
    }
    return ReplaceFile(bytes, path);
}

void WriteWaiting(const std::string& path) {
    try {
        std::lock_guard fileLock(SerializeHelper::GetLock());
        // Taken under the file lock: a write scheduled later can only take a later snapshot.
        std::optional<ObjectGraph> snapshot;
        {
            std::lock_guard guard(Queue().Lock);
            std::optional<ObjectGraph>& slot = Queue().Waiting[path];
            snapshot = std::move(slot);
            slot.reset();
        }
        if (snapshot) EncodeAndReplace(*snapshot, path);
    } catch (const std::exception& e) {
        Report(path, std::string("save failed: ") + e.what());
    }
    SaveQueue& q = Queue();
    std::lock_guard guard(q.Lock);
    --q.Outstanding;
    if (q.Outstanding == 0) q.Idle.notify_all();
}

std::optional<ObjectGraph> Parse(std::span<const uint8_t> bytes, const std::string& source) {
    try {
        return NrbfReader::Read(bytes);
    } catch (const std::exception& e) {
        Report(source, std::string("unreadable: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace

std::mutex& SerializeHelper::GetLock() {
    static std::mutex* s_Lock = new std::mutex();
    return *s_Lock;
}

void SerializeHelper::RunSerializeData(const DataBase* record, const std::string& fullPath) {
    if (!record || fullPath.empty()) return;
    ObjectGraph snapshot = record->ToGraph();
    SaveQueue& q = Queue();
    bool schedule = false;
    {
        std::lock_guard guard(q.Lock);
        std::optional<ObjectGraph>& slot = q.Waiting[fullPath];
        schedule = !slot.has_value();
        slot = std::move(snapshot);
        if (schedule) ++q.Outstanding;
    }
    if (schedule) Engine::ThreadPool::Run([fullPath] { WriteWaiting(fullPath); });
}

bool SerializeHelper::SerializeData(const DataBase* record, const std::string& fullPath) {
    if (!record) return false;
    return SerializeGraph(record->ToGraph(), fullPath);
}

bool SerializeHelper::SerializeGraph(const ObjectGraph& graph, const std::string& fullPath) {
    std::lock_guard fileLock(GetLock());
    return EncodeAndReplace(graph, fullPath);
}

std::optional<ObjectGraph> SerializeHelper::DeserializeData(const std::string& fullPath) {
    const size_t limit = ReaderLimits{}.MaxBytes;
    std::vector<uint8_t> bytes;
    {
        std::lock_guard fileLock(GetLock());
        const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            if (errno != ENOENT) Report(fullPath, Errno("cannot open"));
            return std::nullopt;
        }
        struct stat info {};
        std::string problem;
        if (::fstat(fd, &info) != 0) problem = Errno("cannot inspect");
        else if (!S_ISREG(info.st_mode)) problem = "not a regular file";
        else if (info.st_size == 0) problem = "empty";
        else if (static_cast<uint64_t>(info.st_size) > limit) problem = "larger than " + std::to_string(limit) + " bytes";
        if (problem.empty()) {
            bytes.resize(static_cast<size_t>(info.st_size));
            size_t done = 0;
            while (done < bytes.size()) {
                const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                done += static_cast<size_t>(n);
            }
            if (done != bytes.size()) problem = "read stopped after " + std::to_string(done) + " of " + std::to_string(bytes.size()) + " bytes";
        }
        ::close(fd);
        if (!problem.empty()) {
            Report(fullPath, problem);
            return std::nullopt;
        }
    }
    return Parse(bytes, fullPath);
}

std::optional<ObjectGraph> SerializeHelper::DeserializeData(std::span<const uint8_t> buffer) {
    if (buffer.empty()) return std::nullopt;
    return Parse(buffer, "(in memory)");
}

void SerializeHelper::SerializeDataInterval(const DataBase* record, const std::string& fullPath,
                                            float standardInterval, float& lastSerializeTime) {
    if (!record || fullPath.empty() || !(standardInterval >= 0) || !(lastSerializeTime >= 0)) return;
    if (CanSerialize(standardInterval, lastSerializeTime)) RunSerializeData(record, fullPath);
}

bool SerializeHelper::CanSerialize(float standardInterval, float& lastTime) {
    if (!(standardInterval >= 0) || !(lastTime >= 0)) return false;  // also NaN
    const float clock = Engine::Time::GetTime();
    const float elapsed = clock - lastTime;
    if (elapsed >= 0 && elapsed <= standardInterval) return false;
    lastTime = clock;
    return true;
}

bool SerializeHelper::WaitForPendingSaves(std::chrono::milliseconds timeout) {
    SaveQueue& q = Queue();
    std::unique_lock guard(q.Lock);
    const auto idle = [&] { return q.Outstanding == 0; };
    if (timeout == std::chrono::milliseconds::max()) {
        q.Idle.wait(guard, idle);
        return true;
    }
    return q.Idle.wait_for(guard, timeout, idle);
}

std::size_t SerializeHelper::GetPendingSaveCount() {
    std::lock_guard guard(Queue().Lock);
    return Queue().Outstanding;
}

}  // namespace Vunel::BaseLib::Framework
