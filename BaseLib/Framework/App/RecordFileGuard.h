#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace Vunel::BaseLib::Framework {

// What the load of a record file decided about replacing that file, shared by the record (frame
// loop) and the saves of it in flight (workers, under the file lock):
// - a file that exists but could not be read is never replaced in this run: nothing of it was
//   seen, so nothing of it may be lost;
// - a file that was read keeps its bytes at hand; when the load was not clean (the bytes did not
//   map, or some of them were dropped or counted as absent) they are kept as "<file>.damaged"
//   before the first save replaces the file, and that save waits until the copy is on disk.
class RecordFileGuard {
public:
    static std::shared_ptr<RecordFileGuard> Untouchable(std::string reason) {
        auto guard = std::make_shared<RecordFileGuard>();
        guard->m_Untouchable = std::move(reason);
        return guard;
    }
    static std::shared_ptr<RecordFileGuard> Loaded(std::vector<std::uint8_t> bytes) {
        auto guard = std::make_shared<RecordFileGuard>();
        guard->m_Bytes = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
        return guard;
    }

    bool IsReplaceable() const { return !m_Untouchable; }
    // Why the file is left alone.
    const std::string& GetUntouchableReason() const { return *m_Untouchable; }

    bool HasBytes() const { return m_Bytes && !m_Bytes->empty(); }
    // The bytes the load read (empty for an untouchable file).
    std::span<const std::uint8_t> GetBytes() const {
        return m_Bytes ? std::span<const std::uint8_t>(*m_Bytes) : std::span<const std::uint8_t>();
    }
    // The bytes are to be kept before the next replace. False when there is nothing to keep or
    // the request was made before. Frame loop.
    bool RequestKeep() {
        if (!HasBytes() || m_Kept.load()) return false;
        return !m_KeepRequested.exchange(true);
    }
    // For the writer: the bytes still to keep before replacing the file, or null.
    std::shared_ptr<const std::vector<std::uint8_t>> BytesToKeep() const {
        return m_KeepRequested.load() && !m_Kept.load() ? m_Bytes : nullptr;
    }
    void MarkKept() { m_Kept.store(true); }

private:
    std::optional<std::string> m_Untouchable;
    std::shared_ptr<const std::vector<std::uint8_t>> m_Bytes;
    std::atomic<bool> m_KeepRequested{false};
    std::atomic<bool> m_Kept{false};
};

}  // namespace Vunel::BaseLib::Framework
