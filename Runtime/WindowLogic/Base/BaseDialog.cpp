/*
 * Looks up the template's children at creation, wires the close button at start, and from then on
 * only switches the visible root or destroys the object. Each child is kept as a reference that
 * may be empty and is tested before use, so a template lacking one still works.
 */
#include "Runtime/WindowLogic/Base/BaseDialog.h"

#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/scene/TemplateFields.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::Base::BaseDialog)

namespace Runtime::WindowLogic::Base {

using Quenda::Toolkit::Extensions::TransformExtensions;

void BaseDialog::Configure(const Engine::TemplateFields& fields) {
    isDestroy = fields.GetBool("IsDestroy", isDestroy);
}

void BaseDialog::OnCreate() {
    visibleRoot = Engine::Ref<Engine::SceneObject>(GetSceneObject().Find("Visible"));
    basePlate = Engine::Ref<Engine::SceneObject>(visibleRoot ? visibleRoot->Find("BasePlate") : nullptr);
    if (basePlate) {
        auto& plate = basePlate->GetTransform();
        dialog = Engine::Ref<Engine::SceneObject>(basePlate->Find("bg"));
        titleTxt = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(plate, "Title/Info"));
        closeBtn = Engine::Ref<CButton>(TransformExtensions::FindAdd<CButton>(plate, "Close"));
    }
    // Comes after the lookups, so a derived dialog can already read the children here.
    OnCreated();
}

void BaseDialog::OnStart() {
    if (closeBtn) {
        // The listener tests this reference before the call, so it does not rely on a bare this
        // pointer.
        Engine::Ref<BaseDialog> self(this);
        closeBtn->OnClick().Add([self] {
            if (self)
                self->CloseDialog();
        });
    }
    OnStarted();
}

void BaseDialog::Show() {
    if (visibleRoot)
        visibleRoot->SetActive(true);
    // Runs over a copy, because an action that adds to or clears OnShow would invalidate the
    // loop's iterators.
    auto actions = OnShow;
    for (auto& action : actions)
        if (action)
            action();
}

void BaseDialog::CloseDialog() {
    if (isDestroy) {
        Engine::World::Current().Destroy(GetSceneObject());
    } else if (visibleRoot) {
        visibleRoot->SetActive(false);
    }
}

CButton* BaseDialog::MainButton() const {
    return closeBtn && closeBtn->IsActiveAndEnabled() ? closeBtn.Get() : nullptr;
}

bool BaseDialog::IsShown() const {
    return visibleRoot && visibleRoot->ActiveSelf();
}

}  // namespace Runtime::WindowLogic::Base
