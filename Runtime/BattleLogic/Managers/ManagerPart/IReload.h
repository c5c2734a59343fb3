#pragma once

namespace Runtime::BattleLogic::Managers::ManagerPart {

// State that can be read back from the run save.
class IReload {
  public:
    virtual ~IReload() = default;
    virtual void Reload() = 0;
};

// A manager whose state forms part of the run save; the run-save manager calls Save on every
// one of them and flushes once afterwards.
class IBattleSave : public IReload {
  public:
    virtual void Save() = 0;
};

}  // namespace Runtime::BattleLogic::Managers::ManagerPart
