#pragma once
#include <functional>
#include <string>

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
// cannot all be paid when it starts is masked and gets no button.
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
    Data::RandomEvent::RandomEventSelectData data;
    Engine::Ref<Engine::Text> info;
    Engine::Ref<Engine::Image> mask;
    Engine::Ref<BattleLogic::Roles::PlayerRole> role;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
