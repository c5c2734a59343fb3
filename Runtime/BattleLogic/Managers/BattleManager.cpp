/*
 * Carries a run through its level by events: Init and Next play the current node, LayerAdd counts
 * one as done, and a Next after the last node wins the run, while a Defeat turn event loses it.
 * Playing a node starts the walk and, after a delay, sends the messages that open the fight or the
 * event. LayerAdd must come before Next, or the same node is played again. Win and Defeat share
 * the over flag, so whichever comes first settles the result. The chosen pace lives in timeScale,
 * while the engine's own scale also tells whether the battle is paused.
 */
#include "Runtime/BattleLogic/Managers/BattleManager.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/BattleLogic/Managers/DelayActionManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Data/CheatingConfig.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/PayManager.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/Utils/PendingNotice.h"
#include "engine/core/Application.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/StorageUtils/StorageExtensions.h"
#include "toolkit/StorageUtils/StorageObjects.h"

namespace Runtime::BattleLogic::Managers {

using Data::LevelNodeType;
using EventDefine::BattleEvent;
using EventDefine::UIEventDefine;
using BattleOutEnum = BattleEvent::BattleOutEvent::BattleOutEnum;
using TurnTypeEnum = BattleEvent::BattleTurnEvent::TurnTypeEnum;
using SummaryType = UIEventDefine::InBattleUI::SummaryDialogShow::SummaryTypeEnum;
using Quenda::Toolkit::EventUtils::TypeEventSystem;
using Quenda::Toolkit::StorageUtils::StorageExtensions;
using Utils::LogUtil;

void BattleManager::OnCreated() {
    auto& levels = GameLogic::Managers::LevelManager::Instance();
    levelData = levels.CurrentData();
    rules = levels.RulesOf(levels.CurrentTier());
    timeScale = StorageExtensions::GetFloat(this, "timeScale", 1.0f);
    // A scale that would freeze the battle, run it backwards or skip through it is no speed.
    if (!(timeScale > 0.0f && timeScale <= MaxTimeScale)) {
        // The test above is negated so that NaN, which fails every comparison, lands here as well.
        // A stored 10 passes; 0 and 12 do not.
        Utils::PendingNotice::ValueDropped(StorageExtensions::GetKey(this, "timeScale"),
                                           "time scale " + std::to_string(timeScale));
        timeScale = 1.0f;
        StorageExtensions::Delete(this, "timeScale");  // told once
    }
    Engine::Time::SetTimeScale(timeScale);
    auto& bus = TypeEventSystem::Instance();
    // Subscribing comes after levelData and rules are filled, because the handlers read both.
    bus.Subscribe<BattleEvent::BattleOutEvent>(*this, &BattleManager::OnBattleOut);
    bus.Subscribe<BattleEvent::BattleTurnEvent>(*this, &BattleManager::OnBattleTurn);
    TryEditorDebug();
}

void BattleManager::TryEditorDebug() {
    if (!Engine::Application::IsEditor())
        return;
    Data::CheatingConfig::TimeScale = timeScale;
    Engine::Ref<BattleManager> self(this);
    // The setter sits in a static field and can outlive this manager, hence the Ref tested on each
    // call. A value set this way is not written to storage.
    Data::CheatingConfig::ChangeTimeAction = [self](float value) {
        if (!self)
            return;
        self->timeScale = value;
        Data::CheatingConfig::TimeScale = value;
        Engine::Time::SetTimeScale(value);
    };
}

void BattleManager::OnDestroyed() {
    // A battle left while paused or sped up leaves the rest of the game at its normal pace.
    Engine::Time::SetTimeScale(1);
}

bool BattleManager::IsWin() const {
    // With three nodes the indices are 0 to 2, so the run is won once currentLayer reaches 3. A
    // level without nodes counts as won at layer 0.
    return currentLayer >= static_cast<int>(levelData.levelNodes.size());
}

bool BattleManager::IsPlaying() const {
    // Comparing exactly with zero works because PauseGame sets a literal 0 and SetSpeed refuses 0
    // as a pace.
    return Engine::Time::TimeScale() != 0.0f;
}

// The reference points into levelData and is good only until that is replaced, as Reload does. A
// finished level has no current node, so callers ask IsWin first or get the exception.
const Data::LevelNode& BattleManager::CurrentNode() const {
    if (currentLayer < 0 || IsWin())
        throw Engine::InvalidOperationError("BattleManager: layer " + std::to_string(currentLayer) +
                                            " has no node in level " + std::to_string(levelData.id));
    return levelData.levelNodes[static_cast<std::size_t>(currentLayer)];
}

void BattleManager::OnBattleOut(const BattleEvent::BattleOutEvent& battleOut) {
    switch (battleOut.BattleOutType) {
        case BattleOutEnum::Init:
            // Has to precede HandleLevelNode, which asks for the player role and skips the run
            // animation when there is none.
            Init();
            HandleLevelNode(CurrentNode());
            break;
        case BattleOutEnum::Next:
            if (IsWin())
                Win();
            else
                HandleLevelNode(CurrentNode());
            break;
        case BattleOutEnum::LayerAdd:
            // Only counts; the next node starts when Next arrives. In a level of three nodes the
            // third LayerAdd makes this 3, and the following Next wins.
            ++currentLayer;
            break;
        // Messages this class sends itself, such as UpdateRole, ShowEvent and Win, are of the same
        // event type and need no handling here.
        default:
            break;
    }
}

void BattleManager::OnBattleTurn(const BattleEvent::BattleTurnEvent& battleTurn) {
    if (battleTurn.TurnType == TurnTypeEnum::Defeat)
        Defeat();
}

void BattleManager::Init() {
    RoleManager::Instance().InitPlayerRole();
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(
        UIEventDefine::InBattleUI::BattleUIType::UpdateRoleInfo);
}

void BattleManager::HandleLevelNode(const Data::LevelNode& node) {
    BackgroundLogic::BgManager::Instance().ResumeBg();
    if (auto hero = RoleManager::Instance().PlayerRole())
        hero->AnimationControl->PlayAnimation(Roles::AnimationState::Run);
    // The ids are copied: the node belongs to levelData, which a reload may replace.
    std::vector<int> ids = node.nodeIds;
    switch (node.nodeType) {
        case LevelNodeType::Enemy:
        case LevelNodeType::RandomEnemy:
            DelayActionManager::Instance().DelayWork(WalkMillisecond, [ids] {
                // The enemy ids go out before the turn request, so the roles are announced before
                // the fight is asked to begin. The lambda holds its own copy of the ids because it
                // runs 3000 ms later, after this method has returned.
                BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::UpdateRole, ids);
                BattleEvent::BattleTurnEvent::SendEventMessage(TurnTypeEnum::EnterRequest);
            });
            break;
        case LevelNodeType::Event:
        case LevelNodeType::RandomEvent:
            DelayActionManager::Instance().DelayWork(WalkMillisecond, [ids] {
                // An event node asks for no turn; it only hands over the candidate ids.
                BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::ShowEvent, ids);
            });
            break;
        default:
            break;
    }
}

