#pragma once
#include <string>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Text;
}

namespace Runtime::Utils {

// A one-line tip that hides itself about a second after it was shown (in game time, so it
// waits while the battle is paused). One instance, made from the built-in "SimpleTip" template.
class SimpleTip : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.Utils", "SimpleTip")

    static void Show(const std::string& info);
    void ShowTip(const std::string& tip);
    static SimpleTip* Instance() { return instance.Get(); }
    Engine::Text* TipText() const { return text.Get(); }

    void Configure(const Engine::TemplateFields& fields) override;

  protected:
    void OnUpdate() override;

  private:
    Engine::Ref<Engine::Text> text;
    float timer = 0;
    static inline Engine::Ref<SimpleTip> instance;
};

}  // namespace Runtime::Utils
