/*
 * Holds the process-wide ad service in one slot and pays the reward directly when that slot is
 * empty.
 */
#include "Runtime/GameLogic/ThirdInterface/IAdInterface.h"

#include "Runtime/Utils/LogUtil.h"

namespace Runtime::GameLogic::ThirdInterface {
namespace {
std::shared_ptr<IAdInterface>& Stored() {
    static std::shared_ptr<IAdInterface> current;
    return current;
}
}  // namespace

IAdInterface* IAdInterface::Current() {
    // The raw pointer does not keep the service alive; SetCurrent may release it, so fetch it anew
    // for each use.
    return Stored().get();
}
void IAdInterface::SetCurrent(std::shared_ptr<IAdInterface> service) {
    Stored() = std::move(service);
}

void IAdInterface::ShowAdOrReward(std::function<void()> reward) {
    if (IAdInterface* ad = Current()) {
        ad->ShowAd(std::move(reward));
        return;
    }
    Utils::LogUtil::EditorLog("IAdInterface.Current == null");
    if (reward)
        reward();
}

}  // namespace Runtime::GameLogic::ThirdInterface
