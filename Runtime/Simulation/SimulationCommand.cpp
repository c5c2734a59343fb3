/*
 * Turns the command's settings into a list of jobs, has the Simulator play them and writes out
 * what came back. Run handles single runs and hands over to RunSessions when a session length is
 * set; both give the Simulator one function that plays a job and one that reports progress. The
 * table is printed first, then the JSON, the outcomes and the chart are written in that order when
 * asked for. A file that cannot be written ends the command at once with 1, so status 5 for
 * troubled runs is only reached when the output is complete.
 */
#include "Runtime/Simulation/SimulationCommand.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "Runtime/AutoPlay/PlayerPolicy.h"
#include "Runtime/Simulation/ProgressReporter.h"
#include "Runtime/Simulation/SessionReport.h"
#include "Runtime/Simulation/SimulatedRun.h"
#include "Runtime/Simulation/SimulatedSession.h"
#include "Runtime/Simulation/SimulationReport.h"
#include "Runtime/Simulation/Simulator.h"
#include "engine/assets/AssetSystem.h"

namespace Runtime::Simulation {
namespace {

bool WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes what is still buffered, so the test below also sees an error that comes only
    // then, such as a full disk. A failed open leaves the stream in a failed state too, so one
    // test covers all three steps.
    file.close();
    if (file)
        return true;
    std::fprintf(stderr, "Cannot write %s\n", path.c_str());
    return false;
}

// One line per outcome, for figures the report does not sum up.
bool WriteOutcomes(const std::optional<std::filesystem::path>& path, const std::vector<RunOutcome>& outcomes) {
    // No path asked for counts as success, so callers need only test the result.
    if (!path)
        return true;
    std::string lines;
    for (const auto& o : outcomes) lines += o.ToJsonLine() + "\n";
    return WriteFile(*path, lines);
}

}  // namespace

std::vector<int> SimulationCommand::Ids(const std::filesystem::path& folder) {
    std::vector<int> ids;
    // With an error code, a folder that cannot be opened gives an empty list instead of an
    // exception; the callers test for that.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".json")
            continue;
        std::ifstream file(entry.path());
        // The last argument turns parse exceptions off: a malformed file yields a discarded value,
        // which is no object and is skipped below.
        auto json = nlohmann::json::parse(file, nullptr, false);
        if (json.is_object() && json.contains("id") && json["id"].is_number_integer())
            ids.push_back(json["id"].get<int>());
    }
    // Directory order is unspecified; sorting gives the same job order on every machine. Ids found
    // twice stay in twice.
    std::sort(ids.begin(), ids.end());
    return ids;
}

