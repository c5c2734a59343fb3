/*
 * Plays a chain of runs in one world and collects a short record of each while the game is still
 * going. The bot calls OnBackHome after a run, and the handler copies the front of the run history
 * into outcome.Session. Once the loop ends, the length of that list tells whether the session was
 * completed. Scene loading and the headless loop are those of SimulatedRun.
 */
#include "Runtime/Simulation/SimulatedSession.h"

#include "Runtime/AutoPlay/AutoPlayer.h"
#include "Runtime/GameLogic/Managers/RunHistoryManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/Simulation/SimulatedRun.h"
#include "engine/core/Debug.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Runtime::Simulation {

RunOutcome SimulatedSession::Play(const Simulator::Job& job, int runs) {
    using namespace Runtime::GameLogic::Managers;
    Engine::Debug::SetEcho(false);
    Engine::Prefs::OpenInMemory();
    Engine::Random::Seed(job.Seed);

    RunOutcome outcome;
    outcome.Seed = job.Seed;
    outcome.Profession = job.Profession;
    outcome.Policy = AutoPlay::PlayerPolicy::Name(job.Policy);
    Engine::World world;
    SimulatedRun::LoadFirstScene();
    auto& bot = world.CreateObject("AutoPlayer").AddComponent<AutoPlay::AutoPlayer>();
    AutoPlay::AutoPlayer::Settings settings;
    settings.runs = runs;
    settings.profession = job.Profession;
    settings.style = job.Policy;
    settings.seed = job.Seed;
    settings.climb = true;
    settings.focus = job.Focus;
    bot.SetSettings(settings);
    // The history keeps only the last runs: each is taken as the bot comes home from it.
    bot.OnBackHome = [&outcome](int finished) {
        const auto& records = RunHistoryManager::Instance().Runs();
        // Keeps at most one entry per finished run: when two are stored and the callback comes
        // again with `finished` at 2, nothing is added.
        if (records.empty() || static_cast<int>(outcome.Session.size()) >= finished)
            return;
        const auto& r = records.front();
        // The coins are those held at this moment, so they depend on when the bot makes the call.
        outcome.Session.push_back({r.levelId, r.tier, r.won, r.coinPaid, UserManager::Instance().Coin()});
        outcome.ProfessionName = r.professionName;
    };
    Engine::Ref<AutoPlay::AutoPlayer> alive(&bot);
    // The frames are one budget for the whole session, so a short run leaves more to the others: 3
    // runs share 6,480,000 frames.
    SimulatedRun::PlayHeadless(world, MaxFramesPerRun * runs);

    // A session cut short keeps the runs it collected, but counts as stalled: 7 of 10 runs give
    // "the session ended after 7 runs".
    if (!alive || alive->Stalled() || static_cast<int>(outcome.Session.size()) < runs) {
        outcome.RunStatus = RunOutcome::Status::Stalled;
        outcome.Problem = alive && alive->Stalled()
                              ? "the bot found nothing to do for a minute of game time after run " +
                                    std::to_string(outcome.Session.size())
                              : "the session ended after " + std::to_string(outcome.Session.size()) + " runs";
        return outcome;
    }
    // A session counts as won when at least one of its runs was.
    for (const auto& r : outcome.Session) outcome.Won = outcome.Won || r.Won;
    return outcome;
}

}  // namespace Runtime::Simulation
