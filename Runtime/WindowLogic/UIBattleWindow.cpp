/*
 * Once built, the battle screen mostly works by messages. Creation fills the two role panels first
 * and only then subscribes to CommonUiShow, so a role that arrives later has a panel to go to. The
 * handler sorts each bound role by its class into the player's or the enemy's panel. In the other
 * direction, the window's two buttons pause the battle and send the same message type to ask for a
 * dialog, because the window keeps no reference to the dialogs it attached.
 */
#include "Runtime/WindowLogic/UIBattleWindow.h"

#include "Runtime/BattleLogic/Managers/BattleManager.h"
#include "Runtime/BattleLogic/Managers/MessageManager.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/BattleWindowPart/ActionRoleInfo.h"
#include "Runtime/WindowLogic/BattleWindowPart/ItemsInfo.h"
#include "Runtime/WindowLogic/BattleWindowPart/LogFold.h"
#include "Runtime/WindowLogic/BattleWindowPart/PauseDialog.h"
#include "Runtime/WindowLogic/BattleWindowPart/PlayerInfo.h"
#include "Runtime/WindowLogic/BattleWindowPart/RecordInfo.h"
#include "Runtime/WindowLogic/BattleWindowPart/RoleInfoDialog.h"
#include "Runtime/WindowLogic/BattleWindowPart/SpeedButton.h"
#include "Runtime/WindowLogic/BattleWindowPart/SummaryDialog.h"
#include "Runtime/WindowLogic/BattleWindowPart/TurnInfo.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::UIBattleWindow)

namespace Runtime::WindowLogic {

using namespace BattleWindowPart;
using BattleLogic::Managers::BattleManager;
using EventDefine::UIEventDefine;
using Quenda::Toolkit::Extensions::TransformExtensions;
using BattleUIType = UIEventDefine::InBattleUI::BattleUIType;

namespace {
// The event and shop dialogs are named by their registered class, so the window does not
// depend on their headers.
void AttachByName(Engine::SceneObject& window, std::string_view path, std::string_view typeName) {
    // A path the template lacks, or a class name for which the registry returns nothing, is passed
    // over and the rest of the creation goes on. The new component is moved into the object, which
    // owns it from then on.
    if (Engine::SceneObject* object = window.Find(path))
        if (auto component = Engine::ComponentRegistry::Create(typeName))
            object->AddComponent(std::move(component));
}
}  // namespace

void UIBattleWindow::OnCreate() {
    InitInfos();
    InitDialogs();
    InitButtons();
}

void UIBattleWindow::InitInfos() {
    auto& t = GetTransform();
    if (Engine::SceneObject* background = GetSceneObject().Find("HUD/Background")) {
        TransformExtensions::FindAdd<BattleWindowPart::PlayerInfo>(background->GetTransform(), "UserInfo");
        // The log object gets no component from this window; it is handed to the MessageManager
        // singleton instead. The path is relative to the background, so in full it is
        // HUD/Background/BattleInfo.
        if (Engine::SceneObject* log = background->Find("BattleInfo"))
            BattleLogic::Managers::MessageManager::Instance().Init(*log);
    }
    auto* turnInfo = TransformExtensions::FindAdd<TurnInfo>(t, "HUD/TurnInfo");
    auto* recordInfo = TransformExtensions::FindAdd<RecordInfo>(t, "HUD/Record");
    // The turn display needs a point from the record display, so both must be attached before they
    // are linked. With either one missing the link is left out and the other still works.
    if (turnInfo && recordInfo)
        turnInfo->KeepClearOf(recordInfo->ShowPoint());
    TransformExtensions::FindAdd<ItemsInfo>(t, "Items");
    TransformExtensions::FindAdd<SpeedButton>(t, "HUD/SpeedButton");
    playerInfo =
        Engine::Ref<ActionRoleInfo>(TransformExtensions::FindAdd<ActionRoleInfo>(t, "HUD/ActionInfo/player"));
    enemyInfo =
        Engine::Ref<ActionRoleInfo>(TransformExtensions::FindAdd<ActionRoleInfo>(t, "HUD/ActionInfo/enemy"));
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*this, &UIBattleWindow::OnHandleMessage);
}

void UIBattleWindow::InitDialogs() {
    auto& t = GetTransform();
    AttachByName(GetSceneObject(), "Dialog/SkillShopInfo", "SkillShopDialog");
    AttachByName(GetSceneObject(), "Dialog/EventDialog", "EventDialog");
    TransformExtensions::FindAdd<SummaryDialog>(t, "Dialog/SummaryDialog");
    TransformExtensions::FindAdd<PauseDialog>(t, "Dialog/PauseDialog");
    TransformExtensions::FindAdd<RoleInfoDialog>(t, "Dialog/RoleInfoDialog");
}

void UIBattleWindow::InitButtons() {
    auto& t = GetTransform();
    // The click handlers capture a Ref and test it at each click, rather than relying on a bare
    // this that may no longer point to a window.
    Engine::Ref<UIBattleWindow> self(this);
    if (auto* pause = TransformExtensions::FindAdd<Base::CButton>(t, "HUD/SystemButton"))
        pause->OnClick().Add([self] {
            if (self)
                self->Pause();
        });
    if (auto* info = TransformExtensions::FindAdd<Base::CButton>(t, "HUD/Background/Btns/SkillInfo"))
        info->OnClick().Add([self] {
            if (self)
                self->ShowSkillInfo();
        });
    TransformExtensions::FindAdd<LogFold>(t, "HUD/Background/Btns/LogFold");
}

void UIBattleWindow::OnHandleMessage(const UIEventDefine::InBattleUI::CommonUiShow& m) {
    // Pause and RoleInfoShow, which this window sends itself, use the same message type and stop
    // at this test.
    if (m.BattleUIType != BattleUIType::BindingUi)
        return;
    // The pointer form of any_cast gives null on a mismatch instead of throwing, and it matches
    // the exact type only. A sender must store a Ref<Role>: a Ref<PlayerRole> or an empty Ob
    // counts as no role.
    const auto* role = std::any_cast<Engine::Ref<BattleLogic::Roles::Role>>(&m.Ob);
    // A message without a role clears the enemy's panel only; the player's panel keeps the role it
    // was last given.
    if (!role || !*role) {
        if (enemyInfo)
            enemyInfo->SetRole({});
        return;
    }
    // The cast serves as a test of the class; the panel is given the Ref<Role> from the message.
    if (auto hero = role->As<BattleLogic::Roles::PlayerRole>()) {
        if (playerInfo)
            playerInfo->SetRole(*role);
        return;
    }
    // A role that is neither player nor enemy is replaced by an empty Ref, so the enemy's panel is
    // cleared rather than showing it.
    if (enemyInfo)
        enemyInfo->SetRole(
            role->As<BattleLogic::Roles::EnemyRole>() ? *role : Engine::Ref<BattleLogic::Roles::Role>());
}

void UIBattleWindow::Pause() {
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(BattleUIType::Pause);
    BattleManager::Instance().PauseGame();
}

// PauseGame runs before the message goes out, so a listener gets it with the pause already
// requested. Pause() does the two in the reverse order.
void UIBattleWindow::ShowSkillInfo() {
    BattleManager::Instance().PauseGame();
    UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(BattleUIType::RoleInfoShow);
}

}  // namespace Runtime::WindowLogic
