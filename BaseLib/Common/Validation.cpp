/*
 * Reports which of a set of precomputed null flags are set: one pass collects their positions, and
 * a failure becomes a single log entry.
 */
#include "BaseLib/Common/Validation.h"

#include <string>

#include "BaseLib/Common/CallStack.h"
#include "BaseLib/Common/LogWriter.h"

namespace Vunel::BaseLib::Common::Validation {

bool IsValidFlags(std::span<const bool> isNull) {
    if (isNull.empty()) {
        LogWriter::Write("The parameters array is null or empty.\n" + CallStack::Current(1));
        return false;
    }
    // Doubles as the result: still empty after the loop means nothing was null. Flags {false,
    // true, true} give "1, 2", counted from zero.
    std::string indexes;
    for (std::size_t i = 0; i < isNull.size(); ++i) {
        if (!isNull[i]) continue;
        if (!indexes.empty()) indexes += ", ";
        indexes += std::to_string(i);
    }
    if (indexes.empty()) return true;
    LogWriter::Write("Validation.IsValid: Parameter verification failed.\nThe index of " + indexes +
                     " parameter is null.\n" + CallStack::Current(1));
    return false;
}

}  // namespace Vunel::BaseLib::Common::Validation
