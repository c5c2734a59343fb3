#pragma once
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/EventDefine/SceneEventDefine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Runtime::AutoPlay {

// A bot that plays through the real UI, clicking buttons the way a player would (--autoplay).
// It lives across scene loads, stops the application after the requested number of runs, and
// gives up when nothing has happened for a minute of game time.
class AutoPlayer : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.AutoPlay", "AutoPlayer")

    struct Settings {
        int runs = 1;
        int level = 0;
        int profession = 1;
    };
    void SetSettings(Settings s) { settings = s; }
    int RunsFinished() const { return runsFinished; }
    bool Stalled() const { return stalled; }

    static constexpr double StallSeconds = 60;

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    void Progress();
    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& message);
    void OnHome(const EventDefine::SceneEventDefine::ChangeToHomeScene& message);
    void OnBattle(const EventDefine::SceneEventDefine::ChangeToBattleScene& message);
    bool ClickLogin();

    Settings settings;
    int runsFinished = 0;
    double lastProgress = 0;
    bool stalled = false;
    bool loginClicked = false;
};

}  // namespace Runtime::AutoPlay
