#pragma once
#include "engine/backend/IBackend.h"

namespace Engine {

// No window and no input: every frame is a fixed 1/60 s. With `fast` the loop does not sleep,
// so tests and simulations run as fast as the machine allows and repeat exactly.
class HeadlessBackend : public IBackend {
  public:
    explicit HeadlessBackend(bool fast) : fast(fast) {}
    // Nothing is drawn, so nothing is posed only to be seen.
    bool Open(std::string&) override;
    void PollInput(World&) override {}
    void Render(World&) override {}
    bool FixedStep() const override { return true; }
    bool Fast() const override { return fast; }
    double NowSeconds() override;
    void SleepSeconds(double seconds) override;
    bool CloseRequested() const override { return false; }

  private:
    bool fast;
};

}  // namespace Engine
