/*
 * One acceptor thread polls the listening socket and gives each connection its own thread, which
 * reads one request, looks up the path and writes the answer. The routes and the stop and release
 * flags are shared between these threads and the test, and m_Mutex guards them. A handler copies
 * its route and sends without the lock, so a held body does not block other requests. Destruction
 * sets the stop flag, wakes the held handlers and joins the threads before the listener is closed.
 */
#pragma once

// A tiny HTTP/1.1 server on 127.0.0.1 with an ephemeral port, for tests of the network code. Serves
// canned bodies by path, 404 otherwise; a route can hold its body part-way until Release(), to
// test cancelling mid-transfer. Bounded: every wait has a deadline and the server stops itself
// after a minute. Header-only so that every test program can use it.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace TestSupport {

class LoopbackHttpServer {
public:
    // An aggregate that tests fill by position, as in {200, body, true}, so the order of the
    // fields matters.
    struct Route {
        int Status = 200;
        std::string Body{};
        bool Chunked = false;                 // no Content-Length; chunks of 1 KiB
        size_t HoldAfter = std::string::npos; // send this many body bytes, then wait for Release()
        std::string Raw{};                    // when set, sent as the whole response, as it stands
    };

    LoopbackHttpServer()
    {
        m_Listener = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free port; getsockname below reads back which one it
        // chose.
        address.sin_port = 0;
        socklen_t length = sizeof address;
        if (m_Listener < 0 || ::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0
            || ::listen(m_Listener, 16) != 0
            || ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            throw std::runtime_error("loopback server: cannot listen");
        m_Port = ntohs(address.sin_port);
        // Started last, when the socket is already listening. A client may connect as soon as the
        // constructor returns, even if this thread has not run yet: the connection waits in the
        // backlog.
        m_Acceptor = std::thread([this] { AcceptLoop(); });
    }

    // The flag is changed under the mutex so that a handler about to wait cannot miss the wake-up.
    // The acceptor is joined before the connections because it may still be adding to that vector.
    ~LoopbackHttpServer()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_Stopping = true;
        }
        m_Released.notify_all();
        m_Acceptor.join();
        for (auto& connection : m_Connections)
            connection.join();
        ::close(m_Listener);
    }

    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    // Can be called while the server runs. A path served before is replaced, and requests already
    // past their lookup keep their copy of the old route.
    void Serve(const std::string& path, Route route)
    {
        std::lock_guard lock(m_Mutex);
        m_Routes[path] = std::move(route);
    }

    std::string Url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_Port) + path;
    }

    // The flag is not reset, so routes that hold their body after this call pass straight through.
    void Release()
    {
        {
            std::lock_guard lock(m_Mutex);
            m_IsReleased = true;
        }
        m_Released.notify_all();
    }

    int RequestCount() const { return m_RequestCount; }

private:
    static constexpr auto c_Lifetime = std::chrono::seconds(60);
    // When this runs out the handler carries on and sends the rest of the body, as it does after
    // Release().
    static constexpr auto c_HoldLimit = std::chrono::seconds(20);

    bool Stopping()
    {
        std::lock_guard lock(m_Mutex);
        return m_Stopping;
    }

    void AcceptLoop()
    {
        const auto deadline = std::chrono::steady_clock::now() + c_Lifetime;
        while (!Stopping() && std::chrono::steady_clock::now() < deadline) {
            pollfd p{m_Listener, POLLIN, 0};
            // The 50 ms limit on the wait is what lets the loop notice the stop flag and the
            // deadline while no client connects.
            if (::poll(&p, 1, 50) <= 0)
                continue;
            const int client = ::accept(m_Listener, nullptr, nullptr);
            if (client < 0)
                continue;
            m_Connections.emplace_back([this, client] {
                Handle(client);
                ::close(client);
            });
        }
    }

    // send may take only part of the data, hence the loop. With MSG_NOSIGNAL a client that has
    // hung up, as after a cancel or timeout, gives an error here instead of a SIGPIPE that would
    // end the test program.
    static bool SendAll(int socket, const std::string& data)
    {
        size_t sent = 0;
        while (sent < data.size()) {
            const ssize_t n = ::send(socket, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0)
                return false;
            sent += static_cast<size_t>(n);
        }
        return true;
    }

    void Handle(int client)
    {
        std::string request;
        char buffer[4096];
        // Reads up to the blank line that ends the request header, which may arrive in several
        // pieces. A request body is not interpreted.
        while (request.find("\r\n\r\n") == std::string::npos && request.size() < 65536) {
            pollfd p{client, POLLIN, 0};
            if (::poll(&p, 1, 5000) <= 0)
                return;
            const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
            if (n <= 0)
                return;
            request.append(buffer, static_cast<size_t>(n));
        }
        ++m_RequestCount;
        // From "GET /hello?x=1 HTTP/1.1" this takes the text between the first two spaces, and the
        // next step drops the query, leaving "/hello".
        const size_t pathStart = request.find(' ') + 1;
        std::string path = request.substr(pathStart, request.find(' ', pathStart) - pathStart);
        path = path.substr(0, path.find('?'));

        Route route{404, "not found"};
        {
            std::lock_guard lock(m_Mutex);
            if (auto it = m_Routes.find(path); it != m_Routes.end())
                route = it->second;
        }
        if (!route.Raw.empty()) {
            SendAll(client, route.Raw);
            return;
        }
        std::string head = "HTTP/1.1 " + std::to_string(route.Status) + " Canned\r\nConnection: close\r\n";
        head += route.Chunked ? "Transfer-Encoding: chunked\r\n"
                              : "Content-Length: " + std::to_string(route.Body.size()) + "\r\n";
        if (!SendAll(client, head + "\r\n"))
            return;

        // Without a hold HoldAfter is npos, so this is the whole body and the second SendBody has
        // nothing to do. With HoldAfter 100 and 4096 bytes, 100 go out now and 3996 after the
        // wait.
        const size_t hold = std::min(route.HoldAfter, route.Body.size());
        if (!SendBody(client, route, 0, hold))
            return;
        if (route.HoldAfter != std::string::npos) {
            std::unique_lock lock(m_Mutex);
            m_Released.wait_for(lock, c_HoldLimit, [this] { return m_IsReleased || m_Stopping; });
            if (m_Stopping)
                return;
        }
        if (!SendBody(client, route, hold, route.Body.size()))
            return;
        if (route.Chunked)
            SendAll(client, "0\r\n\r\n");
    }

    // Sends the bytes from from up to to in pieces of at most 1024. When chunked, each piece gets
    // its length in hexadecimal in front: 3000 bytes go out as chunks 400, 400 and 3b8.
    static bool SendBody(int client, const Route& route, size_t from, size_t to)
    {
        for (size_t at = from; at < to;) {
            const size_t n = std::min<size_t>(1024, to - at);
            std::string piece = route.Body.substr(at, n);
            if (route.Chunked) {
                char size[32];
                std::snprintf(size, sizeof size, "%zx\r\n", n);
                piece = size + piece + "\r\n";
            }
            if (!SendAll(client, piece))
                return false;
            at += n;
        }
        return true;
    }

    int m_Listener = -1;
    int m_Port = 0;
    std::thread m_Acceptor;
    std::vector<std::thread> m_Connections; // acceptor thread only, joined after it
    std::mutex m_Mutex;
    std::condition_variable m_Released;
    bool m_Stopping = false;
    bool m_IsReleased = false;
    std::map<std::string, Route> m_Routes;
    std::atomic<int> m_RequestCount{0};
};

} // namespace TestSupport
