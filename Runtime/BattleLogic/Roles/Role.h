#pragma once
#include <memory>
#include <string>

#include "Runtime/Data/RolePropertyEnum.h"
#include "Runtime/Data/ShowValueTypeEnum.h"
#include "engine/core/Lifetime.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "engine/core/Vector.h"
#include "toolkit/Collections/OrderedMap.h"

namespace Engine {
class SceneObject;
}
namespace Runtime::BattleLogic::ActionMachine {
class RoleBattleActions;
}
namespace Runtime::BattleLogic::Managers {
class SkillManager;
}

namespace Runtime::BattleLogic::Roles {

class AnimationObject;

// One side of a fight. The only place where hit points change: damage through Injured, healing
// through Cure, both with their skill triggers, shields, records and floating numbers. Owned by
// the role manager; the model is a scene object the role destroys on Dispose.
class Role {
  public:
    ENGINE_TYPE_NAME("Runtime.BattleLogic.Roles", "Role")

    using PropertyMap = Quenda::Toolkit::OrderedMap<Data::RolePropertyEnum, int>;

    explicit Role(Engine::SceneObject& sceneObject);
    virtual ~Role();
    Role(const Role&) = delete;
    Role& operator=(const Role&) = delete;

    PropertyMap Current;
    PropertyMap Origin;
    std::unique_ptr<ActionMachine::RoleBattleActions> BattleActions;
    Engine::Ref<AnimationObject> AnimationControl;

    static void InitProperties(PropertyMap& map);

    Engine::SceneObject* GetSceneObject() const { return sceneObject.Get(); }
    Engine::Vector2 GetPosition() const;
    // The world x where the attacker stops to strike this role: in front of it, touching.
    float GetAtkedX(const Role& attacker) const;

    void Injured(int remainHurt, int& reallyHurt, const std::string& recordKey,
                 Data::ShowValueTypeEnum valueType);
    void Cure(int cureValue, int& reallyCure, const std::string& recordKey);
    // Plays the death and lays the body under the battle canvas's fallen point.
    void Dead();
    virtual void Dispose();
    static constexpr const char* FallenPointName = "FallenPoint";

    const Engine::Lifetime& GetLifetime() const { return lifetime; }

  protected:
    Engine::Ref<Managers::SkillManager> skillManager;

  private:
    void LieBehindTheLiving();
    Engine::Ref<Engine::SceneObject> sceneObject;
    Engine::Lifetime lifetime;
};

}  // namespace Runtime::BattleLogic::Roles
