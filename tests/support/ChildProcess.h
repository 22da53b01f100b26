#ifndef TESTS_SUPPORT_CHILDPROCESS_H
#define TESTS_SUPPORT_CHILDPROCESS_H

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace enginetest {

// A program run as a child process, its standard output and error read through pipes (or its
// standard error written to a file), and the most memory it held at once when it has ended.
class Child {
public:
    using Clock = std::chrono::steady_clock;

    // With an error file, standard error goes to that file, as a script sends a log there.
    Child(const std::vector<std::string>& args, const std::vector<std::string>& environment,
          const std::string& errorFile = std::string())
    {
        int out[2];
        int err[2];
        if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, out[1], 1);
        if (errorFile.empty()) {
            posix_spawn_file_actions_adddup2(&actions, err[1], 2);
        } else {
            posix_spawn_file_actions_addopen(&actions, 2, errorFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0644);
        }
        std::vector<char*> argv;
        for (const std::string& arg : args) {
            argv.push_back(const_cast<char*>(arg.c_str()));
        }
        argv.push_back(nullptr);
        std::vector<std::string> variables = environment;
        for (char** variable = environ; *variable != nullptr; ++variable) {
            variables.push_back(*variable);  // the first of a name wins
        }
        std::vector<char*> envp;
        for (const std::string& variable : variables) {
            envp.push_back(const_cast<char*>(variable.c_str()));
        }
        envp.push_back(nullptr);
        if (posix_spawn(&m_pid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) {
            m_pid = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        ::close(out[1]);
        ::close(err[1]);
        m_out = out[0];
        m_err = err[0];
        if (!errorFile.empty()) {
            ::close(m_err);
            m_err = -1;
        }
    }

    ~Child()
    {
        if (m_pid > 0 && m_status == kRunning) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        for (int fd : {m_out, m_err}) {
            if (fd >= 0) {
                ::close(fd);
            }
        }
    }

    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool Started() const { return m_pid > 0; }

    // Reads until standard output holds the text; false when the limit passed or the output
    // ended first.
    bool WaitForOutput(const std::string& text, Clock::duration limit)
    {
        const Clock::time_point deadline = Clock::now() + limit;
        while (m_stdout.find(text) == std::string::npos) {
            if (!ReadSome(deadline)) {
                return false;
            }
        }
        return true;
    }

    // What ended the child: itself, or the bound it was killed at.
    enum class End { kItself, kWallLimit, kProcessorBudget, kIdleLimit, kBackstop };

    // Reads everything until both outputs end, then the exit status; -1 when the limit passed
    // (the child is then killed) or it ended on a signal.
    int Finish(Clock::duration limit)
    {
        const Clock::time_point deadline = Clock::now() + limit;
        while (m_out >= 0 || m_err >= 0) {
            if (!ReadSome(deadline) && Clock::now() >= deadline) {
                Kill(End::kWallLimit);
                break;
            }
        }
        return Reap();
    }

    // As Finish, for a child that does a fixed amount of work and ends (a run of so many frames):
    // the bound is its work, not the wall clock, which on a loaded machine says nothing about
    // it. The child is killed when its processor time, all its threads together, passes the
    // budget (a loop that never ends), when it has used none for the idle limit (a deadlock of
    // every thread), or when the backstop of wall time has passed (a hang that keeps some thread
    // busy, as an audio thread mixing its buffers does, which neither of the others ends). The
    // backstop stays below the test program's own limit, so that the run that hung is reported
    // with its output instead of the whole program being killed without either.
    int FinishWork(std::chrono::seconds processorBudget, Clock::duration idleLimit,
                   Clock::duration backstop)
    {
        clockid_t processorClock;
        if (::clock_getcpuclockid(m_pid, &processorClock) != 0) {
            return Finish(idleLimit);
        }
        const Clock::time_point started = Clock::now();
        Clock::duration used = ProcessorTime(processorClock);
        Clock::time_point lastWork = started;
        while (m_out >= 0 || m_err >= 0) {
            ReadSome(Clock::now() + std::chrono::seconds(1));
            const Clock::duration now = ProcessorTime(processorClock);
            if (now > used) {
                used = now;
                lastWork = Clock::now();
            }
            End passed = End::kItself;
            if (used > processorBudget) {
                passed = End::kProcessorBudget;
            } else if (Clock::now() - lastWork > idleLimit) {
                passed = End::kIdleLimit;
            } else if (Clock::now() - started > backstop) {
                passed = End::kBackstop;
            }
            if (passed != End::kItself) {
                Kill(passed);
                break;
            }
        }
        return Reap();
    }

    // Waits for the child to end without reading its outputs (as a script that never reads its
    // log), then its exit status; -1 when the limit passed (the child is then killed) or it ended
    // on a signal.
    int AwaitExit(Clock::duration limit)
    {
        const int ending = static_cast<int>(::syscall(SYS_pidfd_open, m_pid, 0));
        pollfd ended{ending, POLLIN, 0};
        const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(limit);
        if (ending < 0 || ::poll(&ended, 1, static_cast<int>(millis.count())) <= 0) {
            Kill(End::kWallLimit);
        }
        if (ending >= 0) {
            ::close(ending);
        }
        return Reap();
    }

    void Terminate() { ::kill(m_pid, SIGTERM); }

    // The most memory the child held in RAM at once, in kilobytes, once Finish has returned.
    // The spawn shares this process's memory until the program is loaded, and the system counts
    // that memory's peak as the child's too: the figure means something only while this process
    // itself holds less.
    long PeakResidentKb() const { return m_peakResidentKb; }

    End EndedBy() const { return m_endedBy; }

    // What the bound that killed the child catches, for the report of a run that did not end.
    static const char* Meaning(End end)
    {
        switch (end) {
            case End::kItself:
                return "not killed: it ended by itself";
            case End::kWallLimit:
                return "killed at the wall-time limit";
            case End::kProcessorBudget:
                return "killed when its processor time passed the budget: a loop that never ends";
            case End::kIdleLimit:
                return "killed after the idle limit without processor time: every thread "
                       "deadlocked";
            case End::kBackstop:
                return "killed at the wall-time backstop: a hang that keeps some thread busy";
        }
        return "";
    }

    const std::string& Out() const { return m_stdout; }
    const std::string& Err() const { return m_stderr; }

private:
    static constexpr int kRunning = -2;

    // The processor time the clock has counted; zero once the child has ended and its clock
    // can no longer be read.
    static Clock::duration ProcessorTime(clockid_t processorClock)
    {
        timespec time{};
        if (::clock_gettime(processorClock, &time) != 0) {
            return Clock::duration::zero();
        }
        return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
    }

    void Kill(End bound)
    {
        ::kill(m_pid, SIGKILL);
        m_endedBy = bound;
    }

    // Waits for the ended (or killed) child; its exit status, -1 when it ended on a signal.
    int Reap()
    {
        int status = 0;
        rusage usage{};
        ::wait4(m_pid, &status, 0, &usage);
        m_peakResidentKb = usage.ru_maxrss;
        m_status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return m_status;
    }

    // Reads what either output has; false when nothing more can come before the deadline.
    bool ReadSome(Clock::time_point deadline)
    {
        if (m_out < 0 && m_err < 0) {
            return false;
        }
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            return false;
        }
        pollfd outputs[2] = {{m_out, POLLIN, 0}, {m_err, POLLIN, 0}};
        if (::poll(outputs, 2, static_cast<int>(left.count())) <= 0) {
            return false;
        }
        Drain(outputs[0], m_out, m_stdout);
        Drain(outputs[1], m_err, m_stderr);
        return true;
    }

    static void Drain(const pollfd& ready, int& fd, std::string& text)
    {
        if (fd < 0 || (ready.revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            return;
        }
        char buffer[4096];
        const ssize_t count = ::read(fd, buffer, sizeof buffer);
        if (count > 0) {
            text.append(buffer, static_cast<size_t>(count));
        } else {
            ::close(fd);
            fd = -1;
        }
    }

    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    int m_status = kRunning;
    End m_endedBy = End::kItself;
    long m_peakResidentKb = 0;
    std::string m_stdout;
    std::string m_stderr;
};

}  // namespace enginetest

#endif  // TESTS_SUPPORT_CHILDPROCESS_H
