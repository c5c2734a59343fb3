/*
 * Runs the loading window from events. Progress events move the slider and replace the caption
 * text, while a separate routine keeps redrawing that text with a changing number of dots. Both
 * sides share progressInfo and the failed flag, which silences the routine once an error is shown.
 * The progress event of the last step leads to the login decision.
 */
#include "Runtime/InitLogic/InitWindow.h"

#include "Runtime/EventDefine/SceneEventDefine.h"
#include "Runtime/GameLogic/ThirdInterface/IUserInterface.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/core/Application.h"
#include "engine/scene/TemplateFields.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::InitLogic::InitWindow)

namespace Runtime::InitLogic {

using EventDefine::InitEventDefine;
using Quenda::Toolkit::Extensions::TransformExtensions;

void InitWindow::Configure(const Engine::TemplateFields& fields) {
    button =
        Engine::Ref<WindowLogic::Base::CButton>(fields.GetComponent<WindowLogic::Base::CButton>("button"));
}

void InitWindow::OnCreate() {
    slider = Engine::Ref<Engine::Slider>(
        TransformExtensions::FindGet<Engine::Slider>(GetTransform(), "UIWindow/Slider"));
    tips = Engine::Ref<Engine::Text>(
        TransformExtensions::FindGet<Engine::Text>(GetTransform(), "UIWindow/Slider/Text"));
    // The login button stays hidden until TryLogin finds that nobody is signed in.
    if (button)
        button->GetSceneObject().SetActive(false);
    // Filled before the routine starts, since Animation builds its caption from this text.
    progressInfo = "加载中";
    StartRoutine(Animation());
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<InitEventDefine::LoadProgress>(
        *this, &InitWindow::OnHandMessage);
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance().Subscribe<InitEventDefine::LoadFailed>(
        *this, &InitWindow::OnLoadFailed);
}

Engine::Routine InitWindow::Animation() {
    int dots = 1;
    for (;;) {
        // The loop keeps running after a failure but no longer writes, so the error text stays as
        // OnLoadFailed set it.
        if (tips && !failed)
            tips->SetText(progressInfo + std::string(static_cast<std::size_t>(dots), '.'));
        co_await Engine::Wait(0.3f);
        // The count runs from 1 to 6 and then starts again at 1, one step per 0.3 wait.
        if (++dots == 7)
            dots = 1;
    }
}

void InitWindow::OnHandMessage(const InitEventDefine::LoadProgress& progress) {
    if (slider) {
        slider->SetMaxValue(static_cast<float>(progress.All));
        slider->SetValue(static_cast<float>(progress.Current));
    }
    Utils::LogUtil::Log(std::to_string(progress.Current) + "/" + std::to_string(progress.All));
    // Holds at the last node: with the six nodes of InitSystem this is the message 6/6.
    if (progress.Current == progress.All)
        TryLogin();
    // An empty message moves the bar but keeps the previous caption.
    if (!progress.Message.empty())
        progressInfo = progress.Message;
}

void InitWindow::OnLoadFailed(const InitEventDefine::LoadFailed& failure) {
    // The flag is what stops Animation from adding dots to the failure text at its next step.
    failed = true;
    progressInfo = failure.Message;
    if (tips)
        tips->SetText(progressInfo);
}

void InitWindow::TryLogin() {
    auto* user = GameLogic::ThirdInterface::IUserInterface::Current();
    // A missing user service counts as not signed in and leads to the login button.
    if (user && user->CheckLogin()) {
        EventDefine::SceneEventDefine::ChangeToHomeScene::SendEventMessage();
        return;
    }
    Engine::Application::EndUnpacedFrames();  // waiting for the player now
    if (slider)
        slider->GetSceneObject().SetActive(false);
    if (button) {
        // The service is looked up again at the click instead of keeping the pointer found above.
        button->OnClick().Add([] {
            if (auto* service = GameLogic::ThirdInterface::IUserInterface::Current())
                service->Login();
        });
        button->GetSceneObject().SetActive(true);
    }
}

}  // namespace Runtime::InitLogic
