#pragma once
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "Runtime/Data/RandomEvent/RandomEventSelectData.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Image;
class Text;
}  // namespace Engine

namespace Runtime::BattleLogic::Roles {
class PlayerRole;
}

namespace Runtime::WindowLogic::BattleWindowPart {

// One choice of the event dialog, on a list item with "Info" and "mask". A choice whose costs
// cannot all be paid when it starts is masked and gets no button. Under its text a choice shows
// what it costs and how likely it pays; its closing text ends with the figures it changed.
class Selection : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "Selection")

    // Shows a closing text in the dialog.
    std::function<void(const std::string&)> Action;
    // Closes the dialog.
    std::function<void()> FinishAction;

    const Data::RandomEvent::RandomEventSelectData& Data() const { return data; }
    void SetData(Data::RandomEvent::RandomEventSelectData value) { data = std::move(value); }

    void TryAddButton();
    bool IsSuitable() const;
    bool HasValue(const Data::RandomEvent::EventData& e) const;
    void OnClick();
    void TryCost();
    void Reward();
    // Reward with a given roll from 1 to 100; the reward is given when roll <= random.
    void Reward(int roll);

    Engine::Text* Info() const { return info.Get(); }
    Engine::Image* Mask() const { return mask.Get(); }

  protected:
    void OnCreate() override;
    void OnStart() override;

  private:
    // The present value of what an entry changes.
    int Present(const Data::RandomEvent::EventData& e) const;
    // Notes the present values of everything the choice changes, once.
    void NoteBefore();
    // "+25 铜币, -10 生命值": what changed since NoteBefore.
    std::string Changes() const;

    Data::RandomEvent::RandomEventSelectData data;
    std::vector<std::pair<Data::RandomEvent::EventData, int>> before;
    Engine::Ref<Engine::Text> info;
    Engine::Ref<Engine::Image> mask;
    Engine::Ref<BattleLogic::Roles::PlayerRole> role;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
