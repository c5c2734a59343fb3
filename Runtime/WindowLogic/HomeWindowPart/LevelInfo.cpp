/*
 * Steps the current level back and forth and redraws the label and arrows to match. OnCreate finds
 * the controls and wires the arrows to Reduce and Add, and OnStart draws the first state. Both
 * steps go through Select, which hands the level to LevelManager and then redraws; no copy of the
 * choice is kept here.
 */
#include "Runtime/WindowLogic/HomeWindowPart/LevelInfo.h"

#include "Runtime/WindowLogic/Base/TooltipText.h"
#include "Runtime/WindowLogic/Base/TooltipSource.h"

#include <string>

#include "Runtime/GameLogic/Managers/LevelManager.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::HomeWindowPart::LevelInfo)

namespace Runtime::WindowLogic::HomeWindowPart {

using Base::CButton;
using GameLogic::Managers::LevelManager;
using Quenda::Toolkit::Extensions::TransformExtensions;

void LevelInfo::OnCreate() {
    levelManager = &LevelManager::Instance();
    Base::TooltipSource::Attach(
        GetSceneObject(), [] { return Base::TooltipText::Level(LevelManager::Instance().CurrentData()); });
    auto& t = GetTransform();
    Engine::Ref<LevelInfo> self(this);
    btnLeft = Engine::Ref<CButton>(TransformExtensions::FindAdd<CButton>(t, "Left"));
    if (btnLeft)
        btnLeft->OnClick().Add([self] {
            if (self)
                self->Reduce();
        });
    btnRight = Engine::Ref<CButton>(TransformExtensions::FindAdd<CButton>(t, "Right"));
    if (btnRight)
        btnRight->OnClick().Add([self] {
            if (self)
                self->Add();
        });
    info = Engine::Ref<Engine::Text>(GetSceneObject().GetComponentInChildren<Engine::Text>(true));
}

void LevelInfo::OnStart() {
    UpdateInfo();
    UpdateVisible();
}

void LevelInfo::UpdateInfo() {
    // Ids count from 0, so id 0 reads 关卡1.
    if (info)
        info->SetText("关卡" + std::to_string(levelManager->CurrentData().id + 1));
}

void LevelInfo::UpdateVisible() {
    // Last means previous here: it gates the left arrow, whose click asks for id - 1.
    if (btnLeft)
        btnLeft->SetInteractable(levelManager->HasLastLevel());
    if (btnRight)
        btnRight->SetInteractable(levelManager->HasNextLevel());
}

void LevelInfo::Add() {
    Select(levelManager->CurrentData().id + 1);
}

void LevelInfo::Reduce() {
    Select(levelManager->CurrentData().id - 1);
}

// Does no range check of its own: clicks stay within the list because UpdateVisible switches off
// the arrow that has nowhere to go.
void LevelInfo::Select(int id) {
    levelManager->SetCurrentData(levelManager->Levels().At(id));
    UpdateInfo();
    UpdateVisible();
}

}  // namespace Runtime::WindowLogic::HomeWindowPart
