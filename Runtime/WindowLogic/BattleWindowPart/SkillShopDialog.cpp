// Layout expected under the dialog's own object (child paths):
//   Visible                          the visible root, inactive while hidden
//   Visible/BasePlate                the plate
//   Visible/BasePlate/Title/Info     Text: "技能商店"
//   Visible/BasePlate/Close          the close button: leave the shop
//   Visible/BasePlate/bg             the content area (the base dialog's)
//   Visible/BasePlate/ScrollView     ScrollRect (content: its child "Content") + ScrollList;
//                                    the items are "SkillCommodity" templates (Text children
//                                    "Name", "Info", "Cost"; child "Finish", inactive)
//   Visible/BasePlate/BtnSkillInfo   button: the hero's skills
//   Visible/BasePlate/BtnAd          button: a new offer after a rewarded video
#include "Runtime/WindowLogic/BattleWindowPart/SkillShopDialog.h"

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/BattleLogic/Managers/DelayActionManager.h"
#include "Runtime/BattleLogic/Managers/RoleManager.h"
#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/Data/Skills/SkillBean.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/GameLogic/ThirdInterface/IAdInterface.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/BattleWindowPart/SkillCommodity.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::SkillShopDialog)

namespace Runtime::WindowLogic::BattleWindowPart {

using EventDefine::BattleEvent;
using EventDefine::UIEventDefine;
using Quenda::Toolkit::Extensions::TransformExtensions;
using BattleOutEnum = BattleEvent::BattleOutEvent::BattleOutEnum;
using BattleUIType = UIEventDefine::InBattleUI::BattleUIType;

// The action captures nothing, so it can run after the delay without needing the dialog.
SkillShopDialog::SkillShopDialog()
    : nextAction([] { BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Next); }) {}

void SkillShopDialog::OnCreated() {
    Engine::Ref<SkillShopDialog> self(this);
    if (Engine::SceneObject* plate = BasePlate()) {
        auto& transform = plate->GetTransform();
        skillInfo = Engine::Ref<Base::CButton>(
            TransformExtensions::FindAdd<Base::CButton>(transform, "BtnSkillInfo"));
        // The hero's skills are asked for by message; RoleInfoDialog listens for this kind and
        // draws itself over its own path.
        if (skillInfo)
            skillInfo->OnClick().Add([] {
                UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(BattleUIType::RoleInfoShow);
            });
        refresh = Engine::Ref<Base::CButton>(TransformExtensions::FindAdd<Base::CButton>(transform, "BtnAd"));
        if (refresh)
            refresh->OnClick().Add([self] {
                if (self)
                    self->Refresh();
            });
        scrollView = Engine::Ref<Engine::ScrollList>(
            TransformExtensions::FindGet<Engine::ScrollList>(transform, "ScrollView"));
    }
    // The first message opens the shop with an offer, the second shuts it for good at the end of
    // the run.
    auto& bus = Quenda::Toolkit::EventUtils::TypeEventSystem::Instance();
    bus.Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*this, &SkillShopDialog::OnShowSkillShop);
    bus.Subscribe<UIEventDefine::InBattleUI::SummaryDialogShow>(*this, &SkillShopDialog::OnSummary);
}

void SkillShopDialog::OnStarted() {
    if (TitleTxt())
        TitleTxt()->SetText("技能商店");
}

