#include "Runtime/GameLogic/Managers/BattleSaveManager.h"

#include <algorithm>
#include <cctype>

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Managers/RunRecorder.h"
#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/RunHistoryManager.h"
#include "Runtime/GameLogic/Managers/RunSaveCheck.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/Utils/PendingNotice.h"
#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "toolkit/StorageUtils/StorageExtensions.h"

namespace Runtime::GameLogic::Managers {

using Quenda::Toolkit::StorageUtils::StorageExtensions;

namespace {
// Boolean text as the stored flag writes it; letter case and surrounding spaces are accepted.
std::optional<bool> ParseBool(std::string text) {
    // Taken as unsigned char because std::isspace is undefined for negative values, which bytes of
    // non-ASCII text can have in a plain char.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    text.erase(text.begin(), std::find_if(text.begin(), text.end(), notSpace));
    // base() points just past the last non-space character, so only the trailing spaces go; text
    // of spaces alone is already empty here and ends as nullopt.
    text.erase(std::find_if(text.rbegin(), text.rend(), notSpace).base(), text.end());
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    if (text == "true")
        return true;
    if (text == "false")
        return false;
    return std::nullopt;
}
}  // namespace

void BattleSaveManager::OnSingletonInit() {
    const std::string text = StorageExtensions::GetString(this, "hasSaved", "False");
    std::optional<bool> flag = ParseBool(text);
    // A flag that is neither would make every start fail; the player can still play a new run.
    if (!flag) {
        Utils::PendingNotice::ValueDropped(StorageExtensions::GetKey(this, "hasSaved"),
                                           "'" + text + "' is neither True nor False");
        StorageExtensions::SaveString(this, "hasSaved", "False", false);  // told once
    }
    hasSaved = flag.value_or(false);
}

// Clears the flag alone. What the managers have stored is not erased here, but TryReadSave does
// not load it while the flag is false.
void BattleSaveManager::DeleteSave() {
    StorageExtensions::SaveString(this, "hasSaved", "False", true);
    hasSaved = false;
}

bool BattleSaveManager::TryReadSave() {
    using namespace BattleLogic::Managers;
    battleBeans.clear();
    auto add = [this](auto& manager) {
        battleBeans.push_back({Engine::Ref<Engine::Component>(&manager), &manager});
    };
    add(BattleManager::Instance());
    add(RoleManager::Instance());
    add(SkillManager::Instance());
    add(BattlePlayerManager::Instance());
    if (!hasSaved)
        return true;
    if (auto problem = RunSaveCheck::Find()) {
        Utils::PendingNotice::RunDamaged(problem->key, problem->reason);
        DeleteSave();
        return false;
    }
    for (auto& bean : battleBeans) bean.save->Reload();
    RestoreDraws();
    return true;
}

void BattleSaveManager::RestoreDraws() {
    // A save from before the random source was kept resumes drawing from wherever it stands.
    const std::string state = StorageExtensions::GetString(this, "randomState", "");
    if (!state.empty() && !Engine::Random::RestoreState(state))
        Utils::LogUtil::Log<BattleSaveManager>("存档的随机状态无法读取，继续的旅程将与原旅程不同",
                                               Engine::LogType::Warning);
    using BackgroundLogic::BgEnum;
    auto landscape = Engine::EnumFromString<BgEnum>(StorageExtensions::GetString(this, "landscape", ""));
    if (auto* bg = BackgroundLogic::BgManager::Current(); bg && landscape)
        bg->LoadBgGroup(*landscape);
}

void BattleSaveManager::Save() {
    using namespace BattleLogic::Managers;
    // Every owner writes without flushing; the flag's flush makes the whole save durable at once.
    for (auto& bean : battleBeans) {
        if (!bean.alive)
            throw Engine::InvalidOperationError("Save of a battle scene that is gone");
        bean.save->Save();
    }
    // The random source as it stands now, so that a resumed run draws the same next enemy, event
    // and shop as this one will; and the landscape, drawn before the run began.
    StorageExtensions::SaveString(this, "randomState", Engine::Random::State(), false);
    if (auto* bg = BackgroundLogic::BgManager::Current())
        StorageExtensions::SaveString(this, "landscape", Engine::EnumToString(bg->BgGroup()), false);
    // What the save holds, logged before it becomes durable, so that any save met later can be
    // told from a torn one.
    auto hero = RoleManager::Instance().PlayerRole();
    const int* hp = hero ? hero->Current.Find(Data::RolePropertyEnum::Hp) : nullptr;
    Utils::LogUtil::Log<BattleSaveManager>(
        "保存旅程：第" + std::to_string(BattleManager::Instance().CurrentLayer()) + "层，铜币" +
        std::to_string(BattlePlayerManager::Instance().GetProperty(Data::PlayerPropertyEnum::Copper, 0)) +
        "，生命" + std::to_string(hp ? *hp : 0) + "，技能" +
        std::to_string(SkillManager::Instance().PlayerSkills().Count()) + "个，金币" +
        std::to_string(UserManager::Instance().Coin()));
    hasSaved = true;
    StorageExtensions::SaveString(this, "hasSaved", "True", true);
}

void BattleSaveManager::FinishRun(bool isWin, int reward) {
    auto& user = UserManager::Instance();
    if (auto* recorder = BattleLogic::Managers::RunRecorder::Current(); recorder && !recorder->Finished()) {
        const auto* profession = user.CurrentProfessionConfig();
        RunHistoryManager::Instance().Add(recorder->Finish(isWin, reward, user.CurrentRoleId(),
                                                           profession ? profession->professionName : ""));
    }
    user.AddCoin(reward, false);
    if (isWin)
        LevelManager::Instance().Win(false);
    DeleteSave();
    Utils::LogUtil::Log<BattleSaveManager>(std::string("旅程结束：") + (isWin ? "胜利" : "失败") + "，奖励" +
                                           std::to_string(reward) + "金币，金币" +
                                           std::to_string(UserManager::Instance().Coin()));
}

}  // namespace Runtime::GameLogic::Managers