int SimulationCommand::Run(const Settings& settings) {
    const auto data = Engine::AssetSystem::ContentRoot() / "data";
    // An id given in the settings is not looked up in the content here; SimulatedRun reports a run
    // as failed when the game played another one.
    const std::vector<int> professions =
        settings.Profession ? std::vector<int>{*settings.Profession} : Ids(data / "ProfessionConfig");
    // Leaves before the levels are listed: Level, Upgrades and Forgo play no part in a session.
    if (settings.Session > 0)
        return RunSessions(settings, professions, data);
    const std::vector<int> levels =
        settings.Level ? std::vector<int>{*settings.Level} : Ids(data / "LevelData");
    if (professions.empty() || levels.empty()) {
        std::fprintf(stderr, "No professions or levels found in %s: give --profession and --level\n",
                     data.c_str());
        return 1;
    }

    // Single runs use one policy, the first given; the others are ignored.
    const auto policy =
        settings.Policies.empty() ? AutoPlay::PlayerPolicy::Style::Casual : settings.Policies.front();
    // Each group gets the same seeds from 1 up, so groups are compared on equal terms. 3
    // professions, 4 levels and 50 runs make 600 jobs.
    std::vector<Simulator::Job> jobs;
    for (int profession : professions)
        for (int level : levels)
            for (int seed = 1; seed <= settings.Runs; ++seed)
                jobs.push_back(
                    {static_cast<std::uint64_t>(seed), profession, level, policy, settings.Focus, settings.Forgo});
    Simulator::Options options;
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    options.Jobs = settings.Jobs > 0 ? settings.Jobs
                                     : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // Progress goes to stderr, so stdout carries the table alone and can be redirected; the
    // reporter is told whether stderr is a terminal.
    ProgressReporter progress(stderr, ::isatty(STDERR_FILENO) == 1);
    const int upgrades = settings.Upgrades;
    auto outcomes = Simulator::Run(
        jobs, options, [upgrades](const Simulator::Job& job) { return SimulatedRun::Play(job, upgrades); },
        [&](std::size_t done, std::size_t total) { progress.Report(done, total); });

    // An outcome that did not finish may lack the name, so one named outcome is enough for all
    // groups of its profession.
    std::map<int, std::string> names;
    for (const auto& o : outcomes)
        if (!o.ProfessionName.empty())
            names[o.Profession] = o.ProfessionName;
    SimulationReport report(outcomes, names, upgrades);
    std::fputs(report.Table().c_str(), stdout);
    if (settings.Out && !WriteFile(*settings.Out, report.Json()))
        return 1;
    if (!WriteOutcomes(settings.Outcomes, outcomes))
        return 1;
    if (settings.Chart && !WriteFile(*settings.Chart, report.Chart()))
        return 1;
    return report.Problems().empty() ? 0 : 5;
}

int SimulationCommand::RunSessions(const Settings& settings, const std::vector<int>& professions,
                                   const std::filesystem::path& data) {
    using Style = AutoPlay::PlayerPolicy::Style;
    // Only the number of levels and tiers is passed on, not their ids.
    const int levels = static_cast<int>(Ids(data / "LevelData").size());
    const int tiers = static_cast<int>(Ids(data / "TierData").size());
    if (professions.empty() || levels == 0) {
        std::fprintf(stderr, "No professions or levels found in %s\n", data.c_str());
        return 1;
    }
    std::vector<Style> policies = settings.Policies;
    if (policies.empty())
        policies = {Style::Novice, Style::Casual, Style::Expert};
    // The level is 0 because a climbing bot picks its own. 2 professions, the 3 default policies
    // and 10 seeds make 60 sessions.
    std::vector<Simulator::Job> jobs;
    for (int profession : professions)
        for (Style policy : policies)
            for (int seed = 1; seed <= settings.Runs; ++seed)
                jobs.push_back({static_cast<std::uint64_t>(seed), profession, 0, policy, settings.Focus});
    // The timeout grows with the session: 20 runs get 120 + 5 * 20 = 220 seconds.
    Simulator::Options options;
    options.Jobs = settings.Jobs > 0 ? settings.Jobs
                                     : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // A session is many runs: each gets the time a single run has.
    options.RunTimeoutSeconds = 120 + 5.0 * settings.Session;
    ProgressReporter progress(stderr, ::isatty(STDERR_FILENO) == 1);
    const int runs = settings.Session;
    // The outcomes must come back in the order of the jobs: the loop below pairs them by index.
    auto outcomes = Simulator::Run(
        jobs, options, [runs](const Simulator::Job& job) { return SimulatedSession::Play(job, runs); },
        [&](std::size_t done, std::size_t total) { progress.Report(done, total); });
    // A session that crashed has no outcome of its own to name its policy.
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        if (outcomes[i].Policy.empty())
            outcomes[i].Policy = AutoPlay::PlayerPolicy::Name(jobs[i].Policy);

    SessionReport report(outcomes, runs, levels, tiers);
    std::fputs(report.Table().c_str(), stdout);
    if (settings.Out && !WriteFile(*settings.Out, report.Json()))
        return 1;
    if (!WriteOutcomes(settings.Outcomes, outcomes))
        return 1;
    if (settings.Chart && !WriteFile(*settings.Chart, report.Chart()))
        return 1;
    return report.Problems().empty() ? 0 : 5;
}

}  // namespace Runtime::Simulation
