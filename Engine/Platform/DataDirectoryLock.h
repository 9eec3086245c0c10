#pragma once

#include <string>

namespace Engine {

// One running copy per data directory: the first copy takes the directory's lock file, and a
// second copy started on the same directory learns that it is in use, so it never saves over
// the first one's records. The lock belongs to the process and ends with it, also when it
// crashes; nothing is left to clean up.
class DataDirectoryLock {
public:
    // The lock file in the directory: "<product name>.lock" (ProductIdentity::Name).
    static std::string FileName();

    enum class Outcome {
        Acquired,     // this process holds the directory until it ends
        InUse,        // another process holds it; Detail names it
        Unavailable,  // no lock could be made (a read-only folder); Detail says why
    };
    struct Result {
        Outcome Status = Outcome::Unavailable;
        std::string Detail;
    };

    // Takes the lock of an existing directory. Taking it again in the process that holds it
    // answers Acquired.
    static Result Acquire(const std::string& directory);
};

}  // namespace Engine
