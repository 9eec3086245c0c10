/*
 * Wraps the POSIX file calls so that each result is either complete or a failure with its reason.
 * Replace is the central path: CreateExclusive opens a temporary beside the target, WriteAll fills
 * it, Sync flushes it, and a rename puts it in place. WriteOutput takes that path for regular or
 * missing files and writes straight into anything else but a directory. Writes and flushes pass
 * through optional hooks, which are shared by all threads behind one lock.
 */
#include "Engine/Platform/SafeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <memory>
#include <mutex>
#include <system_error>

#include "Engine/Core/StateReset.h"

namespace Engine {

namespace {

// A write or flush takes its own reference to the hook under the lock and calls it after
// unlocking, so replacing a hook meanwhile cannot destroy the one still running.
struct Hooks {
    std::mutex Lock;
    std::shared_ptr<const SafeFile::WriteHook> Write;
    std::shared_ptr<const SafeFile::SyncHook> Sync;
};

// Leaked: workers may write while static destructors run at exit.
Hooks& GetHooks() {
    static Hooks* hooks = new Hooks();
    return *hooks;
}
const StateReset c_Reset{ResetStage::Modules, [] {
    std::lock_guard guard(GetHooks().Lock);
    GetHooks().Write = nullptr;
    GetHooks().Sync = nullptr;
}};

std::shared_ptr<const SafeFile::WriteHook> CurrentWriteHook() {
    std::lock_guard guard(GetHooks().Lock);
    return GetHooks().Write;
}

std::shared_ptr<const SafeFile::SyncHook> CurrentSyncHook() {
    std::lock_guard guard(GetHooks().Lock);
    return GetHooks().Sync;
}

std::string Kind(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "not a regular file";
}

std::string DirectoryOf(const std::string& file) {
    const auto slash = file.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : file.substr(0, slash);
}

}  // namespace

std::string SafeFile::Describe(int errorNumber) { return std::error_code(errorNumber, std::generic_category()).message(); }

SafeFile::ReadResult SafeFile::ReadRegular(const std::string& file, std::size_t maxBytes, bool followLink) {
    ReadResult result;
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    int flags = O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    if (!followLink) flags |= O_NOFOLLOW;
    const int fd = ::open(file.c_str(), flags);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT) return result;
        result.Status = ReadStatus::Failed;
        // With O_NOFOLLOW a link at the path shows up as ELOOP; when links are followed the same
        // code means too many of them.
        result.Error = error == ELOOP && !followLink ? "a symbolic link" : Describe(error);
        return result;
    }
    // Failed is assumed until the read loop ends without an error, so no branch below can pass for
    // success.
    result.Status = ReadStatus::Failed;
    struct stat info {};
    // The open descriptor is examined, not the path, so the file checked is the one read even if
    // the name is replaced meanwhile.
    if (::fstat(fd, &info) != 0) {
        result.Error = Describe(errno);
    } else if (!S_ISREG(info.st_mode)) {
        result.Error = Kind(info.st_mode) + ", not a file";
    } else if (static_cast<std::uint64_t>(info.st_size) > maxBytes) {
        result.Error = "larger than " + std::to_string(maxBytes) + " bytes";
    } else {
        // One byte more than allowed is asked for, so a file that grows while read is caught.
        result.Bytes.resize(static_cast<std::size_t>(info.st_size) + 1);
        std::size_t done = 0;
        for (;;) {
            // Reached with a full buffer when the file outgrew its stated size. With maxBytes 10
            // and a stated size of 4, the buffer is 5, then 11 bytes; 11 bytes read proves the
            // limit passed, while end of file at 10 is accepted.
            if (done == result.Bytes.size()) {
                if (done > maxBytes) break;
                result.Bytes.resize(std::min(maxBytes + 1, done * 2 + 1));
            }
            const ssize_t n = ::read(fd, result.Bytes.data() + done, result.Bytes.size() - done);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) {
                result.Error = Describe(errno);
                break;
            }
            if (n == 0) break;
            done += static_cast<std::size_t>(n);
        }
        if (result.Error.empty() && done > maxBytes) result.Error = "larger than " + std::to_string(maxBytes) + " bytes";
        result.Bytes.resize(done);
        if (result.Error.empty()) result.Status = ReadStatus::Read;
    }
    ::close(fd);
    if (result.Status != ReadStatus::Read) result.Bytes.clear();
    return result;
}

