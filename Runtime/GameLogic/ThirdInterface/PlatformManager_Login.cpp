/*
 * Signs the user in through the account library and keeps the display name in userName, which Name
 * and CheckLogin read. InitUser and Login both start routines on GameManager: one picks up an
 * account that is already there, the other asks for a sign-in and sends the change to the home
 * scene on success.
 */
#include "Runtime/EventDefine/SceneEventDefine.h"
#include "Runtime/GameLogic/Managers/GameManager.h"
#include "Runtime/GameLogic/ThirdInterface/PlatformManager.h"
#include "Runtime/Utils/LogUtil.h"
#include "engine/platform/AccountLibrary.h"
#include "engine/platform/PlatformSettings.h"

namespace Runtime::GameLogic::ThirdInterface {

using Engine::AccountLibrary;

void PlatformManager::InitUser(std::function<void()> finished) {
    const auto& settings = Engine::PlatformSettings::Current();
    AccountLibrary::Options options;
    options.ClientId = settings.ClientId;
    options.ClientToken = settings.ClientToken;
    options.Logging = true;
    // The library is initialized before the routine starts, because that routine queries the
    // current account.
    AccountLibrary::Initialize(options);
    Managers::GameManager::Instance().StartRoutine(TaskTrySetAccount(std::move(finished)));
}

Engine::Routine PlatformManager::TaskTrySetAccount(std::function<void()> finished) {
    auto request = AccountLibrary::GetCurrentAccount();
    co_await *request;
    // Without an account userName stays as it was; finished is called in both cases, so start-up
    // goes on for a signed-out user too.
    if (request->GetAccount())
        userName = request->GetAccount()->DisplayName;
    if (finished)
        finished();
}

void PlatformManager::Login() {
    Managers::GameManager::Instance().StartRoutine(TaskTryLogin());
}

Engine::Routine PlatformManager::TaskTryLogin() {
    auto request = AccountLibrary::SignIn({"public_profile"});
    co_await *request;
    switch (request->Result()) {
        case AccountLibrary::Outcome::Success:
            Utils::LogUtil::Log("登录成功，当前用户 ID：" + request->GetAccount()->UnionId);
            // The name is stored before the event is sent, so whoever handles the scene change can
            // already read it.
            userName = request->GetAccount()->DisplayName;
            EventDefine::SceneEventDefine::ChangeToHomeScene::SendEventMessage();
            break;
        case AccountLibrary::Outcome::Cancelled:
            Utils::LogUtil::Log("用户取消登录");
            break;
        case AccountLibrary::Outcome::Failed:
            Utils::LogUtil::Log("登录失败，出现异常：" + request->ErrorText());
            break;
    }
}

void PlatformManager::Logout() {
    AccountLibrary::SignOut();
}

}  // namespace Runtime::GameLogic::ThirdInterface
