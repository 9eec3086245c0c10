/*
 * Writes record graphs to files, at once or on the thread pool, and reads them back.
 * RunSerializeData leaves a snapshot in the queue, and a pool job running WriteWaiting takes the
 * latest one, encodes it and replaces the file. One lock covers file reads and writes, another the
 * queue; where both are held, the file lock is taken first. Encoding and write failures are
 * counted and logged, and WaitForPendingSaves blocks until the scheduled jobs have finished.
 */
#include "BaseLib/Framework/App/SerializeHelper.h"

#include <sys/stat.h>

#include <condition_variable>
#include <exception>
#include <set>
#include <unordered_map>
#include <utility>
#include <vector>

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Common/StringEx.h"
#include "BaseLib/Framework/App/DataBase.h"
#include "BaseLib/Framework/App/RecordFileGuard.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"
#include "Engine/Core/ThreadPool.h"
#include "Engine/Core/Time.h"
#include "Engine/Serialization/NrbfReader.h"
#include "Engine/Serialization/NrbfWriter.h"

namespace Vunel::BaseLib::Framework {

using namespace Engine::Serialization;
namespace StringEx = Common::StringEx;

namespace {

// A snapshot waiting for its write, with the guard of the record it was taken from.
struct Waiting {
    // Empty once a worker has taken it, which tells RunSerializeData that the next save needs a
    // new job.
    std::optional<ObjectGraph> Snapshot;
    std::shared_ptr<RecordFileGuard> Guard;
};

// Latest snapshot per file that no worker has taken yet, the count of scheduled writes, and the
// save failures already said (so a failing save repeated at every Set is said once).
// Leaked on purpose: pool jobs may still run while static destructors do at exit.
struct SaveQueue {
    std::mutex Lock;
    std::condition_variable Idle;
    std::unordered_map<std::string, Waiting> Pending;
    // Goes down only when a job ends, so it also covers a write in progress whose snapshot has
    // already left Pending.
    std::size_t Outstanding = 0;
    // Counts failed and refused saves. A later success does not lower it; the state reset does.
    std::size_t Unsaved = 0;
    std::set<std::pair<std::string, std::string>> Said;  // (path, problem)
};

SaveQueue& Queue() {
    static SaveQueue* s_Queue = new SaveQueue();
    return *s_Queue;
}

void Report(const std::string& path, const std::string& problem) {
    Common::LogWriter::Write("Record file " + path + ": " + problem);
}

// Takes the queue lock itself, so the caller must not hold it. The same failure three times in a
// row counts 3 but alerts once, and the alert is written after the lock is released.
void SaveFailed(const std::string& path, const std::string& problem) {
    bool first = false;
    {
        std::lock_guard guard(Queue().Lock);
        ++Queue().Unsaved;
        first = Queue().Said.emplace(path, problem).second;
    }
    if (first) Common::LogWriter::Alert("Record file " + path + ": not saved: " + problem);
}

void SaveSucceeded(const std::string& path) {
    std::lock_guard guard(Queue().Lock);
    // Once a save succeeds, an earlier problem is news again and will be alerted if it returns.
    std::erase_if(Queue().Said, [&](const auto& said) { return said.first == path; });
}

std::span<const uint8_t> AsSpan(const std::vector<uint8_t>& bytes) { return {bytes.data(), bytes.size()}; }

// Keeps what the guard asks to keep, then replaces the file; the caller holds the lock.
bool ReplaceFile(const std::vector<uint8_t>& bytes, const std::string& path, RecordFileGuard* guard) {
    if (!StringEx::IsPath(path, false)) {
        SaveFailed(path, "not a file path");
        return false;
    }
    const std::string dir = StringEx::GetDirectoryName(path);
    if (!StringEx::IsDirectory(dir, true)) {
        SaveFailed(path, "its directory " + dir + " cannot be created");
        return false;
    }
    if (guard && !guard->IsReplaceable()) {
        // Said when it was loaded.
        std::lock_guard q(Queue().Lock);
        ++Queue().Unsaved;
        return false;
    }
    // The old bytes are copied aside before the file is replaced. If the copy fails, the file
    // stays untouched, as it may be the only place that holds them.
    if (const auto keep = guard ? guard->BytesToKeep() : nullptr) {
        const std::string copy = path + std::string(DataBase::c_DamagedSuffix);
        const std::string error = Engine::SafeFile::Replace(copy, AsSpan(*keep), {0600, ".tmp", true});
        if (!error.empty()) {
            SaveFailed(path, "the bytes it held could not be kept as " + copy + " first (" + error +
                                 "); the file is left as it is");
            return false;
        }
        guard->MarkKept();
        Engine::Debug::Log("Record file " + path + ": the bytes it held before are kept as " + copy);
    }
    struct stat info {};
    // Looked up before the replacement and used only to word the failure message. lstat does not
    // follow a symbolic link, so a dangling link counts as existing.
    const bool existed = ::lstat(path.c_str(), &info) == 0;
    const std::string error = Engine::SafeFile::Replace(path, AsSpan(bytes));
    if (!error.empty()) {
        SaveFailed(path, error + (existed ? "; the previous file is kept" : "; no file was written"));
        return false;
    }
    SaveSucceeded(path);
    return true;
}

bool EncodeAndReplace(const ObjectGraph& graph, const std::string& path, RecordFileGuard* guard) {
    std::vector<uint8_t> bytes;
    try {
        // The whole record is encoded in memory first, so one that cannot be encoded leaves the
        // file as it was.
        bytes = NrbfWriter::Write(graph);
    } catch (const std::exception& e) {
        SaveFailed(path, std::string("the record cannot be encoded: ") + e.what());
        return false;
    }
    return ReplaceFile(bytes, path, guard);
}

void WriteWaiting(const std::string& path) {
    try {
        std::lock_guard fileLock(SerializeHelper::GetLock());
        // Taken under the file lock: a write scheduled later can only take a later snapshot.
        Waiting waiting;
        {
            std::lock_guard guard(Queue().Lock);
            Waiting& slot = Queue().Pending[path];
            waiting = std::move(slot);
            // A moved-from optional still holds a value, so the slot must be emptied explicitly.
            // Otherwise RunSerializeData would believe a snapshot was still waiting and schedule
            // no job for the next save.
            slot = Waiting{};
        }
        if (waiting.Snapshot) EncodeAndReplace(*waiting.Snapshot, path, waiting.Guard.get());
    } catch (const std::exception& e) {
        SaveFailed(path, e.what());
    }
    SaveQueue& q = Queue();
    std::lock_guard guard(q.Lock);
    // Reached after a caught failure too, and after the file lock is released. A job that skipped
    // this would leave WaitForPendingSaves waiting.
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

// Never destroyed, like the queue, because pool jobs may still lock it during exit.
std::mutex& SerializeHelper::GetLock() {
    static std::mutex* s_Lock = new std::mutex();
    return *s_Lock;
}

void SerializeHelper::RunSerializeData(const DataBase* record, const std::string& fullPath) {
    if (!record || fullPath.empty()) return;
    std::shared_ptr<RecordFileGuard> fileGuard = record->GetFileGuard();
    SaveQueue& q = Queue();
    // Refused before the cost of a snapshot, but still counted as unsaved.
    if (fileGuard && !fileGuard->IsReplaceable()) {
        std::lock_guard guard(q.Lock);
        ++q.Unsaved;
        return;
    }
    // Taken on the caller's thread, so the worker never reads the live record while it changes.
    ObjectGraph snapshot = record->ToGraph();
    bool schedule = false;
    {
        std::lock_guard guard(q.Lock);
        Waiting& slot = q.Pending[fullPath];
        // Three saves of one file before a worker runs schedule one job: the first sets this, the
        // other two only replace the snapshot, and the third is written.
        schedule = !slot.Snapshot.has_value();
        slot.Snapshot = std::move(snapshot);
        slot.Guard = std::move(fileGuard);
        // Counted before the job reaches the pool, so the job cannot count down first and a waiter
        // cannot see 0 in between.
        if (schedule) ++q.Outstanding;
    }
    if (schedule) Engine::ThreadPool::Run([fullPath] { WriteWaiting(fullPath); });
}

bool SerializeHelper::SerializeData(const DataBase* record, const std::string& fullPath) {
    if (!record) return false;
    const ObjectGraph graph = record->ToGraph();
    std::lock_guard fileLock(GetLock());
    return EncodeAndReplace(graph, fullPath, record->GetFileGuard().get());
}

bool SerializeHelper::SerializeGraph(const ObjectGraph& graph, const std::string& fullPath) {
    std::lock_guard fileLock(GetLock());
    // Without a guard, the file is replaced with no replaceable test and no kept copy.
    return EncodeAndReplace(graph, fullPath, nullptr);
}

Engine::SafeFile::ReadResult SerializeHelper::ReadRecordFile(const std::string& fullPath) {
    std::lock_guard fileLock(GetLock());
    return Engine::SafeFile::ReadRegular(fullPath, ReaderLimits{}.MaxBytes);
}

std::optional<ObjectGraph> SerializeHelper::DeserializeData(const std::string& fullPath) {
    const Engine::SafeFile::ReadResult read = ReadRecordFile(fullPath);
    if (read.Status == Engine::SafeFile::ReadStatus::Failed) Report(fullPath, "cannot be read: " + read.Error);
    // An empty file, or a status other than Read and Failed, gives nothing without a message.
    if (read.Status != Engine::SafeFile::ReadStatus::Read || read.Bytes.empty()) return std::nullopt;
    return Parse(read.Bytes, fullPath);
}

std::optional<ObjectGraph> SerializeHelper::DeserializeData(std::span<const uint8_t> buffer) {
    if (buffer.empty()) return std::nullopt;
    return Parse(buffer, "(in memory)");
}

void SerializeHelper::SerializeDataInterval(const DataBase* record, const std::string& fullPath,
                                            float standardInterval, float& lastSerializeTime) {
    if (!record || fullPath.empty() || !(standardInterval >= 0) || !(lastSerializeTime >= 0)) return;
    // The time moves when a save is requested, not when it succeeds, so after a failed write the
    // next attempt waits out the interval.
    if (CanSerialize(standardInterval, lastSerializeTime)) RunSerializeData(record, fullPath);
}

bool SerializeHelper::CanSerialize(float standardInterval, float& lastTime) {
    if (!(standardInterval >= 0) || !(lastTime >= 0)) return false;  // also NaN
    const float clock = Engine::Time::GetTime();
    const float elapsed = clock - lastTime;
    // With an interval of 5 and a last time of 10, a clock of 15 is refused and 16 accepted. A
    // clock behind lastTime counts as due, so a restarted clock does not hold saves back.
    if (elapsed >= 0 && elapsed <= standardInterval) return false;
    lastTime = clock;
    return true;
}

bool SerializeHelper::WaitForPendingSaves(std::chrono::milliseconds timeout) {
    SaveQueue& q = Queue();
    std::unique_lock guard(q.Lock);
    const auto idle = [&] { return q.Outstanding == 0; };
    // The maximum gets a wait without a deadline, since adding it to the current time would
    // overflow.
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

std::size_t SerializeHelper::GetUnsavedCount() {
    std::lock_guard guard(Queue().Lock);
    return Queue().Unsaved;
}

namespace {
// Saves scheduled so far are written first: they belong to the files of what came before.
const Engine::StateReset c_Reset{Engine::ResetStage::Framework, [] {
    // Called before the lock below, because it locks the same mutex. Outstanding is not cleared
    // with the rest, as the jobs count it down themselves.
    SerializeHelper::WaitForPendingSaves();
    SaveQueue& q = Queue();
    std::lock_guard guard(q.Lock);
    q.Pending.clear();
    q.Unsaved = 0;
    q.Said.clear();
}};
}  // namespace

}  // namespace Vunel::BaseLib::Framework
