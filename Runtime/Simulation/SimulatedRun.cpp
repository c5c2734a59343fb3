/*
 * Sets up a throwaway player state, lets the bot play one run of the game and turns the newest run
 * history record into a RunOutcome. Play first prepares the process (store, random seed, opened
 * levels, coins), then builds the world, loads the first scene and attaches the bot, and only then
 * starts the loop. The history is read after the loop has ended, and the record is checked against
 * the job before its figures are copied. LoadFirstScene and PlayHeadless hold the two steps a
 * simulated session needs as well.
 */
#include "Runtime/Simulation/SimulatedRun.h"

#include <algorithm>
#include <climits>

#include "Runtime/AutoPlay/AutoPlayer.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/RunHistoryManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/backend/MainLoop.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace Runtime::Simulation {

RunOutcome SimulatedRun::Play(const Simulator::Job& job, int upgradeCoins) {
    using Quenda::Toolkit::StorageUtils::StorageExtensions;
    using namespace Runtime::GameLogic::Managers;
    // The store and the seed are set before the world exists, so that nothing in the game reads
    // another store or draws a random number from an unseeded generator.
    Engine::Debug::SetEcho(false);
    Engine::Prefs::OpenInMemory();
    Engine::Random::Seed(job.Seed);
    // RequestSeed takes an int, so a seed outside 1..INT_MAX is not passed on rather than cut down
    // to a different one.
    if (job.Seed > 0 && job.Seed <= static_cast<std::uint64_t>(INT_MAX))
        RunHistoryManager::Instance().RequestSeed(static_cast<int>(job.Seed));

    // Declared before the world, so it is destroyed after it: the bot's callback below keeps a
    // reference to this object.
    RunOutcome outcome;
    outcome.Seed = job.Seed;
    outcome.Profession = job.Profession;
    outcome.Level = job.Level;
    outcome.Policy = AutoPlay::PlayerPolicy::Name(job.Policy);
    Engine::World world;
    // Saved after the in-memory store is opened and before the first scene loads, so the game
    // starts with them in place.
    StorageExtensions::SaveInt(&LevelManager::Instance(), "userMaxLevelId", job.Level, false);
    if (upgradeCoins > 0)
        StorageExtensions::SaveInt(&UserManager::Instance(), "Coin", upgradeCoins, false);
    LoadFirstScene();
    auto& bot = world.CreateObject("AutoPlayer").AddComponent<AutoPlay::AutoPlayer>();
    // The values go by position, so their order must match the fields of Settings: one run, and no
    // climbing.
    bot.SetSettings({1, job.Level, job.Profession, job.Policy, job.Seed, false, job.Focus, job.Forgo});
    bot.OnEventChoice = [&outcome](const std::string& event, int choice, int choices) {
        outcome.EventChoices.push_back({event, choice, choices});
    };
    // The game may destroy the bot's object while it plays; this reference can be tested
    // afterwards, where `bot` itself could dangle.
    Engine::Ref<AutoPlay::AutoPlayer> alive(&bot);
    // MaxFrames is 2,160,000: at 60 frames a second, 36,000 seconds.
    PlayHeadless(world, MaxFrames);

    const auto& runs = RunHistoryManager::Instance().Runs();
    // `alive` is tested first because the checks after it go through it.
    if (!alive || alive->Stalled() || alive->RunsFinished() < 1 || runs.empty()) {
        outcome.RunStatus = RunOutcome::Status::Stalled;
        outcome.Problem = alive && alive->Stalled() ? "the bot found nothing to do for a minute of game time"
                                                    : "the run did not end";
        return outcome;
    }
    const auto& record = runs.front();
    // The bot plays what the game offers: a profession or a level the content lacks is not played.
    if (record.professionId != job.Profession || record.levelId != job.Level) {
        // Failed, not Stalled: a run did end, but its figures would be counted under the wrong
        // profession or level, so none are copied.
        outcome.RunStatus = RunOutcome::Status::Failed;
        outcome.Problem = "played profession " + std::to_string(record.professionId) + " on level " +
                          std::to_string(record.levelId) + ": the content has no such profession or level";
        return outcome;
    }
    // From here on the record is known to be of this job. In the skill list below, a skill at
    // level 3 is entered three times, and one at level 0 still once.
    outcome.ProfessionName = record.professionName;
    outcome.Won = record.won;
    outcome.LayersReached = record.layer;
    outcome.Nodes = record.nodeCount;
    outcome.CopperEarned = record.copperEarned;
    outcome.CoinsPaid = record.coinPaid;
    outcome.GameSeconds = record.lengthSeconds;
    if (!record.won)
        outcome.EndedBy = record.enemyName;
    // The record keeps a skill once with its level; each level was a purchase of its own.
    for (const auto& skill : record.skills)
        outcome.SkillsBought.insert(outcome.SkillsBought.end(), static_cast<std::size_t>(std::max(1, skill.level)),
                                    skill.name);
    outcome.Forgone = alive->Policy().Forgone();
    return outcome;
}

void SimulatedRun::PlayHeadless(Engine::World& world, std::int64_t maxFrames) {
    Engine::HeadlessBackend backend(true);
    std::string error;
    if (!backend.Open(error))
        throw Engine::InvalidOperationError(error);
    Engine::MainLoop::Options loop;
    loop.maxFrames = maxFrames;
    Engine::MainLoop::Run(world, backend, loop);
}

void SimulatedRun::LoadFirstScene() {
    auto first = Engine::Resources::LoadScene("Boot");
    if (!first)
        throw Engine::InvalidOperationError("the first scene cannot be loaded from " +
                                            Engine::Resources::Root().string());
    first->Load();
}

}  // namespace Runtime::Simulation
