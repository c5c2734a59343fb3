#pragma once
#include "Runtime/BattleLogic/Managers/ManagerPart/IReload.h"
#include "Runtime/Data/LevelData.h"
#include "Runtime/Data/TierRules.h"
#include "Runtime/EventDefine/BattleEvent.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"
#include "toolkit/StorageUtils/IStorageUser.h"

namespace Runtime::BattleLogic::Managers {

// Walks the nodes of the run's level: currentLayer counts the completed nodes and is the index
// of the node played next. Decides the run's end and owns the game's time scale (pause/resume).
class BattleManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<BattleManager>,
                      public ManagerPart::IBattleSave,
                      public Quenda::Toolkit::StorageUtils::IStorageUser {
  public:
    ENGINE_COMPONENT("Runtime.BattleLogic.Managers", "BattleManager")
    QUENDA_STORAGE_USER_NAME()

    static constexpr int WalkMillisecond = 3000;
    // The largest stored "timeScale" that is still a battle speed.
    static constexpr float MaxTimeScale = 10.0f;

    bool IsWin() const;
    bool IsPlaying() const;
    int CurrentLayer() const { return currentLayer; }
    const Data::LevelData& LevelData() const { return levelData; }
    // The tier the run plays (0: none) and all of its rules; kept with the run save.
    int Tier() const { return rules.tier; }
    const Data::TierRules& Rules() const { return rules; }

    void OnBattleOut(const EventDefine::BattleEvent::BattleOutEvent& battleOut);
    void OnBattleTurn(const EventDefine::BattleEvent::BattleTurnEvent& battleTurn);
    void Init();
    void HandleLevelNode(const Data::LevelNode& node);
    void Win();
    void Defeat();
    void PauseGame();
    void ResumeGame();

    // The battle's pace: the player's choice of speed, kept in the store under "timeScale" and
    // applied at once unless the battle is paused. Nothing in a fight changes but its pace.
    static constexpr float Speeds[] = {1.0f, 2.0f, 4.0f};
    float TimeScale() const { return timeScale; }
    void SetSpeed(float speed);
    // The next of Speeds after the current one, back to the first after the last.
    void CycleSpeed();

    void Save() override;
    void Reload() override;

    bool IsDestroyOnLoad() const override { return true; }

  protected:
    void OnCreated() override;
    void OnDestroyed() override;

  private:
    // Inside the editor only: publishes the time scale and its setter for debug tooling.
    void TryEditorDebug();
    const Data::LevelNode& CurrentNode() const;

    int currentLayer = 0;
    Data::LevelData levelData;
    Data::TierRules rules;
    float timeScale = 1;
    bool over = false;  // the run has been won or lost: it ends once
};

}  // namespace Runtime::BattleLogic::Managers
