#pragma once
#include <any>
#include <string>

#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "toolkit/EventUtils/EventArgBase.h"

namespace Runtime::BattleLogic::Roles {
class Role;
}

namespace Runtime::EventDefine {

// Messages of the battle flow. Each message class sends itself through its static operation,
// synchronously, to the listeners of exactly that class.
struct BattleEvent {
    // The beat of a fight.
    class BattleTurnEvent : public Quenda::Toolkit::EventUtils::EventArgBase {
      public:
        ENGINE_TYPE_NAME("Runtime.EventDefine.BattleEvent", "BattleTurnEvent")

        enum class TurnTypeEnum : int {
            EnterRequest = 0,
            Player = 1,
            Enemy = 2,
            Next = 3,
            Win = 4,
            Defeat = 5
        };

        TurnTypeEnum TurnType = TurnTypeEnum::EnterRequest;

        static void SendEventMessage(TurnTypeEnum turnType);
    };

    // The flow of a run outside the fights. `Ob` by variant:
    //   UpdateRole, ShowEvent: std::vector<int>, the node's candidate ids;
    //   Win, Defeat:           int, the coin reward;
    //   every other variant:   empty.
    class BattleOutEvent : public Quenda::Toolkit::EventUtils::EventArgBase {
      public:
        ENGINE_TYPE_NAME("Runtime.EventDefine.BattleEvent", "BattleOutEvent")

        enum class BattleOutEnum : int {
            Init = 0,
            BackMain = 1,
            UpdateRole = 2,
            ShowSkill = 3,
            ShowEvent = 4,
            Next = 5,
            LayerAdd = 6,
            Upgrade = 7,
            Save = 8,
            Win = 9,
            Defeat = 10
        };

        BattleOutEnum BattleOutType = BattleOutEnum::Init;
        std::any Ob;

        static void SendEventMessage(BattleOutEnum battleOutEnum, std::any ob = {});
    };

    // Base of the messages about one role; never sent itself.
    class BattleInEvent : public Quenda::Toolkit::EventUtils::EventArgBase {
      public:
        ENGINE_TYPE_NAME("Runtime.EventDefine.BattleEvent", "BattleInEvent")

        class RoleDead;
        class RecordEvent;
        class RecordBuffEvent;

        Engine::Ref<BattleLogic::Roles::Role> Role;
    };
};

// A role's hit points reached 0.
class BattleEvent::BattleInEvent::RoleDead : public BattleEvent::BattleInEvent {
  public:
    ENGINE_TYPE_NAME("Runtime.EventDefine.BattleEvent.BattleInEvent", "RoleDead")

    static void SendEventMessage(Engine::Ref<BattleLogic::Roles::Role> role);
};

// Damage taken (negative Value) or healing (positive Value) by a role, named by its source.
class BattleEvent::BattleInEvent::RecordEvent : public BattleEvent::BattleInEvent {
  public:
    ENGINE_TYPE_NAME("Runtime.EventDefine.BattleEvent.BattleInEvent", "RecordEvent")

    std::string RecordName;
    int Value = 0;
    // Sent by a heal: a negative Value is then hit points trimmed to a lowered maximum, not damage.
    bool FromCure = false;

    static void SendEventMessage(Engine::Ref<BattleLogic::Roles::Role> role, int value,
                                 std::string recordName, bool fromCure = false);
};

// A buff's record line. Shares RecordEvent's fields but is a message class of its own: it never
// reaches RecordEvent listeners.
class BattleEvent::BattleInEvent::RecordBuffEvent : public BattleEvent::BattleInEvent::RecordEvent {
  public:
    ENGINE_TYPE_NAME("Runtime.EventDefine.BattleEvent.BattleInEvent", "RecordBuffEvent")

    static void SendEventMessage(Engine::Ref<BattleLogic::Roles::Role> role, int value,
                                 std::string recordName);
};

}  // namespace Runtime::EventDefine

ENGINE_ENUM_NAMES(Runtime::EventDefine::BattleEvent::BattleTurnEvent::TurnTypeEnum,
                  {EnterRequest, "EnterRequest"}, {Player, "Player"}, {Enemy, "Enemy"}, {Next, "Next"},
                  {Win, "Win"}, {Defeat, "Defeat"})

ENGINE_ENUM_NAMES(Runtime::EventDefine::BattleEvent::BattleOutEvent::BattleOutEnum, {Init, "Init"},
                  {BackMain, "BackMain"}, {UpdateRole, "UpdateRole"}, {ShowSkill, "ShowSkill"},
                  {ShowEvent, "ShowEvent"}, {Next, "Next"}, {LayerAdd, "LayerAdd"}, {Upgrade, "Upgrade"},
                  {Save, "Save"}, {Win, "Win"}, {Defeat, "Defeat"})
