/*
 * Shows dialogs drawn from one shared pool and connects their buttons to the caller's actions. Tip
 * takes a pool entry and fills in its actions, texts and size. Confirm and Back run their own list
 * and then the release list, while Dismiss runs the release list alone. The first release action
 * gives the entry back to the pool, which hides the dialog and clears it for the next caller.
 */
#include "Runtime/Utils/TipUtil.h"

#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/scene/Resources.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::Utils::TipUtil::TipDialog)

namespace Runtime::Utils {

using Quenda::Toolkit::Extensions::TransformExtensions;
using WindowLogic::Base::CButton;

namespace {
// Runs the actions in the order they were added and skips empty ones, so Tip can add a property's
// action without checking that it was set.
void RunAll(const std::vector<std::function<void()>>& actions) {
    auto copy = actions;  // an action may return the dialog to the pool, which clears the lists
    for (auto& a : copy)
        if (a)
            a();
}
}  // namespace

void TipUtil::TipDialog::OnCreate() {
    auto& self = GetSceneObject();
    visible = Engine::Ref<Engine::SceneObject>(self.Find("Canvas/BaseDialog/Visible"));
    plate = Engine::Ref<Engine::SceneObject>(visible ? visible->Find("BasePlate") : nullptr);
    if (plate) {
        auto& t = plate->GetTransform();
        txtTitle = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "Title/Info"));
        txtInfo = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "bg/Info"));
        confirmButton = Engine::Ref<CButton>(TransformExtensions::FindAdd<CButton>(t, "bg/Confirm"));
        backButton = Engine::Ref<CButton>(TransformExtensions::FindAdd<CButton>(t, "bg/Back"));
        // The handlers hold a Ref and test it first, so a press does nothing once the dialog is
        // gone.
        Engine::Ref<TipDialog> me(this);
        if (confirmButton)
            confirmButton->OnClick().Add([me] {
                if (me)
                    me->Confirm();
            });
        if (backButton)
            backButton->OnClick().Add([me] {
                if (me)
                    me->Back();
            });
    }
    if (Engine::SceneObject* shade = visible ? visible->Find("Shade") : nullptr) {
        auto& button = shade->AddComponent<Engine::Button>();
        // Starts disabled to match dismissable, which is false at first; SetDismissable later
        // changes both together.
        button.SetEnabled(false);
        Engine::Ref<TipDialog> me(this);
        button.OnClick().Add([me] {
            if (me)
                me->Dismiss();
        });
        shadeButton = Engine::Ref<Engine::Button>(&button);
    }
    // The pool outlives a scene and hands the same dialog out again, so the object has to survive
    // a scene change.
    Engine::World::Current().DontDestroyOnLoad(self);
}

void TipUtil::TipDialog::SetInfos(const std::string& title, const std::optional<std::string>& info,
                                  const std::string& confirmInfo, const std::string& backInfo) {
    if (txtTitle)
        txtTitle->SetText(title);
    // A missing info becomes empty text, so a reused dialog does not show the message of the tip
    // before it.
    if (txtInfo)
        txtInfo->SetText(info.value_or(""));
    if (confirmButton)
        if (auto* label = confirmButton->GetSceneObject().GetComponentInChildren<Engine::Text>(true))
            label->SetText(confirmInfo);
    if (backButton)
        if (auto* label = backButton->GetSceneObject().GetComponentInChildren<Engine::Text>(true))
            label->SetText(backInfo);
}

void TipUtil::TipDialog::Confirm() {
    // Copied before the confirm actions run, so the release actions still run if one of those
    // empties the list. The dialog stays taken meanwhile, so a tip opened by a confirm action gets
    // another dialog.
    auto release = ReleaseAction;
    RunAll(ConfirmAction);
    RunAll(release);
}

void TipUtil::TipDialog::Back() {
    auto release = ReleaseAction;
    RunAll(BackAction);
    RunAll(release);
}

bool TipUtil::TipDialog::Dismiss() {
    if (!dismissable)
        return false;
    // The first of these actions returns the dialog to the pool, which clears ReleaseAction.
    // RunAll iterates over its copy, so the caller's own release action still follows.
    RunAll(ReleaseAction);
    return true;
}

