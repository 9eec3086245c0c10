/*
 * Collects the log messages delivered while an instance lives, so a test can check them
 * afterwards. The constructor mutes the stderr echo, drops what was pending and then subscribes;
 * the destructor unsubscribes, drops leftovers and restores the earlier echo setting. A message
 * logged on a worker shows up only once the frame loop delivers it.
 */
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "Engine/Core/Log.h"

namespace EngineTest {

// Records every delivered log message while alive, and keeps stderr quiet.
class LogCapture {
public:
    struct Message {
        std::string Text;
        std::string StackTrace;
        Engine::LogType Type;
        std::thread::id DeliveredOn;
    };

    LogCapture() {
        m_PreviousEcho = Engine::LogStream::GetEchoToStderr();
        Engine::LogStream::SetEchoToStderr(false);
        Engine::LogStream::DiscardPending();
        // The handler captures this, which is why copying is deleted and the destructor must
        // remove it.
        m_Token = Engine::LogStream::MessageReceived.Add(
            [this](const std::string& text, const std::string& trace, Engine::LogType type) {
                Messages.push_back({text, trace, type, std::this_thread::get_id()});
            });
    }
    ~LogCapture() {
        Engine::LogStream::MessageReceived.Remove(m_Token);
        Engine::LogStream::DiscardPending();
        Engine::LogStream::SetEchoToStderr(m_PreviousEcho);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::size_t CountOf(Engine::LogType type) const {
        std::size_t n = 0;
        for (const Message& m : Messages) n += m.Type == type ? 1 : 0;
        return n;
    }

    std::vector<Message> Messages;

private:
    Engine::EventToken m_Token;
    bool m_PreviousEcho = true;
};

}  // namespace EngineTest
