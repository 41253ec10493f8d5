// Test helper: a tiny HTTP server on 127.0.0.1 answering GETs from a table of targets, standing
// in for the spreadsheet export and map downloads.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine::Testing {

// The spreadsheet the catalogue tests serve: its id, its two sheets and their export targets.
inline constexpr const char* kBook = "book";
inline constexpr const char* kLevelOrderSheetId = "11";
inline constexpr const char* kTutorialSheetId = "22";
inline constexpr const char* kLevelSheet = "/spreadsheets/d/book/export?format=csv&id=book&gid=11";
inline constexpr const char* kTutorialSheet =
    "/spreadsheets/d/book/export?format=csv&id=book&gid=22";

// A worker thread runs the accept loop and serves one connection at a time, while the test thread
// fills the table with Answer and reads the log with Requests; mutex_ guards both containers.
// Check Ready() before using Url(), because a failed setup leaves the port at 0 and starts no
// thread.
class SheetServer {
public:
    SheetServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the kernel pick a free port, so servers in parallel test runs do not
        // collide; getsockname below reads the chosen number back into address.
        address.sin_port = 0;
        auto* raw = reinterpret_cast<sockaddr*>(&address);
        socklen_t length = sizeof(address);
        if (bind(listener_, raw, sizeof(address)) != 0 || listen(listener_, 16) != 0 ||
            getsockname(listener_, raw, &length) != 0) {
            return;
        }
        // Set before the thread starts and not changed afterwards, so Ready and Url read it
        // without the lock.
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] { Serve(); });
    }
    ~SheetServer() {
        // The order matters: Serve sees the flag after its current poll, join waits for it to
        // return, and only then is the descriptor it was polling closed.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (listener_ >= 0) close(listener_);
    }
    // The thread holds this and the object owns the listening descriptor, so a copy would close
    // that descriptor twice.
    SheetServer(const SheetServer&) = delete;
    SheetServer& operator=(const SheetServer&) = delete;

    bool Ready() const { return port_ != 0; }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }

    // Answers GET target (path and query, exactly) with body; unknown targets get a 404.
    void Answer(const std::string& target, std::string body) {
        std::lock_guard lock(mutex_);
        answers_[target] = std::move(body);
    }
    std::vector<std::string> Requests() const {
        std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    void Serve() {
        while (!stop_) {
            pollfd waiting{listener_, POLLIN, 0};
            // The 20 ms timeout bounds how long an idle loop takes to notice stop_; a timeout or
            // an error just goes round again.
            if (poll(&waiting, 1, 20) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            Reply(client);
            close(client);
        }
    }

    void Reply(int client) {
        std::string request;
        char buffer[4096];
        // TCP may deliver the headers in pieces, so reading goes on until the blank line that ends
        // them. A peer that closes earlier gets no reply and is not recorded.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(client, buffer, sizeof(buffer), 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<size_t>(n));
        }
        // For "GET /a?b=1 HTTP/1.1" start is 4 and the second space is at 10, which gives
        // "/a?b=1".
        const size_t start = request.find(' ') + 1;
        const std::string target = request.substr(start, request.find(' ', start) - start);
        std::string status = "404 Not Found";
        std::string body = "no such sheet";
        {
            std::lock_guard lock(mutex_);
            // Recorded before the lookup, so targets that end in a 404 show up in Requests too.
            requests_.push_back(target);
            if (auto found = answers_.find(target); found != answers_.end()) {
                status = "200 OK";
                body = found->second;
            }
        }
        const std::string reply = "HTTP/1.1 " + status + "\r\nContent-Type: text/plain\r\n" +
                                  "Content-Length: " + std::to_string(body.size()) +
                                  "\r\nConnection: close\r\n\r\n" + body;
        for (size_t sent = 0; sent < reply.size();) {
            // send may take only part of the reply, hence the loop. MSG_NOSIGNAL turns a client
            // that hung up into an error return instead of a SIGPIPE that would end the test
            // process.
            const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<size_t>(n);
        }
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> answers_;
    std::vector<std::string> requests_;
};

}  // namespace Engine::Testing
