#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Runtime::GameLogic::ThirdInterface {

// The account service; the boot pipeline sets the process-wide current one.
class IUserInterface {
  public:
    virtual ~IUserInterface() = default;
    virtual std::string Name() const = 0;
    virtual void SetName(std::string name) = 0;
    virtual void Logout() = 0;
    virtual void Login() = 0;
    virtual bool CheckLogin() const = 0;
    virtual void InitUser(std::function<void()> finished) = 0;

    static IUserInterface* Current();
    static void SetCurrent(std::shared_ptr<IUserInterface> service);
};

}  // namespace Runtime::GameLogic::ThirdInterface
