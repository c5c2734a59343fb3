#pragma once
#include <functional>
#include <memory>

#include "engine/assets/Asset.h"
#include "engine/assets/AsyncOperation.h"

namespace Engine {

// Loads one asset (or a scene asset) by address.
class AssetLoadOperation : public AsyncOperation {
  public:
    explicit AssetLoadOperation(std::function<std::shared_ptr<Asset>()> work) : work(std::move(work)) {}

    // None until the operation succeeded.
    const std::shared_ptr<Asset>& Result() const { return result; }
    template <class T>
    std::shared_ptr<T> ResultAs() const {
        return std::dynamic_pointer_cast<T>(result);
    }

  protected:
    void Execute() override { result = work(); }

  private:
    std::function<std::shared_ptr<Asset>()> work;
    std::shared_ptr<Asset> result;
};

}  // namespace Engine
