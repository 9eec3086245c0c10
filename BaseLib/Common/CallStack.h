#pragma once

#include <string>

namespace Vunel::BaseLib::Common::CallStack {

// The calling thread's stack as text, one frame a line ("  at <symbol>"), innermost first,
// leaving out skipFrames frames below the caller. Never empty: "  at <unknown>" when the
// platform cannot walk the stack.
std::string Current(int skipFrames = 0);

}  // namespace Vunel::BaseLib::Common::CallStack
