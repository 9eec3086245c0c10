#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

namespace Engine {

// File reads and writes that a hostile or damaged folder cannot turn against the program:
// reads take only regular files of a bounded size and never wait on a FIFO or a device; every
// file the program creates beside another (a temporary, a kept copy) is created exclusively and
// never through a link, so a link or a hard link planted at that name redirects nothing; a
// replaced file is written whole or not at all. Every function answers with the reason of a
// failure ("" on success), worded for a log line. Any thread.
class SafeFile {
public:
    enum class ReadStatus { Read, Missing, Failed };
    struct ReadResult {
        ReadStatus Status = ReadStatus::Missing;
        std::vector<std::uint8_t> Bytes;
        std::string Error;  // why, for Failed
    };

    // The whole file when it is a regular file of at most maxBytes. Missing when nothing is at
    // the path. A FIFO, a device, a directory or a socket fails at once without being read.
    // With followLink false, a symbolic link at the path itself fails too.
    static ReadResult ReadRegular(const std::string& file, std::size_t maxBytes, bool followLink = true);

    struct ReplaceOptions {
        unsigned Mode = 0644;
        const char* TemporarySuffix = ".tmp";
        bool Sync = true;  // flush the data, then the rename, to the disk before answering
    };
    // Writes bytes to "<target><suffix>" (whatever was at that name, a leftover of an
    // interrupted write or something planted, is removed first, never opened), then renames it
    // over target (a link at target is replaced, not followed). On failure the temporary is
    // removed and target is as it was.
    static std::string Replace(const std::string& target, std::span<const std::uint8_t> bytes,
                               const ReplaceOptions& options);
    static std::string Replace(const std::string& target, std::span<const std::uint8_t> bytes) {
        return Replace(target, bytes, ReplaceOptions{});
    }

    // For an output file the user named (a screenshot): a regular or missing file is replaced
    // as above; anything else at the name (a device such as /dev/full, a FIFO with a reader) is
    // written into directly, every write checked.
    static std::string WriteOutput(const std::string& target, std::span<const std::uint8_t> bytes);

    // A new file opened for writing, created exclusively and not through a link; what was at the
    // name before is removed first (a directory is not). -1 with error set on failure.
    static int CreateExclusive(const std::string& file, unsigned mode, std::string& error);

    // Every byte or a reason. Writes go through the test hook when one is set.
    static std::string WriteAll(int fd, std::span<const std::uint8_t> bytes);
    // Appends bytes as one piece to a file opened for appending: on a failed or short write
    // the file is cut back to its length before, so a reader never finds half of it. When even
    // that fails the reason says so and the file ends with a partial piece.
    static std::string AppendWhole(int fd, std::span<const std::uint8_t> bytes);
    // fsync through the test hook.
    static std::string Sync(int fd);

    // Test seams standing for the disk: every write(2) and fsync(2) of this class goes through
    // them while set (a full disk, a slow disk). Empty restores the system calls.
    using WriteHook = std::function<long(int fd, const void* data, std::size_t size)>;
    using SyncHook = std::function<int(int fd)>;
    static void SetWriteHookForTests(WriteHook hook);
    static void SetSyncHookForTests(SyncHook hook);

    // The text of an errno value.
    static std::string Describe(int errorNumber);
};

}  // namespace Engine