// Opens the shop with the offer in the message's Ob. Other kinds of the shared message are
// dropped, and so is an offer that arrives after the summary.
void SkillShopDialog::OnShowSkillShop(const UIEventDefine::InBattleUI::CommonUiShow& message) {
    if (message.BattleUIType != BattleUIType::SkillShop || runOver)
        return;
    // The pointer form of any_cast gives null for an empty or differently typed payload instead of
    // throwing, so the mismatch can be logged first. Ob has to hold the SkillBean itself, not a
    // pointer to one.
    const auto* bean = std::any_cast<Data::Skills::SkillBean>(&message.Ob);
    if (!bean) {
        Engine::Debug::LogAssertion("skillBean != null");
        throw Engine::NullReferenceError("SkillShop carries no SkillBean");
    }
    if (!scrollView)
        throw Engine::NullReferenceError("the skill shop has no ScrollView");
    // One item per offered skill, all with the bean's single price coefficient. AddCard appends to
    // skillCardInfos, so the cards of an earlier offer should have gone through Clear by now.
    scrollView->Reset(static_cast<int>(bean->List.size()));
    for (std::size_t i = 0; i < bean->List.size(); ++i)
        AddCard(bean->PriceCoefficient, scrollView->Item(static_cast<int>(i)), bean->List[i]);
    // Puts the content back to the top, since it may still be scrolled down from the previous
    // offer; x is kept.
    if (auto* scroll = scrollView->Scroll(); scroll && scroll->Content()) {
        auto& content = scroll->Content()->GetTransform();
        content.SetAnchoredPosition({content.AnchoredPosition().x, 0});
    }
    if (VisibleRoot())
        VisibleRoot()->SetActive(true);
}

// Hides the root directly instead of calling CloseDialog, which would also save and move the run
// on. runOver is set first and nothing here takes it back, so a late offer cannot bring the shop
// up over the summary.
void SkillShopDialog::OnSummary(const UIEventDefine::InBattleUI::SummaryDialogShow&) {
    runOver = true;
    Clear();
    if (VisibleRoot())
        VisibleRoot()->SetActive(false);
}

// SetSkill follows AddComponent directly, because the card's OnStart reads the skill and a click
// needs the price.
void SkillShopDialog::AddCard(int shopPriceCoefficient, Engine::SceneObject& t,
                              const Data::Skills::SkillData& skillData) {
    auto& card = t.AddComponent<SkillCommodity>();
    card.SetSkill(skillData, shopPriceCoefficient);
    skillCardInfos.emplace_back(&card);
}

// The redraw is handed over as a callback, so the present offer stays until the ad interface runs
// it.
void SkillShopDialog::Refresh() {
    Engine::Ref<SkillShopDialog> self(this);
    auto redraw = [self] {
        // A redraw paid after the shop was left must not open it again: leaving it already
        // moved the run on, and a second shop would move it on twice.
        if (!self || !self->IsShown())
            return;
        // The old cards go before the new offer is asked for. The other way round, Clear could
        // destroy cards that the answer had just added.
        self->Clear();
        BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::ShowSkill);
    };
    GameLogic::ThirdInterface::IAdInterface::ShowAdOrReward(std::move(redraw));
}

// Destroys the whole list item, unlike RoleInfoDialog, which removes just its card component. The
// button and the Finish mark of a bought card go with it, so neither carries over into the next
// offer.
void SkillShopDialog::Clear() {
    auto& world = Engine::World::Current();
    for (auto& card : skillCardInfos)
        if (card)
            world.DestroyImmediate(card->GetSceneObject());
    skillCardInfos.clear();
}

// Leaving the shop sets the run going again: the background resumes and the hero, if there is one
// with an animation, starts to run.
void SkillShopDialog::CloseDialog() {
    Clear();
    if (auto* bg = BackgroundLogic::BgManager::Current())
        bg->ResumeBg();
    if (auto hero = BattleLogic::Managers::RoleManager::Instance().PlayerRole();
        hero && hero->AnimationControl)
        hero->AnimationControl->PlayAnimation(BattleLogic::Roles::AnimationState::Run);
    // Save is sent at once and Next only after NextDelayMs, so the save request goes out before
    // the run moves on.
    BattleEvent::BattleOutEvent::SendEventMessage(BattleOutEnum::Save);
    BattleLogic::Managers::DelayActionManager::Instance().DelayWork(NextDelayMs, nextAction);
    BaseDialog::CloseDialog();
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
