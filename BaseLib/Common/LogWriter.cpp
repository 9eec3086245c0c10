#include "BaseLib/Common/LogWriter.h"

#include <iostream>
#include <mutex>

namespace Vunel::BaseLib::Common::LogWriter {

namespace {
std::mutex& SinkLock() {
    static std::mutex lock;
    return lock;
}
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

}  // namespace Vunel::BaseLib::Common::LogWriter
