/*
 * Claims a data directory by holding an flock on a file inside it for as long as the process keeps
 * the descriptor open. Acquire opens the file, checks its kind, tries the lock without waiting,
 * and only then writes its process id, which HolderOf reads back in a copy that was refused. The
 * held descriptor and directory sit in one mutex-guarded state.
 */
#include "Engine/Platform/DataDirectoryLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <string_view>

#include "Engine/Platform/AppInfo.h"
#include "Engine/Platform/SafeFile.h"

namespace Engine {

namespace {

struct Held {
    std::mutex Lock;
    std::string Directory;
    int Fd = -1;  // never closed: closing would drop the lock
};

Held& GetHeld() {
    static Held* held = new Held();
    return *held;
}

std::string HolderOf(int fd) {
    char text[32] = {};
    // Reads from offset 0 whatever the file position, leaving room for the terminator.
    const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
    std::string_view pid(text, n > 0 ? static_cast<std::size_t>(n) : 0);
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) pid.remove_suffix(1);
    for (char c : pid)
        if (c < '0' || c > '9') return "another copy";
    // "4321\n" becomes "another copy (process 4321)". An empty file, as when the holder has locked
    // but not yet written, gives the plain text.
    return pid.empty() ? "another copy" : "another copy (process " + std::string(pid) + ")";
}

}  // namespace

std::string DataDirectoryLock::FileName() { return AppInfo::GetProduct().Name() + ".lock"; }

DataDirectoryLock::Result DataDirectoryLock::Acquire(const std::string& directory) {
    Held& held = GetHeld();
    std::lock_guard guard(held.Lock);
    // An flock belongs to the open file, not the process, so opening the file again here would
    // collide with our own lock.
    if (held.Fd >= 0 && held.Directory == directory) return {Outcome::Acquired, {}};
    const std::string file = directory + "/" + FileName();
    // Not through a link, and without waiting on a FIFO planted at the name.
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) return {Outcome::Unavailable, "cannot open " + file + ": " + SafeFile::Describe(errno)};
    struct stat info {};
    // Checks the opened descriptor rather than the path, so the answer concerns the very file that
    // gets locked.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return {Outcome::Unavailable, file + " is not a file"};
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved at once, because the calls below may overwrite errno.
        const int error = errno;
        Result result{error == EWOULDBLOCK ? Outcome::InUse : Outcome::Unavailable,
                      error == EWOULDBLOCK ? HolderOf(fd) : "cannot lock " + file + ": " + SafeFile::Describe(error)};
        ::close(fd);
        return result;
    }
    // The holder's process id, for the message a second copy shows.
    const std::string pid = std::to_string(::getpid()) + "\n";
    // Emptied only under the lock, so a refused copy never erases the holder's id, and a shorter
    // id leaves no old digits behind. The id serves the message alone: if writing it fails, the
    // lock still counts.
    if (::ftruncate(fd, 0) == 0)
        SafeFile::WriteAll(fd, std::span(reinterpret_cast<const std::uint8_t*>(pid.data()), pid.size()));
    // The previous directory is let go only after the new one is locked, so a failed attempt
    // leaves the old lock in place.
    if (held.Fd >= 0) ::close(held.Fd);
    held.Fd = fd;
    held.Directory = directory;
    return {Outcome::Acquired, {}};
}

}  // namespace Engine
