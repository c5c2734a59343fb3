/*
 * Gathers the statistics of one battle run into a single record. Begin restores that record for a
 * resumed run and settles the seed; after that the frame update adds time and copper gains, while
 * bus events add damage and write the progress at each save. Copper is counted once the Init event
 * has set a baseline. Finish fills in the outcome and sets the finished flag, after which time,
 * copper and damage are no longer added.
 */
#include "Runtime/BattleLogic/Managers/RunRecorder.h"

#include <climits>
#include <cmath>
#include <ctime>

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Data/Skills/SkillData.h"
#include "Runtime/Utils/LogUtil.h"
#include "engine/core/Errors.h"
#include "engine/core/IntMath.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/StorageUtils/StorageExtensions.h"
#include "toolkit/StorageUtils/StorageObjects.h"

ENGINE_REGISTER_COMPONENT(Runtime::BattleLogic::Managers::RunRecorder)

namespace Runtime::BattleLogic::Managers {

using EventDefine::BattleEvent;
using Quenda::Toolkit::StorageUtils::StorageExtensions;
using BattleOutEnum = BattleEvent::BattleOutEvent::BattleOutEnum;

void RunRecorder::OnCreated() {
    // A surplus instance stays unsubscribed; otherwise it would gather a record of its own and
    // write that one at the save event too.
    if (Current() != this)
        return;
    auto& bus = Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
    bus.Subscribe<RecordEvent>(*this, &RunRecorder::OnRecord);
    bus.Subscribe<BattleEvent::BattleOutEvent>(*this, &RunRecorder::OnBattleOut);
}

void RunRecorder::Begin(bool resumed, const std::function<std::optional<int>()>& requestedSeed) {
    if (resumed) {
        // A resumed run goes on with what it had gathered up to its save.
        try {
            std::vector<std::string> trimmed;
            // Stored progress passes through Bounded before it is used, and each cut it reports is
            // logged, so an overlong record shortens the history without stopping the run.
            record = Data::RunRecord::Bounded(
                StorageExtensions::GetObject<Data::RunRecord>(this, "progress", Data::RunRecord{}), trimmed);
            for (auto& note : trimmed)
                Utils::LogUtil::Log<RunRecorder>("存档的记录过长, 已截断: " + note, Engine::LogType::Warning);
        } catch (const Engine::FormatError& error) {
            Utils::LogUtil::Log<RunRecorder>(std::string("存档的记录无法读取: ") + error.what(),
                                             Engine::LogType::Error);
            // Unreadable progress costs the history gathered so far, not the run itself: the
            // record starts again from its defaults.
            record = {};
        }
        // The clock goes on from the saved length, which is in whole seconds.
        seconds = record.lengthSeconds;
        // A seed of 0 means none was kept. With any other value the random source is left as it
        // is; with 0 the resumed run falls through and gets a seed like a new one.
        if (record.seed != 0)
            return;
    }
    // Seeding here, before the run's first draw, makes one seed give the same run for the same
    // choices whatever happened on the home screen before.
    std::optional<int> asked = requestedSeed ? requestedSeed() : std::nullopt;
    // The fresh seed is drawn from 1 upwards, which keeps it apart from 0, the mark for no seed.
    // value_or evaluates its argument even when a seed was asked for, but the Seed call below
    // overrides the effect of that extra draw.
    record.seed = asked.value_or(Engine::Random::Range(1, INT_MAX));
    Engine::Random::Seed(static_cast<std::uint64_t>(record.seed));
}

void RunRecorder::OnUpdate() {
    if (finished)
        return;
    // Unscaled time keeps the length independent of the game's time scale. It is added before the
    // copper check, so time also counts while no baseline exists.
    seconds += Engine::Time::UnscaledDeltaTime();
    // Copper comes from rewards, events and videos and goes to the shop; every gain shows as a
    // rise of the property between two frames.
    if (!lastCopper)
        return;
    if (auto* player = BattlePlayerManager::Current()) {
        const int copper = player->GetProperty(Data::PlayerPropertyEnum::Copper, 0);
        // Copper seen as 50, 80, 30 and 45 in successive frames adds 30 and then 15; the fall to
        // 30 just moves the baseline. A gain and a purchase within one frame count as their net
        // change.
        if (copper > *lastCopper)
            record.copperEarned = Engine::IntMath::Add(record.copperEarned, copper - *lastCopper);
        lastCopper = copper;
    }
}

void RunRecorder::OnRecord(const RecordEvent& e) {
    // Losses arrive as negative values, so zero and positive ones are not damage.
    if (finished || e.Value >= 0)
        return;
    const int amount = Engine::IntMath::Mul(e.Value, -1);
    if (e.Role.As<Roles::PlayerRole>()) {
        Data::RunRecord::AddTo(record.damageTaken, e.RecordName, amount);
        // Each hit on the hero overwrites the last, so the one standing at the end of the run is
        // the final blow. The enemy's name is taken at the same moment so that the two belong
        // together.
        record.finalBlow = {e.RecordName, amount};
        if (auto* roles = RoleManager::Current())
            record.enemyName = roles->EnemyName();
    } else if (e.Role.As<Roles::EnemyRole>()) {
        Data::RunRecord::AddTo(record.damageDealt, e.RecordName, amount);
    }
}

void RunRecorder::OnBattleOut(const BattleEvent::BattleOutEvent& m) {
    switch (m.BattleOutType) {
        case BattleOutEnum::Init:
            // This baseline keeps copper the hero already holds from counting as earned: with 100
            // at Init, a later 120 adds 20.
            if (auto* player = BattlePlayerManager::Current())
                lastCopper = player->GetProperty(Data::PlayerPropertyEnum::Copper, 0);
            break;
        case BattleOutEnum::Save:
            // The exact time stays in seconds and the record gets a rounded copy, so 90.6 is saved
            // as 91 without disturbing the running clock.
            record.lengthSeconds = static_cast<int>(std::lround(seconds));
            StorageExtensions::SaveObject(this, "progress", record, false);
            break;
        default:
            break;
    }
}

const Data::RunRecord& RunRecorder::Finish(bool won, int coin, int professionId,
                                           const std::string& professionName) {
    if (finished)
        return record;
    record.won = won;
    record.coinPaid = coin;
    // Without a battle manager the level fields keep the values they had.
    if (auto* battle = BattleManager::Current()) {
        record.levelId = battle->LevelData().id;
        record.tier = battle->Tier();
        record.layer = battle->CurrentLayer();
        record.nodeCount = static_cast<int>(battle->LevelData().levelNodes.size());
    }
    record.professionId = professionId;
    record.professionName = professionName;
    record.skills.clear();
    // GetSkillData throws for an id without a definition. As finished is set last, such a failure
    // leaves the record open.
    if (auto* skills = SkillManager::Current())
        for (const auto& [id, level] : skills->PlayerSkills())
            record.skills.push_back({id, skills->GetSkillData(id).skillName, level});
    record.finishedAt = static_cast<std::int64_t>(std::time(nullptr));
    record.lengthSeconds = static_cast<int>(std::lround(seconds));
    finished = true;
    return record;
}

}  // namespace Runtime::BattleLogic::Managers
