// A program run in a process of its own and waited for up to a deadline, for the tests of what must never
// wait for ever (a pipe at a file's name): one still running at the deadline is killed and said to be so.
// Running_Program keeps it going while the test acts: its output read until a text comes (a message it
// waits on an answer to), its standard input written. Plain system calls, so that a test program without Qt
// can run one.
#pragma once

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "support/other_user.h"

namespace test_support {

struct Run_Ended {
    bool in_time = false;  // it ended by itself before the deadline
    int code = -1;         // its exit status when it ended by itself
    std::string output;    // what it wrote to its standard output and error
};

class Running_Program {
  public:
    // Starts `command` with `environment` ("NAME=value") added to this process's (in place of its entries of
    // those names), as this user or, with `other_user`, as the user nobody (Other_User_Available).
    explicit Running_Program(const std::vector<std::string>& command,
                             const std::vector<std::string>& environment = {}, bool other_user = false) {
        std::vector<char*> argv;
        for (const std::string& word : command) argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);
        std::vector<char*> envp;
        // An entry given takes the place of this process's entry of that name.
        const auto given = [&](std::string_view entry) {
            for (const std::string& e : environment)
                if (e.substr(0, e.find('=') + 1) == entry.substr(0, entry.find('=') + 1)) return true;
            return false;
        };
        for (char** e = environ; *e; ++e)
            if (!given(*e)) envp.push_back(*e);
        for (const std::string& e : environment) envp.push_back(const_cast<char*>(e.c_str()));
        envp.push_back(nullptr);
        int out[2], in[2];
        if (command.empty() || ::pipe2(out, O_CLOEXEC) != 0) return;
        if (::pipe2(in, O_CLOEXEC) != 0) {
            ::close(out[0]);
            ::close(out[1]);
            return;
        }
        child_ = ::fork();
        if (child_ == 0) {
            // Only what may be done between fork and exec in a process of many threads.
            if (::dup2(in[0], STDIN_FILENO) < 0 || ::dup2(out[1], STDOUT_FILENO) < 0 ||
                ::dup2(out[1], STDERR_FILENO) < 0)
                ::_exit(126);
            if (other_user &&
                (::setgroups(0, nullptr) != 0 || ::setgid(Nobody) != 0 || ::setuid(Nobody) != 0))
                ::_exit(125);
            ::execve(argv[0], argv.data(), envp.data());
            ::_exit(127);
        }
        ::close(out[1]);
        ::close(in[0]);
        if (child_ < 0) {
            ::close(out[0]);
            ::close(in[1]);
            return;
        }
        out_ = out[0];
        in_ = in[1];
        // A program that has ended and no longer reads its input must not end the test.
        ::signal(SIGPIPE, SIG_IGN);
    }
    ~Running_Program() {
        if (child_ > 0 && !ended_) Wait(std::chrono::milliseconds(0));
    }
    Running_Program(const Running_Program&) = delete;
    Running_Program& operator=(const Running_Program&) = delete;

    // Reads its output until `text` is in it, up to `deadline`; false when it did not come (or the program
    // ended first).
    bool Wait_For(std::string_view text, std::chrono::milliseconds deadline) {
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (output_.find(text) == std::string::npos)
            if (!Read_Some(end)) return false;
        return true;
    }
    // Writes `line` with a line end to its standard input.
    void Answer(const std::string& line) {
        if (in_ < 0) return;
        const std::string bytes = line + "\n";
        [[maybe_unused]] const ssize_t n = ::write(in_, bytes.data(), bytes.size());
    }
    // No more input: it reads the end of its standard input from now on.
    void Close_Input() {
        if (in_ >= 0) ::close(in_);
        in_ = -1;
    }
    // Waits for it to end, up to `deadline`, its input closed; one still running then is killed.
    Run_Ended Wait(std::chrono::milliseconds deadline) {
        Close_Input();
        Run_Ended ended;
        if (child_ <= 0) return ended;
        const auto end = std::chrono::steady_clock::now() + deadline;
        while (out_ >= 0 && Read_Some(end)) {
        }
        const bool open = out_ >= 0;
        if (open) {
            ::close(out_);
            out_ = -1;
            ::kill(child_, SIGKILL);
        }
        int status = 0;
        while (::waitpid(child_, &status, 0) < 0 && errno == EINTR) {
        }
        ended_ = true;
        ended.in_time = !open && WIFEXITED(status);
        if (WIFEXITED(status)) ended.code = WEXITSTATUS(status);
        ended.output = output_;
        return ended;
    }
    // What it has written so far.
    const std::string& Output() const { return output_; }

  private:
    // Reads what comes before `end`; false at the end of its output (which is then closed) or the deadline.
    bool Read_Some(std::chrono::steady_clock::time_point end) {
        for (;;) {
            if (out_ < 0) return false;
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(end - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd ready{out_, POLLIN, 0};
            const int polled = ::poll(&ready, 1, static_cast<int>(left.count()));
            if (polled < 0 && errno == EINTR) continue;
            if (polled <= 0) return false;
            char bytes[4096];
            const ssize_t n = ::read(out_, bytes, sizeof bytes);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) {
                ::close(out_);
                out_ = -1;
                return false;
            }
            output_.append(bytes, static_cast<std::size_t>(n));
            return true;
        }
    }

    pid_t child_ = -1;
    int out_ = -1, in_ = -1;
    bool ended_ = false;
    std::string output_;
};

inline Run_Ended Run_Until(const std::vector<std::string>& command, std::chrono::milliseconds deadline,
                           bool other_user = false) {
    return Running_Program(command, {}, other_user).Wait(deadline);
}

}  // namespace test_support
