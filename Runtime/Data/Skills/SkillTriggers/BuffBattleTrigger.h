#pragma once
#include "Runtime/Data/Skills/SkillTriggers/BattleTrigger.h"

namespace Runtime::Data::Skills {

// The trigger of a skill tied to a buff's work. It matches and rolls like any battle trigger,
// so it fires when any buff of its owner works; the buff id is carried with it.
class BuffBattleTrigger : public BattleTrigger {
  public:
    BuffBattleTrigger(int probability, int buffId);

    int BuffId() const { return buffId; }

  private:
    int buffId = 0;
};

}  // namespace Runtime::Data::Skills
