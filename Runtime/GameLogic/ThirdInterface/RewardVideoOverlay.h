#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/platform/AdLibrary.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Button;
class Image;
class SceneObject;
class Text;
}  // namespace Engine

namespace Runtime::GameLogic::ThirdInterface {

// The screen of the local ad library: a full-screen layer above every canvas that plays a short
// clip made of the game's own art (a hero running in and striking, coins, the title) with a
// countdown, and a close button that skips it. The clip runs on real time, so it also plays
// while a paused battle stands still; headless it simply completes after its length. Built from
// the built-in "RewardVideo" template; its opaque shade catches the pointer for what lies below.
class RewardVideoOverlay : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.GameLogic.ThirdInterface", "RewardVideoOverlay")

    static constexpr const char* TemplateName = "RewardVideo";
    // The close button below the template's root; the bot and the tests click it by this path.
    static constexpr const char* ClosePath = "Close";

    // The library's video screen: shows the overlay and reports how the showing ended.
    static void Play(const Engine::AdLibrary::Video& video,
                     std::function<void(Engine::AdLibrary::VideoEnd)> ended);

    // The clip on screen, or nullptr: while there is one, everything below it waits (its shade
    // takes the pointer).
    static RewardVideoOverlay* Showing();

    float Seconds() const { return seconds; }
    float Remaining() const;
    Engine::Button* CloseButton() const { return close.Get(); }
    Engine::Text* CountdownText() const { return countdown.Get(); }
    Engine::SceneObject* Hero() const { return hero.Get(); }

    void Configure(const Engine::TemplateFields& fields) override;

  protected:
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    struct Coin {
        Engine::Ref<Engine::SceneObject> object;
        float baseY = 0;
        float bornAt = 0;
    };

    void Begin(float length, std::function<void(Engine::AdLibrary::VideoEnd)> onEnded);
    void Finish(Engine::AdLibrary::VideoEnd end);
    void Animate(float previous);
    void Strike();
    void ShowCountdown();

    float seconds = 0;
    float elapsed = 0;
    int strikes = 0;
    float lastStrikeAt = 0;
    std::function<void(Engine::AdLibrary::VideoEnd)> ended;
    std::string heroModel;
    Engine::Ref<Engine::Button> close;
    Engine::Ref<Engine::Text> countdown;
    Engine::Ref<Engine::Text> hint;
    Engine::Ref<Engine::Image> progress;
    Engine::Ref<Engine::SceneObject> stage;
    Engine::Ref<Engine::SceneObject> hero;
    std::vector<Coin> coins;
    float progressWidth = 0;
};

}  // namespace Runtime::GameLogic::ThirdInterface
