#pragma once
#include <functional>
#include <memory>

#include "engine/assets/AsyncOperation.h"

namespace Engine {

class AssetBundle;

// Reads and checks one bundle file through the decryption hook.
class BundleLoadOperation : public AsyncOperation {
  public:
    explicit BundleLoadOperation(std::function<std::shared_ptr<AssetBundle>()> work)
        : work(std::move(work)) {}

    const std::shared_ptr<AssetBundle>& Result() const { return result; }

  protected:
    void Execute() override { result = work(); }

  private:
    std::function<std::shared_ptr<AssetBundle>()> work;
    std::shared_ptr<AssetBundle> result;
};

}  // namespace Engine
