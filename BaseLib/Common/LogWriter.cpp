#include "BaseLib/Common/LogWriter.h"

#include <iostream>
#include <mutex>

namespace Vunel::BaseLib::Common::LogWriter {

namespace {
std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}
// Not reset here: the framework's error log, which installs its writer at start-up, connects it
// again when it is reset.
Sink& CurrentSink() {
    static Sink sink;
    return sink;
}
}  // namespace

void SetSink(Sink sink) {
    std::lock_guard guard(SinkLock());
    CurrentSink() = std::move(sink);
}

void Write(const std::string& entry) {
    Sink sink;
    {
        std::lock_guard guard(SinkLock());
        sink = CurrentSink();
    }
    // Called outside the lock: the sink may log in turn.
    if (sink) sink(entry);
    else std::cerr << entry << '\n';
}

void Alert(const std::string& entry) {
    bool hasSink = false;
    {
        std::lock_guard guard(SinkLock());
        hasSink = static_cast<bool>(CurrentSink());
    }
    // One write of the whole line: workers and the frame loop may alert at once.
    if (hasSink) std::cerr << (entry + '\n') << std::flush;
    Write(entry);
}

}  // namespace Vunel::BaseLib::Common::LogWriter
