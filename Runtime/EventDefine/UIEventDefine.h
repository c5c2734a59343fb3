#pragma once
#include <any>
#include <memory>

#include "engine/core/EnumNames.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/EventUtils/EventArgBase.h"

namespace Runtime::BattleLogic::Roles {
class Role;
}
namespace Runtime::Data::Buffs {
class BuffLoader;
}

namespace Runtime::EventDefine {

// Messages to the windows.
struct UIEventDefine {
    // Opens the settings dialog.
    class SettingDialogShow : public Quenda::Toolkit::EventUtils::EventArgBase {
      public:
        ENGINE_TYPE_NAME("Runtime.EventDefine.UIEventDefine", "SettingDialogShow")
        static void SendEventMessage();
    };

    // The user's coin balance changed (a purchase, a reward); Coin is the new balance.
    class CoinChanged : public Quenda::Toolkit::EventUtils::EventArgBase {
      public:
        ENGINE_TYPE_NAME("Runtime.EventDefine.UIEventDefine", "CoinChanged")

        int Coin = 0;

        static void SendEventMessage(int coin);
    };

    // Messages to the battle window.
    struct InBattleUI {
        enum class BattleUIType : int {
            Pause = 0,
            SkillShop = 1,
            EventShow = 2,
            RoleInfoShow = 3,
            UpdateRoleInfo = 4,
            SendMessageInfo = 5,
            BindingUi = 6,
            UpdateRecord = 7
        };

        // The battle window's switchboard. `Ob` by variant:
        //   SkillShop:       Runtime::Data::Skills::SkillBean, the offer;
        //   EventShow:       the RandomEventData to show;
        //   UpdateRoleInfo:  Engine::Ref<Role> whose numbers changed, or empty for run-wide numbers;
        //   SendMessageInfo: std::string, one line of the battle log;
        //   BindingUi:       Engine::Ref<Role>, the role just created;
        //   UpdateRecord:    OrderedMap<std::string, int>, record name to the hero's summed value;
        //   Pause, RoleInfoShow: empty.
        class CommonUiShow : public Quenda::Toolkit::EventUtils::EventArgBase {
          public:
            ENGINE_TYPE_NAME("Runtime.EventDefine.UIEventDefine.InBattleUI", "CommonUiShow")

            UIEventDefine::InBattleUI::BattleUIType BattleUIType =
                UIEventDefine::InBattleUI::BattleUIType::Pause;
            std::any Ob;

            static void SendEventMessage(UIEventDefine::InBattleUI::BattleUIType battleUIType,
                                         std::any ob = {});
        };

        // A role's whole buff map after its buffs changed.
        class UpdateBuff : public Quenda::Toolkit::EventUtils::EventArgBase {
          public:
            ENGINE_TYPE_NAME("Runtime.EventDefine.UIEventDefine.InBattleUI", "UpdateBuff")

            using BuffMap = Quenda::Toolkit::OrderedMap<int, std::shared_ptr<Data::Buffs::BuffLoader>>;

            BuffMap Dictionary;
            Engine::Ref<BattleLogic::Roles::Role> Role;

            static void SendEventMessage(Engine::Ref<BattleLogic::Roles::Role> role,
                                         const BuffMap& dictionary);
        };

        // A turn started; Amount is its number within the fight.
        class UpdateTurnAmount : public Quenda::Toolkit::EventUtils::EventArgBase {
          public:
            ENGINE_TYPE_NAME("Runtime.EventDefine.UIEventDefine.InBattleUI", "UpdateTurnAmount")

            int Amount = 0;

            static void SendEventMessage(int amount);
        };

        // The run's end with its coin reward.
        class SummaryDialogShow : public Quenda::Toolkit::EventUtils::EventArgBase {
          public:
            ENGINE_TYPE_NAME("Runtime.EventDefine.UIEventDefine.InBattleUI", "SummaryDialogShow")

            enum class SummaryTypeEnum : int { Win = 0, Defeat = 1 };

            int CoinReward = 0;
            SummaryTypeEnum SummaryType = SummaryTypeEnum::Win;

            static void SendEventMessage(int coin, SummaryTypeEnum summaryTypeEnum);
        };
    };
};

}  // namespace Runtime::EventDefine

ENGINE_ENUM_NAMES(Runtime::EventDefine::UIEventDefine::InBattleUI::BattleUIType, {Pause, "Pause"},
                  {SkillShop, "SkillShop"}, {EventShow, "EventShow"}, {RoleInfoShow, "RoleInfoShow"},
                  {UpdateRoleInfo, "UpdateRoleInfo"}, {SendMessageInfo, "SendMessageInfo"},
                  {BindingUi, "BindingUi"}, {UpdateRecord, "UpdateRecord"})

ENGINE_ENUM_NAMES(Runtime::EventDefine::UIEventDefine::InBattleUI::SummaryDialogShow::SummaryTypeEnum,
                  {Win, "Win"}, {Defeat, "Defeat"})
