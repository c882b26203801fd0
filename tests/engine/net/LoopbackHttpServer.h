/*
 * Accepts connections on a background thread, one at a time, and leaves the answer to a callback.
 * The constructor binds, listens and learns its port before it starts the thread, so Url works as
 * soon as the object exists. The destructor raises a stop flag, closes the listener and joins,
 * which needs a responder that returns once the flag is set.
 */
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>

// A one-thread HTTP server on 127.0.0.1 for tests: it reads a request's head and hands the
// connection to the test's responder, which writes whatever it likes (a proper answer, a short one,
// nothing at all) before the server closes the connection.
class LoopbackHttpServer {
public:
    using Responder = std::function<void(int i_Socket, const std::string& i_Request, const std::atomic<bool>& i_Stop)>;

    explicit LoopbackHttpServer(Responder i_Responder) : m_Responder(std::move(i_Responder)) {
        m_Listener = ::socket(AF_INET, SOCK_STREAM, 0);
        int yes = 1;
        ::setsockopt(m_Listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system pick a free one, so tests running side by side don't collide;
        // getsockname below reads back which it was.
        address.sin_port = 0;
        ::bind(m_Listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_Listener, 8);
        socklen_t length = sizeof address;
        ::getsockname(m_Listener, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        m_Thread = std::thread([this] { Serve(); });
    }

    ~LoopbackHttpServer() {
        // The flag goes up first, so the thread leaves its loop after the current connection;
        // shutting the listener down then ends an accept that is waiting.
        m_Stop = true;
        ::shutdown(m_Listener, SHUT_RDWR);
        ::close(m_Listener);
        m_Thread.join();
    }

    std::string Url(const std::string& i_Path = "/video.txt") const {
        return "http://127.0.0.1:" + std::to_string(m_Port) + i_Path;
    }

    // A whole answer with the given status and body.
    static void Answer(int i_Socket, int i_Status, const std::string& i_Body, std::size_t i_DeclaredLength) {
        // The declared length is separate from the body's size so that a test can promise more
        // than it sends.
        const std::string head = "HTTP/1.1 " + std::to_string(i_Status) + " X\r\nContent-Type: text/plain\r\n" +
                                 "Content-Length: " + std::to_string(i_DeclaredLength) + "\r\nConnection: close\r\n\r\n";
        Send(i_Socket, head + i_Body);
    }
    static void Send(int i_Socket, const std::string& i_Bytes) {
        std::size_t sent = 0;
        while (sent < i_Bytes.size()) {
            // send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a connection
            // closed by the client into an error return instead of a SIGPIPE that would end the
            // process.
            const ssize_t n = ::send(i_Socket, i_Bytes.data() + sent, i_Bytes.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

private:
    void Serve() {
        while (!m_Stop) {
            const int connection = ::accept(m_Listener, nullptr, nullptr);
            if (connection < 0) return;
            std::string request;
            char buffer[1024];
            // A head can arrive in several pieces, so reading goes on until its closing blank
            // line. If the client closes early, the responder still runs with what came.
            while (request.find("\r\n\r\n") == std::string::npos) {
                const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
            }
            m_Responder(connection, request, m_Stop);
            ::close(connection);
        }
    }

    Responder m_Responder;
    int m_Listener = -1;
    int m_Port = 0;
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};