void TipUtil::TipDialog::SetDismissable(bool on) {
    dismissable = on;
    if (shadeButton)
        shadeButton->SetEnabled(on);
}

// One pool for the whole process, made on first use. Its functions create an entry, show it when
// taken, reset it on return and destroy it. An entry stays without a dialog when the "Tip"
// template does not load, so the other functions and Tip test for that.
Engine::ObjectPool<TipUtil::PooledTip>& TipUtil::PooledObject() {
    static Engine::ObjectPool<PooledTip> pool(
        [] {
            auto tip = std::make_unique<PooledTip>();
            if (auto tpl = Engine::Resources::Load("Tip")) {
                auto& copy = tpl->Instantiate(nullptr);
                tip->dialog = Engine::Ref<TipDialog>(&copy.AddComponent<TipDialog>());
            }
            return tip;
        },
        [](PooledTip& tip) {
            if (tip.dialog && tip.dialog->Visible())
                tip.dialog->Visible()->SetActive(true);
        },
        [](PooledTip& tip) {
            if (!tip.dialog)
                return;
            if (tip.dialog->Visible())
                tip.dialog->Visible()->SetActive(false);
            // Tip appends to these lists, so without clearing them a reused dialog would also run
            // the actions of its former caller.
            tip.dialog->ConfirmAction.clear();
            tip.dialog->BackAction.clear();
            tip.dialog->ReleaseAction.clear();
            tip.dialog->SetDismissable(false);
            if (tip.dialog->ConfirmButton())
                tip.dialog->ConfirmButton()->GetSceneObject().SetActive(true);
            if (tip.dialog->BackButton())
                tip.dialog->BackButton()->GetSceneObject().SetActive(true);
        },
        [](PooledTip& tip) {
            if (tip.dialog)
                Engine::World::Current().Destroy(tip.dialog->GetSceneObject());
        },
        true, 10, 10000);
    return pool;
}

std::vector<TipUtil::TipDialog*> TipUtil::OpenTips() {
    std::vector<TipDialog*> open;
    // Entries whose dialog is gone are never returned to the pool, so they can still turn up here
    // and are skipped.
    PooledObject().ForEachActive([&](PooledTip& tip) {
        if (tip.dialog)
            open.push_back(tip.dialog.Get());
    });
    return open;
}

TipUtil::TipDialog* TipUtil::Tip(const TipProperty& p) {
    auto& pool = PooledObject();
    PooledTip* taken = &pool.Get();
    // Dialogs of a world that has ended stay out of the pool; an empty pool makes a fresh one.
    while (!taken->dialog && pool.CountInactive() > 0) taken = &pool.Get();
    // The loop can run out of idle entries while still holding a dead one. With two dead entries
    // idle, the first Get takes one, the loop takes the other and stops at zero, and this Get
    // creates a new entry.
    if (!taken->dialog)
        taken = &pool.Get();
    TipDialog* dialog = taken->dialog.Get();
    // Still empty when even a new entry got no dialog, so callers must be ready for a null result.
    if (!dialog)
        return nullptr;
    dialog->BackAction.push_back(p.BackAction);
    // Goes in before the caller's release action, so the dialog is already back in the pool when
    // that runs and a tip opened there may reuse it. The lambda keeps the entry's address, which
    // must stay valid until then.
    dialog->ReleaseAction.push_back([taken] { PooledObject().Release(*taken); });
    dialog->ReleaseAction.push_back(p.ReleaseAction);
    dialog->ConfirmAction.push_back(p.ConfirmAction);
    if (dialog->ConfirmButton())
        dialog->ConfirmButton()->GetSceneObject().SetActive(p.HasConfirm);
    if (dialog->BackButton())
        dialog->BackButton()->GetSceneObject().SetActive(p.HasBack);
    dialog->SetDismissable(p.Dismissable);
    if (dialog->InfoText())
        dialog->InfoText()->SetFontSize(static_cast<int>(p.InfoFontSize));
    dialog->SetInfos(p.Title, p.Info, p.ConfirmInfo, p.BackInfo);
    // Set for every tip, because a reused dialog still has the size of the last one.
    if (dialog->Plate())
        dialog->Plate()->GetTransform().SetSizeDelta({p.Width, p.Height});
    return dialog;
}

void TipUtil::TipShort(const std::string&) {}

}  // namespace Runtime::Utils
