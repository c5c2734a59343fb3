/*
 * Switches one dialog between a list of recorded runs and the details of a single run, and can
 * start a run again. Each showing of the dialog begins with ShowList, whose lines call ShowDetails
 * with their index. That index is kept in selected, which Replay reads to pick the run. Replay
 * sets profession, level and seed before it asks for the battle scene, after a confirmation if a
 * save exists.
 */
#include "Runtime/WindowLogic/HomeWindowPart/HistoryDialog.h"

#include "Runtime/EventDefine/SceneEventDefine.h"
#include "Runtime/GameLogic/Managers/BattleSaveManager.h"
#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/GameLogic/Managers/RunHistoryManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/Utils/RunRecordText.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/HomeWindowPart/Parts/HistoryLine.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::HomeWindowPart::HistoryDialog)

namespace Runtime::WindowLogic::HomeWindowPart {

using GameLogic::Managers::RunHistoryManager;
using Quenda::Toolkit::Extensions::TransformExtensions;

void HistoryDialog::OnCreated() {
    if (Engine::SceneObject* content = Dialog()) {
        auto& t = content->GetTransform();
        list = Engine::Ref<Engine::ScrollList>(
            TransformExtensions::FindGet<Engine::ScrollList>(t, "ScrollView"));
        empty = Engine::Ref<Engine::SceneObject>(content->Find("Empty"));
        details = Engine::Ref<Engine::SceneObject>(content->Find("Details"));
        detailsText =
            Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "Details/Info"));
        Engine::Ref<HistoryDialog> self(this);
        if (auto* replay = TransformExtensions::FindAdd<Base::CButton>(t, "Details/Replay"))
            replay->OnClick().Add([self] {
                if (self)
                    self->Replay();
            });
        if (auto* back = TransformExtensions::FindAdd<Base::CButton>(t, "Details/Back"))
            back->OnClick().Add([self] {
                if (self)
                    self->ShowList();
            });
    }
    Engine::Ref<HistoryDialog> self(this);
    // Rebuilds the list each time the dialog is shown, so runs recorded since the last time appear
    // and old details do not stay open.
    OnShow.push_back([self] {
        if (self)
            self->ShowList();
    });
}

void HistoryDialog::ShowList() {
    const auto& runs = RunHistoryManager::Instance().Runs();
    // No run is chosen while the list shows, so a call to Replay returns without effect.
    selected = -1;
    if (details)
        details->SetActive(false);
    if (empty)
        empty->SetActive(runs.empty());
    if (!list)
        return;
    list->GetSceneObject().SetActive(true);
    list->Reset(static_cast<int>(runs.size()));
    Engine::Ref<HistoryDialog> self(this);
    for (int i = 0; i < static_cast<int>(runs.size()); ++i) {
        auto& item = list->Item(i);
        // An item that already has its line component keeps it. Adding one without this test could
        // leave two on the same item.
        auto* line = item.GetComponent<Parts::HistoryLine>();
        if (!line)
            line = &item.AddComponent<Parts::HistoryLine>();
        line->Set(Utils::RunRecordText::Line(runs[static_cast<std::size_t>(i)]), [self, i] {
            if (self)
                self->ShowDetails(i);
        });
    }
}

void HistoryDialog::ShowDetails(int index) {
    const auto& runs = RunHistoryManager::Instance().Runs();
    // The index was stored when the list was built, while the runs are read anew on the click, so
    // it is checked against the present size.
    if (index < 0 || index >= static_cast<int>(runs.size()))
        return;
    selected = index;
    if (list)
        list->GetSceneObject().SetActive(false);
    if (empty)
        empty->SetActive(false);
    if (details)
        details->SetActive(true);
    if (detailsText)
        detailsText->SetText(Utils::RunRecordText::Details(runs[static_cast<std::size_t>(index)]));
}

void HistoryDialog::Replay() {
    const auto& runs = RunHistoryManager::Instance().Runs();
    if (selected < 0 || selected >= static_cast<int>(runs.size()))
        return;
    // A copy, because start may run later from the tip's confirm button, when a reference into the
    // history might no longer hold.
    const Data::RunRecord run = runs[static_cast<std::size_t>(selected)];
    auto start = [run] {
        auto& user = GameLogic::Managers::UserManager::Instance();
        // A profession that has no config leaves the current role as it is, and the replay goes on
        // with that one.
        if (user.GetProfessionConfigOfId(run.professionId))
            user.SetCurrentRoleId(run.professionId);
        auto& levels = GameLogic::Managers::LevelManager::Instance();
        // The level changes only if it exists and is open to the user. A run of level 5 with 3 as
        // the highest open level keeps the current level.
        if (const auto* level = levels.Levels().Find(run.levelId);
            level && run.levelId <= levels.UserMaxLevelId())
            levels.SetCurrentData(*level);
        // The seed is requested before the scene change is sent, so that it is already in place
        // when the battle begins.
        RunHistoryManager::Instance().RequestSeed(run.seed);
        EventDefine::SceneEventDefine::ChangeToBattleScene::SendEventMessage();
    };
    auto& save = GameLogic::Managers::BattleSaveManager::Instance();
    if (!save.HasSave()) {
        start();
        return;
    }
    Utils::TipProperty tip("重玩", "重玩将放弃未完成的游戏, 是否继续?");
    // Deleting the save and starting happen only in the confirm action, so the saved run stays
    // until the player agrees.
    tip.ConfirmAction = [start] {
        GameLogic::Managers::BattleSaveManager::Instance().DeleteSave();
        start();
    };
    Utils::TipUtil::Tip(tip);
}

}  // namespace Runtime::WindowLogic::HomeWindowPart
