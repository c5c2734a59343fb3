// Whole processes as a player or a script starts them: `game --headless --fast --frames 12` to the
// home screen of a signed-in player (loading the program and its libraries, the bundles, the
// home scene), and the same program asked only for its version, the floor of starting it at all.
// Real time: most of it is the dynamic loader and the kernel, outside this process; the child's
// user and system time and the pages the kernel made for it (faulted in or populated at once) are
// counters per start: the kernel's share, mapping and filling memory, is most of a start.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string Game = BENCH_BINARY_DIR "/game";

struct Child {
    int status = -1;
    double userMs = 0, systemMs = 0, pages = 0;
};

double Ms(const timeval& t) {
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_usec) / 1e3;
}

Child Spawn(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    Child child;
    rusage usage{};
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0 &&
        wait4(pid, &child.status, 0, &usage) == pid)
        child = {child.status, Ms(usage.ru_utime), Ms(usage.ru_stime), static_cast<double>(usage.ru_minflt)};
    posix_spawn_file_actions_destroy(&quiet);
    return child;
}

int Run(std::vector<std::string> args) {
    return Spawn(std::move(args)).status;
}

// Starts the game once per iteration; the child's times and pages become per-start counters.
void Starts(benchmark::State& state, const std::vector<std::string>& args) {
    double userMs = 0, systemMs = 0, pages = 0;
    for (auto _ : state) {
        Child child = Spawn(args);
        if (child.status != 0) {
            state.SkipWithError("the game failed");
            break;
        }
        userMs += child.userMs;
        systemMs += child.systemMs;
        pages += child.pages;
    }
    state.counters["user_ms"] = benchmark::Counter(userMs, benchmark::Counter::kAvgIterations);
    state.counters["system_ms"] = benchmark::Counter(systemMs, benchmark::Counter::kAvgIterations);
    state.counters["pages"] = benchmark::Counter(pages, benchmark::Counter::kAvgIterations);
}

void BM_HeadlessProcessToHome(benchmark::State& state) {
    const std::string data = BENCH_BINARY_DIR "/bench-data/process-home";
    std::filesystem::remove_all(data);
    // Signed in once by the bot, so each start goes straight home.
    Run({Game, "--headless", "--fast", "--autoplay", "--frames", "600", "--data-dir", data});
    Starts(state, {Game, "--headless", "--fast", "--frames", "12", "--data-dir", data});
}
BENCHMARK(BM_HeadlessProcessToHome)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ProcessVersionOnly(benchmark::State& state) {
    Starts(state, {Game, "--version"});
}
BENCHMARK(BM_ProcessVersionOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
