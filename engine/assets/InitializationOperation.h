#pragma once
#include <functional>

#include "engine/assets/AsyncOperation.h"

namespace Engine {

// Initialises a package: reads its catalogue (editor simulation) or its manifest (offline play).
class InitializationOperation : public AsyncOperation {
  public:
    explicit InitializationOperation(std::function<void()> work) : work(std::move(work)) {}

  protected:
    void Execute() override { work(); }

  private:
    std::function<void()> work;
};

}  // namespace Engine