void BattleManager::Win() {
    // A blow the dead hero still strikes back with can fell the last enemy: the run ended already.
    if (over)
        return;
    // Set before any message is sent, so a Next or Defeat raised while those are handled finds the
    // run already ended.
    over = true;
    LogUtil::Log<BattleManager>("游戏胜利!");
    const int coin = Data::TierRules::Scale(
        GameLogic::Managers::PayManager::GetSummaryCoin(levelData.id, currentLayer, true), rules.rewardPercent);
    BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Win, coin);
    UIEventDefine::InBattleUI::SummaryDialogShow::SendEventMessage(coin, SummaryType::Win);
}

void BattleManager::Defeat() {
    if (over)
        return;
    over = true;
    LogUtil::Log<BattleManager>("游戏失败!");
    // currentLayer counts completed nodes, so falling on the third node passes 2. The false marks
    // a lost run, and the one result serves both messages below.
    const int coin = Data::TierRules::Scale(
        GameLogic::Managers::PayManager::GetSummaryCoin(levelData.id, currentLayer, false), rules.rewardPercent);
    BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Defeat, coin);
    UIEventDefine::InBattleUI::SummaryDialogShow::SendEventMessage(coin, SummaryType::Defeat);
}

void BattleManager::PauseGame() {
    Engine::Time::SetTimeScale(0);
}

void BattleManager::ResumeGame() {
    // Takes the pace from the field, so a speed chosen during the pause takes effect now: after a
    // pause and SetSpeed(2), the engine stays at 0 until this sets 2.
    Engine::Time::SetTimeScale(timeScale);
}

void BattleManager::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed <= 0)
        throw Engine::InvalidOperationError("BattleManager: speed " + std::to_string(speed) +
                                            " is not a pace");
    // While paused, only the field and the store change; setting the engine's scale here would end
    // the pause.
    const bool playing = IsPlaying();
    timeScale = speed;
    StorageExtensions::SaveFloat(this, "timeScale", timeScale, true);
    if (playing)
        Engine::Time::SetTimeScale(timeScale);
}

void BattleManager::CycleSpeed() {
    // Exact comparison is fine for 1, 2 and 4, which a float holds exactly. A pace outside the
    // list, such as 3, is not found and leads to 1, just as 4 does.
    const auto* current = std::find(std::begin(Speeds), std::end(Speeds), timeScale);
    const auto* next =
        current == std::end(Speeds) || current + 1 == std::end(Speeds) ? std::begin(Speeds) : current + 1;
    SetSpeed(*next);
}

void BattleManager::Save() {
    StorageExtensions::SaveInt(this, "currentLayer", currentLayer, false);
    // The whole level is stored with its nodes, since currentLayer only means something as an
    // index into that same list.
    StorageExtensions::SaveObject(this, "levelData", levelData, false);
    // Only the tier number is kept; Reload looks its rules up again.
    StorageExtensions::SaveInt(this, "tier", rules.tier, false);
}

void BattleManager::Reload() {
    currentLayer = StorageExtensions::GetInt(this, "currentLayer", 0);
    // Without a stored level, the one OnCreated took from LevelManager stays in place.
    levelData = StorageExtensions::GetObject<Data::LevelData>(this, "levelData", levelData);
    // A run saved before tiers, or on a tier the content no longer has, plays what is left of it.
    rules = GameLogic::Managers::LevelManager::Instance().RulesOf(StorageExtensions::GetInt(this, "tier", 0));
}

}  // namespace Runtime::BattleLogic::Managers
