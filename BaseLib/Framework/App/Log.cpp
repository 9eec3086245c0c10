/*
 * Collects error texts in a shared pending list and hands them over in batches. The Write
 * overloads reduce their input to text and pass it to Add, which drops repeats and starts a send
 * at the threshold; Flush sends whatever is left. Both take the batch out under the lock and call
 * Send after releasing it. The reset returns the log to its starting state.
 */
#include "BaseLib/Framework/App/Log.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

#include "BaseLib/Common/LogWriter.h"
#include "BaseLib/Common/StringEx.h"
#include "Engine/Core/Log.h"
#include "Engine/Core/StateReset.h"
#include "Sdk/Analytics/Analytics.h"

namespace Vunel::BaseLib::Framework {

namespace {

constexpr std::size_t kFlushThreshold = 3;

// Atomic because SetSender may run while another thread is sending; null selects the analytics
// service.
std::atomic<Log::Sender> s_Sender{nullptr};

// Falls back to the raw name when demangling fails. The buffer comes from malloc, hence the free
// deleter.
std::string Demangle(const char* name) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(name);
}

void SendToAnalytics(const std::string& text) { Sdk::Analytics::AddErrorEvent(Sdk::ErrorSeverity::Error, text); }

// The common helpers report through this log as soon as the framework is linked in.
const bool s_CommonWriterConnected = (Log::ConnectCommonWriter(), true);

}  // namespace

std::string Log::Describe(std::exception_ptr exception, std::string_view stackTrace) {
    std::string text = Engine::Debug::DescribeException(exception);
    if (!stackTrace.empty()) text.append("\n").append(stackTrace);
    return text;
}

void Log::Write(const std::exception& exception, std::string_view stackTrace) {
    // Named by its dynamic type, as a rethrown exception_ptr would be.
    std::string text = Demangle(typeid(exception).name()).append(": ").append(exception.what());
    if (!stackTrace.empty()) text.append("\n").append(stackTrace);
    Add(text);
}

void Log::Write(std::exception_ptr exception, std::string_view stackTrace) {
    // Checked first, as a null exception_ptr has no exception to describe.
    if (exception) Add(Describe(exception, stackTrace));
}

void Log::Write(const char* text) {
    if (text) Add(text);
}

void Log::Write(std::string_view text) { Add(text); }

void Log::Add(std::string_view text) {
    std::vector<std::string> batch;
    {
        std::lock_guard guard(s_LogLock);
        // Only pending texts are compared, so a text can be recorded again once its batch has
        // gone. Writing A, B, A, C drops the second A; C is then the third entry, and A, B, C are
        // sent together, leaving the list empty.
        if (std::find(s_Errors.begin(), s_Errors.end(), text) != s_Errors.end()) return;
        s_Errors.emplace_back(text);
        // Decided under the lock, sent after it: the flush takes the lock itself, and a
        // non-recursive lock held across the send would deadlock a sender that logs.
        if (s_Errors.size() >= kFlushThreshold) batch.swap(s_Errors);
    }
    Send(batch);
}

void Log::Flush() {
    std::vector<std::string> batch;
    {
        std::lock_guard guard(s_LogLock);
        // Swapping empties the list in one step, so two concurrent flushes can't send the same
        // entry twice.
        batch.swap(s_Errors);
    }
    Send(batch);
}

void Log::Send(const std::vector<std::string>& batch) {
    // Read once, so a whole batch goes to the same destination even if SetSender runs meanwhile.
    const Sender sender = s_Sender.load();
    for (const std::string& text : batch) {
        if (!Common::StringEx::IsValid(text)) continue;
        if (sender) sender(text);
        else SendToAnalytics(text);
    }
}

void Log::ConnectCommonWriter() {
    Common::LogWriter::SetSink([](const std::string& entry) { Log::Write(std::string_view(entry)); });
}

void Log::SetSender(Sender sender) { s_Sender.store(sender); }

std::vector<std::string> Log::GetPending() {
    std::lock_guard guard(s_LogLock);
    // Returns a copy made under the lock, which later writes don't affect.
    return s_Errors;
}

void Log::DiscardPending() {
    std::lock_guard guard(s_LogLock);
    s_Errors.clear();
}

const Engine::StateReset Log::s_Reset{Engine::ResetStage::Framework, &Log::ResetState};

void Log::ResetState() {
    // The listener goes first, so the engine log no longer feeds this log while its state is
    // cleared.
    RemoveMessageReceivedListener();
    DiscardPending();
    s_Sender.store(nullptr);
    s_LogType.reset();
    s_LogString.reset();
    s_StackTrace.reset();
    ConnectCommonWriter();
}

}  // namespace Vunel::BaseLib::Framework
