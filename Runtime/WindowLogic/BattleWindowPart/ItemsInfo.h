#pragma once
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Text;
}

namespace Runtime::WindowLogic::BattleWindowPart {

// The run's copper counter; pressing it while the battle is paused offers copper for a video.
class ItemsInfo : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "ItemsInfo")

    // One counter of the item bar.
    class ItemInfo : public Engine::Behaviour {
      public:
        ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart.ItemsInfo", "ItemInfo")
        void OnChange(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& m);
        Engine::Text* AmountTxt() const { return amountTxt.Get(); }

      protected:
        void OnCreate() override;

      private:
        Engine::Ref<Engine::Text> amountTxt;
    };

    void ShowAddAddCoin();
    ItemInfo* Copper() const { return copper.Get(); }

  protected:
    void OnCreate() override;

  private:
    Engine::Ref<ItemInfo> copper;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
