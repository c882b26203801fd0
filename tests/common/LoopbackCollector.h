/*
 * Runs a tiny HTTP server on a background thread, so a test can post batches to a real port and
 * read back what arrived. Start binds the port and launches the thread, which takes connections
 * one after another, files the record ids of each post and answers with the status in force at
 * that moment. The lists are shared with the test thread under a mutex, the status and the running
 * flag are atomic. Stop shuts the listening socket to wake the thread, then joins it.
 */
#pragma once

// A small HTTP/1.1 collector on the loopback interface for tests of the analytics batches.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

namespace testing_support {

// A small HTTP/1.1 server: reads one request per connection, keeps its body, answers with
// m_Status. Stop() closes the port (connections are refused); Start() opens the same port again.
class LoopbackCollector {
public:
    // Destroying a std::thread that is still joinable ends the process, so the thread is stopped
    // and joined first.
    ~LoopbackCollector() { Stop(); }

    void Start() {
        m_Listen = ::socket(AF_INET, SOCK_STREAM, 0);
        const int on = 1;
        ::setsockopt(m_Listen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 on the first start asks the system for a free port. The number is read back below
        // and reused, so Url() stays the same across a restart.
        address.sin_port = htons(m_Port);
        ASSERT_EQ(::bind(m_Listen, reinterpret_cast<sockaddr*>(&address), sizeof address), 0) << "port " << m_Port;
        socklen_t length = sizeof address;
        ::getsockname(m_Listen, reinterpret_cast<sockaddr*>(&address), &length);
        m_Port = ntohs(address.sin_port);
        ASSERT_EQ(::listen(m_Listen, 16), 0);
        // Must be set before the thread starts, because Serve tests it first and would return at
        // once.
        m_Running = true;
        m_Thread = std::thread([this] { Serve(); });
    }
    void Stop() {
        if (!m_Running) return;
        m_Running = false;
        ::shutdown(m_Listen, SHUT_RDWR);
        ::close(m_Listen);
        m_Thread.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_Port) + "/batches"; }
    void AnswerWith(int i_Status) { m_Status = i_Status; }

    // Every record id of every request, and of the acknowledged ones.
    std::vector<uint64_t> Received() const {
        // Hands out a copy made under the lock, so the caller can look through it while the server
        // thread goes on appending.
        std::lock_guard lock(m_Mutex);
        return m_Received;
    }
    std::vector<uint64_t> Acknowledged() const {
        std::lock_guard lock(m_Mutex);
        return m_Acknowledged;
    }
    std::vector<nlohmann::json> Records() const {
        std::lock_guard lock(m_Mutex);
        return m_Records;
    }

private:
    void Serve() {
        while (m_Running) {
            const int connection = ::accept(m_Listen, nullptr, nullptr);
            if (connection < 0) return;
            std::string request;
            char buffer[4096];
            std::size_t need = std::string::npos;
            while (need == std::string::npos || request.size() < need) {
                const ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
                if (n <= 0) break;
                request.append(buffer, static_cast<std::size_t>(n));
                const std::size_t headerEnd = request.find("\r\n\r\n");
                if (need == std::string::npos && headerEnd != std::string::npos) {
                    const std::size_t at = request.find("Content-Length: ");
                    // 4 skips the blank line and 16 the header's name: headers ending at 120 with
                    // a length of 50 need 174 bytes. Without the header the body counts as empty.
                    need = headerEnd + 4 + (at < headerEnd ? std::stoul(request.substr(at + 16)) : 0);
                }
            }
            // Read once, so the filing and the answer agree even if AnswerWith runs in between.
            const int status = m_Status;
            {
                std::lock_guard lock(m_Mutex);
                const std::size_t headerEnd = request.find("\r\n\r\n");
                if (headerEnd != std::string::npos && request.rfind("POST /batches ", 0) == 0) {
                    const nlohmann::json body = nlohmann::json::parse(request.substr(headerEnd + 4));
                    for (const nlohmann::json& record : body["records"]) {
                        m_Received.push_back(record["id"]);
                        // A batch refused once and then resent is therefore listed twice as
                        // received but once as acknowledged.
                        if (status == 200) {
                            m_Acknowledged.push_back(record["id"]);
                            m_Records.push_back(record);
                        }
                    }
                }
            }
            const std::string answer = "HTTP/1.1 " + std::to_string(status) + (status == 200 ? " OK" : " Unavailable") +
                                       "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
            ::send(connection, answer.data(), answer.size(), MSG_NOSIGNAL);
            ::close(connection);
        }
    }

    int m_Listen = -1;
    uint16_t m_Port = 0;
    std::atomic<bool> m_Running{false};
    std::atomic<int> m_Status{200};
    std::thread m_Thread;
    mutable std::mutex m_Mutex;
    std::vector<uint64_t> m_Received;
    std::vector<uint64_t> m_Acknowledged;
    std::vector<nlohmann::json> m_Records;
};

} // namespace testing_support
