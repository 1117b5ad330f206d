// A program run in a process of its own and waited for up to a deadline, for the tests of what must never
// wait for ever (a pipe at a file's name): one still running at the deadline is killed and said to be so.
// Plain system calls, so that a test program without Qt can run one.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <vector>

namespace test_support {

struct Run_Ended {
    bool in_time = false;  // it ended by itself before the deadline
    int code = -1;         // its exit status when it ended by itself
    std::string output;    // what it wrote to its standard output and error
};

inline Run_Ended Run_Until(const std::vector<std::string>& command, std::chrono::milliseconds deadline) {
    Run_Ended ended;
    std::vector<char*> argv;
    for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (command.empty() || ::pipe2(out, O_CLOEXEC) != 0) return ended;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(out[0]);
        ::close(out[1]);
        return ended;
    }
    if (child == 0) {
        // Only what may be done between fork and exec in a process of many threads.
        if (::dup2(out[1], STDOUT_FILENO) < 0 || ::dup2(out[1], STDERR_FILENO) < 0) ::_exit(126);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(out[1]);
    const auto end = std::chrono::steady_clock::now() + deadline;
    bool open = true;
    while (open) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
        if (left.count() <= 0) break;
        pollfd ready{out[0], POLLIN, 0};
        const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) break;
        char bytes[4096];
        const ssize_t n = ::read(out[0], bytes, sizeof bytes);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0)
            open = false;
        else
            ended.output.append(bytes, static_cast<std::size_t>(n));
    }
    ::close(out[0]);
    if (open) ::kill(child, SIGKILL);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    ended.in_time = !open && WIFEXITED(status);
    if (WIFEXITED(status)) ended.code = WEXITSTATUS(status);
    return ended;
}

}  // namespace test_support
