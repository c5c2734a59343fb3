/*
 * Forks a child for each job, up to a set number at a time, and gathers its result over a pipe of
 * its own. One loop in Run starts children, polls their pipes and reaps them. PlayInChild sends a
 * single JSON line back, and Collect turns that line and the exit status into a RunOutcome. End of
 * file marks the end of a run. A run that dies, stalls or throws a std::exception still gets an
 * outcome, built by Unfinished.
 */
#include "Runtime/Simulation/Simulator.h"

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <exception>
#include <string>

#include "engine/core/Errors.h"

namespace Runtime::Simulation {
namespace {

// One live child: job indexes both jobs and outcomes, and started uses the steady clock, so
// changes to the system time cannot shorten or stretch the timeout.
struct Worker {
    pid_t pid = -1;
    int fd = -1;
    std::size_t job = 0;
    std::string output;
    std::chrono::steady_clock::time_point started;
};

RunOutcome Unfinished(const Simulator::Job& job, RunOutcome::Status status, std::string problem) {
    RunOutcome o;
    o.Seed = job.Seed;
    o.Profession = job.Profession;
    o.Level = job.Level;
    o.RunStatus = status;
    o.Problem = std::move(problem);
    return o;
}

// A write may take only part of the text, so done tracks what has gone out. EINTR retries; any
// other failure gives up, leaving output without its closing newline, which Collect reports as
// crashed.
void WriteAll(int fd, const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        done += static_cast<std::size_t>(n);
    }
}

[[noreturn]] void PlayInChild(const Simulator::Job& job, const Simulator::PlayOne& playOne, int fd) {
    RunOutcome outcome;
    try {
        outcome = playOne(job);
    } catch (const std::exception& e) {
        outcome = Unfinished(job, RunOutcome::Status::Failed, e.what());
    }
    WriteAll(fd, outcome.ToJsonLine() + "\n");
    ::close(fd);
    ::_exit(0);  // no destructors of the parent's copy of the world
}

// What a finished worker process leaves: its line, or why there is none.
RunOutcome Collect(const Simulator::Job& job, const std::string& output, int status) {
    // Tested first because WEXITSTATUS has meaning only for a child that exited by itself.
    if (WIFSIGNALED(status))
        return Unfinished(job, RunOutcome::Status::Crashed,
                          std::string("killed by signal ") + ::strsignal(WTERMSIG(status)));
    auto end = output.find('\n');
    if (end == std::string::npos)
        return Unfinished(job, RunOutcome::Status::Crashed,
                          "ended without a result (exit status " + std::to_string(WEXITSTATUS(status)) + ")");
    try {
        return RunOutcome::FromJsonLine(output.substr(0, end));
    } catch (const Engine::FormatError& e) {
        return Unfinished(job, RunOutcome::Status::Failed, e.what());
    }
}

}  // namespace

std::vector<RunOutcome> Simulator::Run(const std::vector<Job>& jobs, const Options& options,
                                       const PlayOne& playOne, const Progress& progress) {
    // Sized up front so each job has its own slot: with width 2, job 1 may finish before job 0 and
    // still lands in outcomes[1].
    std::vector<RunOutcome> outcomes(jobs.size());
    std::vector<Worker> running;
    std::size_t next = 0, done = 0;
    const int width = options.Jobs > 0 ? options.Jobs : 1;
    const auto timeout = std::chrono::duration<double>(options.RunTimeoutSeconds);

    auto finish = [&](Worker& w, RunOutcome outcome) {
        outcomes[w.job] = std::move(outcome);
        ::close(w.fd);
        ++done;
        if (progress)
            progress(done, jobs.size());
    };

    while (done < jobs.size()) {
        while (next < jobs.size() && static_cast<int>(running.size()) < width) {
            int pipeFds[2];
            if (::pipe(pipeFds) != 0)
                throw Engine::InvalidOperationError(std::string("simulation: no pipe: ") +
                                                    std::strerror(errno));
            pid_t pid = ::fork();
            if (pid < 0)
                throw Engine::InvalidOperationError(std::string("simulation: cannot fork: ") +
                                                    std::strerror(errno));
            if (pid == 0) {
                ::close(pipeFds[0]);
                for (auto& w : running) ::close(w.fd);
                PlayInChild(jobs[next], playOne, pipeFds[1]);
            }
            ::close(pipeFds[1]);
            // The parent has closed its write end by now; otherwise end of file would not arrive
            // when this child ends, and later children would inherit the descriptor too.
            running.push_back({pid, pipeFds[0], next, {}, std::chrono::steady_clock::now()});
            ++next;
        }

        std::vector<pollfd> fds;
        // Entry i belongs to running[i]. Its revents starts at 0, so a poll that times out leads
        // to no read. The 100 ms limit lets the loop check run timeouts even while the children
        // are silent.
        for (auto& w : running) fds.push_back({w.fd, POLLIN, 0});
        ::poll(fds.data(), fds.size(), 100);

        for (std::size_t i = 0; i < running.size();) {
            Worker& w = running[i];
            bool ended = false;
            if (fds[i].revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                ssize_t n = ::read(w.fd, buffer, sizeof buffer);
                if (n > 0)
                    w.output.append(buffer, static_cast<std::size_t>(n));
                else if (n == 0 || errno != EINTR)
                    ended = true;
            }
            if (ended) {
                int status = 0;
                while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
                }
                finish(w, Collect(jobs[w.job], w.output, status));
            } else if (std::chrono::steady_clock::now() - w.started > timeout) {
                ::kill(w.pid, SIGKILL);
                // SIGKILL cannot be caught or ignored; waiting reaps the child so it does not stay
                // a zombie.
                int status = 0;
                while (::waitpid(w.pid, &status, 0) < 0 && errno == EINTR) {
                }
                finish(w, Unfinished(jobs[w.job], RunOutcome::Status::Stalled,
                                     "no end after " +
                                         std::to_string(static_cast<int>(options.RunTimeoutSeconds)) +
                                         " s of real time"));
            } else {
                ++i;
                continue;
            }
            // Both vectors drop index i together to stay aligned, and i stays put because the next
            // worker has moved into it.
            running.erase(running.begin() + static_cast<std::ptrdiff_t>(i));
            fds.erase(fds.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    return outcomes;
}

}  // namespace Runtime::Simulation
