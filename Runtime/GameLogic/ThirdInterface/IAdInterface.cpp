/*
 * Keeps the shared ad service in a function-local static, built on first use; Current only lends a
 * pointer, null until SetCurrent stores a service.
 */
#include "Runtime/GameLogic/ThirdInterface/IAdInterface.h"

namespace Runtime::GameLogic::ThirdInterface {
namespace {
std::shared_ptr<IAdInterface>& Stored() {
    static std::shared_ptr<IAdInterface> current;
    return current;
}
}  // namespace

IAdInterface* IAdInterface::Current() {
    return Stored().get();
}
void IAdInterface::SetCurrent(std::shared_ptr<IAdInterface> service) {
    Stored() = std::move(service);
}

}  // namespace Runtime::GameLogic::ThirdInterface
