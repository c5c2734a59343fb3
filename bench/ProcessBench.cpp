// Whole processes as a player or a script starts them: `game --headless --fast --frames 12` to the
// home screen of a signed-in player (loading the program and its libraries, the bundles, the
// home scene), and the same program asked only for its version, the floor of starting it at all.
// Real time: most of it is the dynamic loader and the kernel, outside this process.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

extern char** environ;

namespace {

const std::string Game = BENCH_BINARY_DIR "/game";

int Run(std::vector<std::string> args) {
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0)
        waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&quiet);
    return status;
}

void BM_HeadlessProcessToHome(benchmark::State& state) {
    const std::string data = BENCH_BINARY_DIR "/bench-data/process-home";
    std::filesystem::remove_all(data);
    // Signed in once by the bot, so each start goes straight home.
    Run({Game, "--headless", "--fast", "--autoplay", "--frames", "600", "--data-dir", data});
    for (auto _ : state)
        if (Run({Game, "--headless", "--fast", "--frames", "12", "--data-dir", data}) != 0)
            state.SkipWithError("the game failed");
}
BENCHMARK(BM_HeadlessProcessToHome)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_ProcessVersionOnly(benchmark::State& state) {
    for (auto _ : state)
        if (Run({Game, "--version"}) != 0)
            state.SkipWithError("the game failed");
}
BENCHMARK(BM_ProcessVersionOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
