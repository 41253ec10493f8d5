// Test helper: the real unjam executable in a child process, its standard output read line by
// line as it comes, and a SIGKILL when the test says.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

extern char** environ;

namespace Engine::Testing {

class ChildGame {
public:
    explicit ChildGame(const std::vector<std::string>& args) {
        int fds[2];
        if (pipe(fds) != 0) return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::vector<char*> argv;
        std::string binary = UNJAM_BINARY;
        argv.push_back(binary.data());
        std::vector<std::string> copy = args;
        for (std::string& a : copy)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, binary.c_str(), &actions, nullptr, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~ChildGame() {
        Kill();
        if (out_ >= 0) close(out_);
    }
    ChildGame(const ChildGame&) = delete;
    ChildGame& operator=(const ChildGame&) = delete;

    bool Started() const { return pid_ > 0; }

    // The next whole line, waiting at most timeout; none at the end of output or on timeout.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true) {
            if (auto end = buffer_.find('\n'); end != std::string::npos) {
                std::string line = buffer_.substr(0, end);
                buffer_.erase(0, end + 1);
                return line;
            }
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0 || out_ < 0) return std::nullopt;
            pollfd p{out_, POLLIN, 0};
            if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
            char chunk[4096];
            const ssize_t got = read(out_, chunk, sizeof chunk);
            if (got <= 0) return std::nullopt;
            buffer_.append(chunk, static_cast<size_t>(got));
        }
    }

    // SIGKILL (if still running) and the exit status.
    int Kill() {
        if (pid_ <= 0) return status_;
        kill(pid_, SIGKILL);
        waitpid(pid_, &status_, 0);
        pid_ = -1;
        return status_;
    }
    // Waits for the child to end by itself; its exit status, and in usage what it used.
    int Wait(rusage* usage = nullptr) {
        if (pid_ <= 0) return status_;
        rusage ignored{};
        wait4(pid_, &status_, 0, usage ? usage : &ignored);
        pid_ = -1;
        return status_;
    }
    // Reads and drops the output until it ends, keeping the last line.
    std::string Drain() {
        std::string last;
        while (auto line = ReadLine(std::chrono::minutes(10)))
            last = *line;
        return last;
    }

private:
    pid_t pid_ = -1;
    int out_ = -1;
    int status_ = 0;
    std::string buffer_;
};

}  // namespace Engine::Testing
