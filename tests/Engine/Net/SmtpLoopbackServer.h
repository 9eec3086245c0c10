#pragma once

// A scripted plain-text SMTP server on 127.0.0.1 (ephemeral port) for the sender's safety tests.
// It never speaks TLS: a STARTTLS it accepts is followed by bytes that are no TLS handshake.
// Records every byte received and every connection. Bounded: each wait has a deadline.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace TestSupport {

class SmtpLoopbackServer {
public:
    enum class Mode {
        NoStartTls,      // EHLO offers AUTH but not STARTTLS
        RefuseStartTls,  // offers STARTTLS, answers it with 454
        BrokenTls,       // accepts STARTTLS, then sends garbage instead of a handshake
        Silent,          // accepts the connection and never says a word
    };

    explicit SmtpLoopbackServer(Mode mode) : m_Mode(mode) {
        m_Listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (m_Listener < 0 || ::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(m_Listener, 4) != 0 ||
            ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("smtp loopback server: cannot listen");
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }
    ~SmtpLoopbackServer() {
        m_Stopping = true;
        m_Thread.join();
        ::close(m_Listener);
    }
    SmtpLoopbackServer(const SmtpLoopbackServer&) = delete;
    SmtpLoopbackServer& operator=(const SmtpLoopbackServer&) = delete;

    int Port() const { return m_Port; }
    std::string Url(const char* scheme = "smtp") const {
        return std::string(scheme) + "://127.0.0.1:" + std::to_string(m_Port);
    }
    std::string Received() const {
        std::lock_guard lock(m_Mutex);
        return m_Received;
    }
    int Connections() const { return m_Connections; }

private:
    // Waits up to 100 ms for the socket to be readable; false on timeout or stop.
    bool Readable(int fd) {
        pollfd p{fd, POLLIN, 0};
        return !m_Stopping && ::poll(&p, 1, 100) > 0;
    }
    void Send(int fd, const std::string& text) { (void)::send(fd, text.data(), text.size(), MSG_NOSIGNAL); }

    void Serve() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!m_Stopping && std::chrono::steady_clock::now() < deadline) {
            if (!Readable(m_Listener)) continue;
            const int fd = ::accept(m_Listener, nullptr, nullptr);
            if (fd < 0) continue;
            ++m_Connections;
            Converse(fd, deadline);
            ::close(fd);
        }
    }

    void Converse(int fd, std::chrono::steady_clock::time_point deadline) {
        if (m_Mode != Mode::Silent) Send(fd, "220 loopback ESMTP\r\n");
        std::string pending;
        bool inData = false;
        while (std::chrono::steady_clock::now() < deadline) {
            if (!Readable(fd)) {
                if (m_Stopping) return;
                continue;
            }
            char buffer[4096];
            const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            {
                std::lock_guard lock(m_Mutex);
                m_Received.append(buffer, static_cast<std::size_t>(n));
            }
            if (m_Mode == Mode::Silent) continue;
            pending.append(buffer, static_cast<std::size_t>(n));
            for (std::size_t end; (end = pending.find("\r\n")) != std::string::npos;) {
                const std::string line = pending.substr(0, end);
                pending.erase(0, end + 2);
                if (inData) {
                    if (line == ".") {
                        inData = false;
                        Send(fd, "250 queued\r\n");
                    }
                    continue;
                }
                if (!Reply(fd, line, inData)) return;
            }
        }
    }

    // False when the session ends.
    bool Reply(int fd, const std::string& line, bool& inData) {
        auto is = [&](const char* verb) { return line.rfind(verb, 0) == 0; };
        if (is("EHLO") || is("HELO")) {
            const bool offers = m_Mode != Mode::NoStartTls;
            Send(fd, std::string("250-loopback\r\n") + (offers ? "250-STARTTLS\r\n" : "") + "250 AUTH PLAIN LOGIN\r\n");
        } else if (is("STARTTLS")) {
            if (m_Mode == Mode::RefuseStartTls) {
                Send(fd, "454 TLS not available\r\n");
            } else {
                Send(fd, "220 go ahead\r\n");
                // Later, so it meets the client's handshake rather than trailing the 220 reply.
                std::this_thread::sleep_for(std::chrono::milliseconds(50));
                Send(fd, "this is not a TLS handshake\r\n");
                return false;
            }
        } else if (is("AUTH")) {
            Send(fd, "235 accepted\r\n");
        } else if (is("DATA")) {
            inData = true;
            Send(fd, "354 go on\r\n");
        } else if (is("QUIT")) {
            Send(fd, "221 bye\r\n");
            return false;
        } else {
            Send(fd, "250 ok\r\n");
        }
        return true;
    }

    const Mode m_Mode;
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stopping{false};
    std::atomic<int> m_Connections{0};
    mutable std::mutex m_Mutex;
    std::string m_Received;
    std::thread m_Thread;
};

}  // namespace TestSupport
