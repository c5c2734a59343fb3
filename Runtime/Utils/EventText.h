#pragma once
#include <string>
#include <vector>

#include "Runtime/Data/RandomEvent/EventData.h"
#include "Runtime/Data/RandomEvent/RandomEventSelectData.h"

namespace Runtime::Utils {

// The Chinese texts of an event's choices: what a choice costs and how likely it is to pay, and
// the figures that a taken choice changed.
class EventText {
  public:
    // What an entry changes: "铜币", "生命值", "生命上限", "攻击力", ...
    static std::string Target(const Data::RandomEvent::EventData& entry);
    // A change of a target: "+25 铜币", "-17 生命值", "+5% 暴击率".
    static std::string Change(const Data::RandomEvent::EventData& entry, int delta);
    // The line under a choice: its costs at their present amounts and its odds when below
    // certain ("消耗 30 铜币、17 生命值  成功率 60%"), led by "条件不足" when it cannot be paid; empty when
    // there is nothing to tell.
    static std::string Terms(const Data::RandomEvent::RandomEventSelectData& choice, bool payable);
};

}  // namespace Runtime::Utils
