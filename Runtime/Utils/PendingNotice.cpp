/*
 * Collects problems as flags and turns them into a single tip. The reporting methods log at once
 * and set a flag in one shared Pending; PendingText picks a line from those flags and from what
 * Prefs reports, and ShowPending shows it and clears the flags.
 */
#include "Runtime/Utils/PendingNotice.h"

#include <utility>

#include "Runtime/Utils/LogUtil.h"
#include "Runtime/Utils/SimpleTip.h"
#include "engine/prefs/Prefs.h"

namespace Runtime::Utils {
namespace {

// What the player has not been told yet.
struct Pending {
    // The two Told flags record what was already announced; the other three are problems still
    // waiting. All start false, which is what Reset returns to.
    bool runDamaged = false;
    bool cannotSaveTold = false;
    bool storeLossTold = false;
    bool valueDropped = false;
    bool battleFailed = false;
};

Pending& ThePending() {
    static Pending pending;
    return pending;
}

void LogProblem(std::string_view key, std::string_view reason, std::string_view outcome) {
    LogUtil::Log(std::string("PendingNotice:") + std::string(key) + ": " + std::string(reason) + "; " +
                     std::string(outcome),
                 Engine::LogType::Warning);
}

// What the store itself reports is told once per session, as it stays true.
bool CannotSave() {
    return !ThePending().cannotSaveTold && !Engine::Prefs::SavingProblem().empty();
}
Engine::Prefs::LoadLoss StoreLoss() {
    return ThePending().storeLossTold ? Engine::Prefs::LoadLoss::None : Engine::Prefs::LastLoadLoss();
}

}  // namespace

void PendingNotice::ValueDropped(std::string_view key, std::string_view reason) {
    LogProblem(key, reason, "using its default");
    ThePending().valueDropped = true;
}

void PendingNotice::RunDamaged(std::string_view key, std::string_view reason) {
    LogProblem(key, reason, "the saved run is deleted");
    ThePending().runDamaged = true;
}

void PendingNotice::BattleFailed(std::string_view reason) {
    LogUtil::Log("PendingNotice:the battle cannot start: " + std::string(reason) + "; back home",
                 Engine::LogType::Error);
    ThePending().battleFailed = true;
}

// One line: the most important problem; the others are in the log.
std::string PendingNotice::PendingText() {
    const Pending& pending = ThePending();
    const std::pair<bool, const char*> lines[] = {
        {pending.runDamaged, "存档已损坏，无法恢复上次的旅程"},
        {StoreLoss() == Engine::Prefs::LoadLoss::WholeFile, "存档文件损坏，已备份并重新开始"},
        {CannotSave(), "无法保存存档，本次进度不会保留"},
        {pending.battleFailed, "战斗无法开始，已返回主页"},
        {pending.valueDropped || StoreLoss() == Engine::Prefs::LoadLoss::Entries,
         "部分存档数据无效，已恢复默认值"},
    };
    // The order of the array is the priority: with runDamaged and battleFailed both set, only the
    // damaged save is named.
    for (const auto& [when, line] : lines)
        if (when)
            return line;
    return {};
}

// The text and savingTold must be taken before Reset, which wipes the flags they read. The Told
// flags are then put back, so StoreLoss gives None from here on, while a saving problem that first
// appears later can still be told.
void PendingNotice::ShowPending() {
    std::string text = PendingText();
    const bool savingTold = ThePending().cannotSaveTold || CannotSave();
    Reset();
    ThePending().cannotSaveTold = savingTold;
    ThePending().storeLossTold = true;
    if (!text.empty())
        SimpleTip::Show(text);
}

// Clears the Told flags too, so a call on its own lets the store's problems be told again.
void PendingNotice::Reset() {
    ThePending() = Pending{};
}

}  // namespace Runtime::Utils
