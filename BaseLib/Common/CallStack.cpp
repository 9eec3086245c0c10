/*
 * Turns the calling thread's return addresses into text, looking at most 64 frames deep.
 */
#include "BaseLib/Common/CallStack.h"

#include <execinfo.h>

#include <cstdlib>
#include <memory>

namespace Vunel::BaseLib::Common::CallStack {

std::string Current(int skipFrames) {
    constexpr int kMaxFrames = 64;
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    // The symbols come in one malloc'd block, so a single free releases them all.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
    std::string text;
    // Frame 0 is this function itself, hence the 1.
    for (int i = 1 + skipFrames; symbols && i < count; ++i) {
        text += "  at ";
        text += symbols.get()[i];
        text += '\n';
    }
    return text.empty() ? std::string("  at <unknown>\n") : text;
}

}  // namespace Vunel::BaseLib::Common::CallStack
