/*
 * Keeps the shared account service in a function-local static that owns it; Current returns null
 * before SetCurrent, and replacing the service drops this owner's share.
 */
#include "Runtime/GameLogic/ThirdInterface/IUserInterface.h"

namespace Runtime::GameLogic::ThirdInterface {
namespace {
std::shared_ptr<IUserInterface>& Stored() {
    static std::shared_ptr<IUserInterface> current;
    return current;
}
}  // namespace

IUserInterface* IUserInterface::Current() {
    return Stored().get();
}
void IUserInterface::SetCurrent(std::shared_ptr<IUserInterface> service) {
    Stored() = std::move(service);
}

}  // namespace Runtime::GameLogic::ThirdInterface
