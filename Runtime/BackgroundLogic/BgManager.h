#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Runtime/BackgroundLogic/BgEnum.h"
#include "engine/core/Ref.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"

namespace Engine {
class Canvas;
class Image;
class SceneObject;
class SpriteAsset;
class Transform;
}  // namespace Engine

namespace Runtime::BattleLogic::Roles {
class Role;
}

namespace Runtime::BackgroundLogic {

class LoopingBackground;

// The layered background behind the home screen and the battle, on the persistent background
// object. Five image layers of one landscape, four of them scrolling; on the home screen the
// selected profession's model walks across in an endless loop, in battle the layers are raised
// and the walker hidden. A defeated enemy's body slides away with the ground.
class BgManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<BgManager> {
  public:
    ENGINE_COMPONENT("Runtime.BackgroundLogic", "BgManager")

    static constexpr const char* BgsPath = "Canvas/Bg";
    static constexpr const char* RolePath = "Canvas/Role";
    // Past this anchored x a defeated enemy is out of view.
    static constexpr float DeadEnemyLimitX = -1166;

    bool IsDestroyOnLoad() const override { return false; }

    void Init();
    // Replaces the walking model with a fresh copy of the model template `key`.
    void SetRole(const std::string& key);
    // The layer sprite "bg{e + 1}_{index}"; none (with a logged error) when it is missing.
    std::shared_ptr<Engine::SpriteAsset> LoadSprite(int index, BgEnum e);
    void LoadBgGroup(BgEnum e);
    // The landscape last loaded; a saved run keeps it.
    BgEnum BgGroup() const { return bgGroup; }

    // In front of the windows while a scene loads.
    void Transition();
    // Back behind the windows.
    void Bg();
    void StopBg();
    void ResumeBg();
    void SetBgMove();
    // Both end a running shake first, so it cannot put back the other mode's position.
    void ShowBattleMode();
    // The landscape that much lower than where battle mode put it (the log folded away gives
    // the stage its room); 0 puts it back.
    void LowerBattleView(float by);
    static constexpr float BattleLift = 400;
    void ResetBg();

    void SetDeadEnemy(Engine::Ref<BattleLogic::Roles::Role> enemy);
    Engine::Ref<BattleLogic::Roles::Role> DeadEnemy() const;

    bool CanMove() const { return canMove; }
    float MoveSpeed() const { return moveSpeed; }
    Engine::Canvas* GetCanvas() const;
    Engine::Transform* Bgs() const;
    Engine::SceneObject* RoleObject() const;
    const std::vector<Engine::Ref<Engine::Image>>& Images() const { return images; }
    const std::vector<Engine::Ref<LoopingBackground>>& LoopingBackgrounds() const {
        return loopingBackgrounds;
    }

  protected:
    void OnCreated() override;
    void OnUpdate() override;

  private:
    void StopShake();

    std::vector<Engine::Ref<Engine::Image>> images;
    std::vector<Engine::Ref<LoopingBackground>> loopingBackgrounds;
    Engine::Ref<Engine::SceneObject> role;
    bool canMove = true;
    Engine::Ref<Engine::Canvas> canvas;
    Engine::Ref<Engine::SceneObject> bgs;
    Engine::Ref<BattleLogic::Roles::Role> deadEnemy;
    float moveSpeed = 0;
    float battleLowered = 0;
    BgEnum bgGroup = BgEnum::Mountain;
};

}  // namespace Runtime::BackgroundLogic
