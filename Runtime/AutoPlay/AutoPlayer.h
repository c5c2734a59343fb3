#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <set>

#include "Runtime/AutoPlay/PlayerPolicy.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/EventDefine/InitEventDefine.h"
#include "Runtime/EventDefine/SceneEventDefine.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {
class Button;
class SceneObject;
}  // namespace Engine
namespace Runtime::InitLogic {
class InitWindow;
}
namespace Runtime::GameLogic {
class SceneHome;
class SceneBattle;
}  // namespace Runtime::GameLogic
namespace Runtime::WindowLogic {
class UIHomeWindow;
namespace HomeWindowPart {
class LevelInfo;
class TierInfo;
}  // namespace HomeWindowPart
namespace BattleWindowPart {
class EventDialog;
class PauseDialog;
class SkillShopDialog;
class SummaryDialog;
}  // namespace BattleWindowPart
}  // namespace Runtime::WindowLogic

namespace Runtime::AutoPlay {

// A bot that plays through the real UI the way a player would (--autoplay): signs in, picks the
// level, the profession and its upgrades in the role dialog, starts (or resumes) a run, answers
// events, buys in the shop and goes home from the summary; what it chooses is its policy's
// (--autoplay=idle: the first choice, nothing bought); in a session it climbs to the highest
// unlocked level and tier. It lives across scene loads, stops the
// application after the requested number of runs, and gives up when nothing has happened for a
// minute of game time; a click that throws is no progress.
//
// It finds its buttons through the components that own them (found once per scene below the
// scene's window) and the messages it hears, never by walking the tree every frame. The few it
// takes by path are the ones the windows themselves wire by path, so they stay put: "Start",
// "Role", "Coin" and "Tier" of the home window, "HUD/SystemButton" and "Items/Coin" of the battle window.
class AutoPlayer : public Engine::Behaviour {
  public:
    ENGINE_COMPONENT("Runtime.AutoPlay", "AutoPlayer")

    struct Settings {
        int runs = 1;
        int level = 0;
        int profession = 1;
        PlayerPolicy::Style style = PlayerPolicy::Style::Casual;
        std::uint64_t seed = 0;
        // A player's session: each run picks the highest unlocked level and tier instead of `level`.
        bool climb = false;
        std::set<int> focus{};  // the build an expert plays (PlayerPolicy::SetFocus)
        std::optional<Data::Skills::SkillRarity> forgo{};  // PlayerPolicy::SetForgo
    };
    void SetSettings(Settings s);
    int RunsFinished() const { return runsFinished; }
    // Told of every click just before it is made (a recorder replays a run without the bot).
    std::function<void(Engine::Button&)> OnClicking;
    bool Stalled() const { return stalled; }
    const PlayerPolicy& Policy() const { return policy; }
    // Told each time the bot is back home after a run, the run's record first in the history.
    std::function<void(int runsFinished)> OnBackHome;
    // Told of every event choice clicked: the event's name, the choice's place and how many it had.
    std::function<void(const std::string& event, int choice, int choices)> OnEventChoice;

    static constexpr double StallSeconds = 60;
    // Real seconds between two clicks, so each screen shows before the bot moves on.
    static constexpr double ThinkSeconds = 0.4;
    // Real seconds between two looks at the screen while waiting.
    static constexpr double LookSeconds = 0.1;
    // Real seconds the summary is read before going home, as long as a player would take (and
    // long enough for anything the fight still had to send).
    static constexpr double ReadSummarySeconds = 4;

  protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

  private:
    enum class Screen { Loading, Login, Home, Battle };
    // What is left to do at home before the start button, in order.
    enum class HomeStep { Video, Level, Tier, Role, Upgrades, Start };
    // The copper video of a fight: offered only while the battle is paused.
    enum class CopperVideo { No, Pause, Offer, Resume };

    void Progress();
    void Act();
    bool Click(Engine::Button* button, const std::string& what);
    bool AnswerTip();
    bool PlayLogin();
    bool PlayHome();
    bool PlayRoleDialog();
    bool PlayBattle();
    bool PlayEvent();
    bool PlayShop();
    bool PlayCopperVideo();
    // The hero as the policy values offers for: in a fight, or the chosen profession at home.
    HeroValuation::Hero BattleHero() const;
    HeroValuation::Hero HomeHero() const;
    std::vector<double> UpgradeWorths() const;

    void OnLoadProgress(const EventDefine::InitEventDefine::LoadProgress& message);
    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& message);
    void OnBattleTurn(const EventDefine::BattleEvent::BattleTurnEvent& message);
    void OnHome(const EventDefine::SceneEventDefine::ChangeToHomeScene& message);
    void OnBattle(const EventDefine::SceneEventDefine::ChangeToBattleScene& message);
    void OnUi(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& message);
    void OnSummary(const EventDefine::UIEventDefine::InBattleUI::SummaryDialogShow& message);

    Settings settings;
    PlayerPolicy policy;
    Screen screen = Screen::Loading;
    HomeStep homeStep = HomeStep::Video;
    CopperVideo copperVideo = CopperVideo::No;
    int runsFinished = 0;
    double lastProgress = 0;
    double lastClick = -1;
    double lastLook = -1;
    double summaryShown = 0;
    bool stalled = false;
    // Per shop: whether the bot has decided on the redraw video.
    bool shopVideoDecided = false;
    bool shopListed = false;  // the offers of the shop's current draw are logged
    bool redrawing = false;
    // Per shop: whether the policy was asked to pass it by, and its answer.
    bool shopSkipDecided = false;
    bool shopSkipped = false;
    // Per fight: whether the bot has decided on the copper video.
    bool copperAsked = true;
    int exceptions = 0;
    int receiver = -1;

    Engine::Ref<InitLogic::InitWindow> login;
    Engine::Ref<GameLogic::SceneHome> home;
    Engine::Ref<WindowLogic::UIHomeWindow> homeWindow;
    Engine::Ref<WindowLogic::HomeWindowPart::LevelInfo> levels;
    Engine::Ref<WindowLogic::HomeWindowPart::TierInfo> tiers;
    Engine::Ref<GameLogic::SceneBattle> battle;
    Engine::Ref<WindowLogic::BattleWindowPart::EventDialog> eventDialog;
    Engine::Ref<WindowLogic::BattleWindowPart::SkillShopDialog> shop;
    Engine::Ref<WindowLogic::BattleWindowPart::SummaryDialog> summary;
    Engine::Ref<WindowLogic::BattleWindowPart::PauseDialog> pause;
};

}  // namespace Runtime::AutoPlay
