#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <span>
#include <string>

#include "Engine/Platform/SafeFile.h"
#include "Engine/Serialization/ObjectGraph.h"

namespace Vunel::BaseLib::Framework {

class DataBase;

// Reads and writes record files. Every file operation holds the one process-wide file lock for
// its whole duration, so a load on the frame loop waits while a save is being written.
//
// A save snapshots the record on the calling thread, then a thread-pool worker encodes it and
// writes it to "<target>.tmp" beside the target, flushes it to disk and renames it over the
// target: a reader (or the next run after a crash) sees the old file or the new one, never a
// partial one. Saves of one file coalesce: a snapshot waiting for its write is replaced by a
// newer one, and writes of one file happen in call order, so the file ends holding the latest
// snapshot. The app's quit path calls WaitForPendingSaves. Failures leave the previous file as it
// was and are said once, on stderr and in the error log, with the file and the reason (again
// only after a save of that file has succeeded in between).
//
// The temporary (and the ".damaged" copy a record's guard may ask for first) is created
// exclusively and never through a link (Engine::SafeFile); reads take only regular files and
// never wait on a FIFO.
class SerializeHelper {
public:
    // sr_Lock.
    static std::mutex& GetLock();

    // Snapshots record now and writes it on a worker; returns at once. Nothing for a null record
    // or an empty path; nothing but a count in GetUnsavedCount for a record whose file must not
    // be replaced (its load said why).
    static void RunSerializeData(const DataBase* record, const std::string& fullPath);

    // Writes record now, on the calling thread. Nothing for a null record, a path without an
    // extension or a directory that cannot be created. True when the file was replaced.
    static bool SerializeData(const DataBase* record, const std::string& fullPath);
    // The same for a graph already taken.
    static bool SerializeGraph(const Engine::Serialization::ObjectGraph& graph, const std::string& fullPath);

    // The graph in the file, or nothing: silently for a missing or empty file, with one line in
    // the error log for an oversized, unreadable or malformed one.
    static std::optional<Engine::Serialization::ObjectGraph> DeserializeData(const std::string& fullPath);
    // The bytes of a record file, read under the lock: a regular file within the reader's size
    // limit, without waiting on a FIFO. Nothing is reported here.
    static Engine::SafeFile::ReadResult ReadRecordFile(const std::string& fullPath);
    static std::optional<Engine::Serialization::ObjectGraph> DeserializeData(std::span<const uint8_t> buffer);

    // Throttled save on the engine's scaled clock (Engine::Time::GetTime()): saves when
    // CanSerialize allows it and both numbers are at least 0.
    static void SerializeDataInterval(const DataBase* record, const std::string& fullPath, float standardInterval,
                                      float& lastSerializeTime);
    // False when either number is negative or not a number, or when 0 <= clock - lastTime <=
    // standardInterval; otherwise lastTime becomes the clock (a clock that went back counts as
    // elapsed) and the answer is true.
    static bool CanSerialize(float standardInterval, float& lastTime);

    // Blocks until every save started so far is written (or failed). False on time-out.
    static bool WaitForPendingSaves(std::chrono::milliseconds timeout = std::chrono::milliseconds::max());
    // Saves scheduled and not finished.
    static std::size_t GetPendingSaveCount();
    // Saves of this process that failed or were refused: what the app's exit status tells.
    static std::size_t GetUnsavedCount();
};

}  // namespace Vunel::BaseLib::Framework