int SafeFile::CreateExclusive(const std::string& file, unsigned mode, std::string& error) {
    // At most two attempts: if the name is taken again after the removal, the second EEXIST is
    // reported instead of removing for ever.
    for (int attempt = 0;; ++attempt) {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, static_cast<mode_t>(mode));
        if (fd >= 0) return fd;
        if (errno != EEXIST || attempt > 0) {
            error = "cannot create " + file + ": " + Describe(errno);
            return -1;
        }
        // Removing a link removes the link, never its target.
        if (::unlink(file.c_str()) != 0 && errno != ENOENT) {
            error = "cannot remove what is in the way at " + file + ": " + Describe(errno);
            return -1;
        }
    }
}

// write(2) may take fewer bytes than asked, so the loop goes on from where it stopped; an
// interrupted call is repeated.
std::string SafeFile::WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    const auto hook = CurrentWriteHook();
    std::size_t done = 0;
    while (done < bytes.size()) {
        const long n = hook && *hook ? (*hook)(fd, bytes.data() + done, bytes.size() - done)
                                     : static_cast<long>(::write(fd, bytes.data() + done, bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return "write failed: " + Describe(errno);
        // Zero progress would otherwise repeat the loop without end.
        if (n == 0) return "write failed: nothing was written";
        done += static_cast<std::size_t>(n);
    }
    return {};
}

std::string SafeFile::AppendWhole(int fd, std::span<const std::uint8_t> bytes) {
    // On something that cannot seek, such as a pipe, this is -1 and nothing can be cut back, so
    // the write error is returned alone.
    const off_t before = ::lseek(fd, 0, SEEK_END);
    std::string error = WriteAll(fd, bytes);
    if (error.empty() || before < 0) return error;
    if (::ftruncate(fd, before) != 0) error += "; the partial write could not be taken back: " + Describe(errno);
    return error;
}

std::string SafeFile::Sync(int fd) {
    const auto hook = CurrentSyncHook();
    const int status = hook && *hook ? (*hook)(fd) : ::fsync(fd);
    // Devices and pipes cannot be synced; they have nothing on a disk to lose either.
    if (status != 0 && errno != EINVAL && errno != EROFS) return "flush to disk failed: " + Describe(errno);
    return {};
}

std::string SafeFile::Replace(const std::string& target, std::span<const std::uint8_t> bytes,
                              const ReplaceOptions& options) {
    const std::string temporary = target + options.TemporarySuffix;
    std::string error;
    const int fd = CreateExclusive(temporary, options.Mode, error);
    if (fd < 0) return error;
    error = WriteAll(fd, bytes);
    // The data is flushed before the rename; the other order could leave target naming a file
    // whose bytes were lost in a crash.
    if (error.empty() && options.Sync) error = Sync(fd);
    // Some file systems report a delayed write error only at close, so it counts as a failure
    // before the rename; an earlier error is kept as the cause.
    if (::close(fd) != 0 && error.empty()) error = "close failed: " + Describe(errno);
    if (error.empty() && ::rename(temporary.c_str(), target.c_str()) != 0)
        error = "cannot rename " + temporary + " over it: " + Describe(errno);
    if (!error.empty()) {
        ::unlink(temporary.c_str());
        return error;
    }
    if (options.Sync) {
        // The rename itself reaches the disk only with its directory.
        const int dir = ::open(DirectoryOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dir >= 0) {
            Sync(dir);
            ::close(dir);
        }
    }
    return {};
}

std::string SafeFile::WriteOutput(const std::string& target, std::span<const std::uint8_t> bytes) {
    struct stat info {};
    // stat follows links, so a link to a device is written through, while a link to a regular file
    // is itself replaced. A failed stat also goes to Replace, which reports its own reason.
    if (::stat(target.c_str(), &info) != 0 || S_ISREG(info.st_mode)) return Replace(target, bytes);
    if (S_ISDIR(info.st_mode)) return "a directory, not a file";
    // Without O_NONBLOCK a FIFO that has no reader would hold the program here; with it the open
    // fails.
    const int fd = ::open(target.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return "cannot open: " + Describe(errno);
    // Opened without waiting for a reader; written to like any file.
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    std::string error = WriteAll(fd, bytes);
    if (error.empty()) error = Sync(fd);
    if (::close(fd) != 0 && error.empty()) error = "close failed: " + Describe(errno);
    return error;
}

void SafeFile::SetWriteHookForTests(WriteHook hook) {
    std::lock_guard guard(GetHooks().Lock);
    // An empty function is stored as null, which sends WriteAll back to the system call.
    GetHooks().Write = hook ? std::make_shared<const WriteHook>(std::move(hook)) : nullptr;
}

void SafeFile::SetSyncHookForTests(SyncHook hook) {
    std::lock_guard guard(GetHooks().Lock);
    GetHooks().Sync = hook ? std::make_shared<const SyncHook>(std::move(hook)) : nullptr;
}

}  // namespace Engine
