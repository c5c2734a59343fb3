#pragma once
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/EventDefine/SceneEventDefine.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine

namespace Runtime::AutoPlay {

// A bot that plays through the real UI, clicking buttons by path the way a player would
// (--autoplay): signs in, picks the level and profession, starts (or resumes) a run, takes the
// first choice an event offers, leaves the shop, and goes home from the summary. It lives across
// scene loads, stops the application after the requested number of runs, and gives up when
// nothing has happened for a minute of game time.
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
    // Real seconds between two clicks, so each screen shows before the bot moves on.
    static constexpr double ThinkSeconds = 0.4;

  protected:
    void OnCreate() override;
    void OnUpdate() override;

  private:
    void Progress();
    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& message);
    void OnBattleTurn(const EventDefine::BattleEvent::BattleTurnEvent& message);
    void OnHome(const EventDefine::SceneEventDefine::ChangeToHomeScene& message);
    void OnBattle(const EventDefine::SceneEventDefine::ChangeToBattleScene& message);
    void OnUi(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& message);
    bool ClickLogin();
    bool PlayHome();
    bool PlayBattle();
    bool AnswerTip();
    bool Click(Engine::Button* button, const char* what);

    Settings settings;
    int runsFinished = 0;
    double lastProgress = 0;
    double lastClick = -1;
    bool stalled = false;
    bool loginClicked = false;
    bool choicesMade = false;
};

}  // namespace Runtime::AutoPlay
