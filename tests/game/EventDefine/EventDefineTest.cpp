/*
 * Checks that event messages travel over the shared event bus to the listeners of their own type,
 * with their contents intact. A Listener subscribes its handlers, the static SendEventMessage
 * functions publish, and the test then reads what the handlers stored. The bus is a single
 * instance shared by the tests, so the fixture empties it around each one. The last two tests need
 * no bus: they pin enum numbers, enum names and message type names.
 */
#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "Runtime/EventDefine/BattleEvent.h"
#include "Runtime/EventDefine/InitEventDefine.h"
#include "Runtime/EventDefine/SceneEventDefine.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/core/EnumNames.h"
#include "engine/core/Lifetime.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace {

using namespace Runtime::EventDefine;
using Quenda::Toolkit::EventUtils::TypeEventSystem;
using RecordEvent = BattleEvent::BattleInEvent::RecordEvent;
using RecordBuffEvent = BattleEvent::BattleInEvent::RecordBuffEvent;
using BattleOutEvent = BattleEvent::BattleOutEvent;

// Handlers only store what arrives, either as text tagged with the handler's own prefix or as the
// raw payload. The prefix shows which handler ran, even if two messages carry the same name and
// value.
struct Listener {
    Engine::Lifetime lifetime;
    const Engine::Lifetime& GetLifetime() const { return lifetime; }

    std::vector<std::string> records;
    std::vector<std::any> payloads;
    void OnRecord(const RecordEvent& e) {
        records.push_back("record " + e.RecordName + std::to_string(e.Value));
    }
    void OnRecordBuff(const RecordBuffEvent& e) {
        records.push_back("buff " + e.RecordName + std::to_string(e.Value));
    }
    void OnBattleOut(const BattleOutEvent& e) { payloads.push_back(e.Ob); }
};

class EventDefineTest : public ::testing::Test {
  protected:
    // Clearing before as well as after keeps a test independent of subscriptions made elsewhere.
    // TearDown also runs before the listener member is destroyed, so the bus is emptied while its
    // target still exists.
    void SetUp() override { TypeEventSystem::Dispose(); }
    void TearDown() override { TypeEventSystem::Dispose(); }
    Listener listener;
};

TEST_F(EventDefineTest, RecordBuffEventReachesOnlyItsOwnListeners) {
    auto& bus = TypeEventSystem::Instance();
    bus.Subscribe<RecordEvent>(listener, &Listener::OnRecord);

    // Only RecordEvent has a listener at this point, so the message must go nowhere. It isn't kept
    // for later either: the final list holds a single buff line although the message is sent
    // twice.
    RecordBuffEvent::SendEventMessage(nullptr, 4, "中毒");
    EXPECT_TRUE(listener.records.empty());

    bus.Subscribe<RecordBuffEvent>(listener, &Listener::OnRecordBuff);
    RecordBuffEvent::SendEventMessage(nullptr, 4, "中毒");
    RecordEvent::SendEventMessage(nullptr, -12, "普通攻击");
    EXPECT_EQ(listener.records, (std::vector<std::string>{"buff 中毒4", "record 普通攻击-12"}));
}

// BattleOutEvent is one type for many situations, and its payload is a std::any whose content
// depends on the variant: a number for Win, a list for UpdateRole and nothing for Next.
TEST_F(EventDefineTest, BattleOutPayloadsCarryTheirVariantsType) {
    TypeEventSystem::Instance().Subscribe<BattleOutEvent>(listener, &Listener::OnBattleOut);
    BattleOutEvent::SendEventMessage(BattleOutEvent::BattleOutEnum::Win, 120);
    BattleOutEvent::SendEventMessage(BattleOutEvent::BattleOutEnum::UpdateRole, std::vector<int>{3, 4});
    BattleOutEvent::SendEventMessage(BattleOutEvent::BattleOutEnum::Next);
    ASSERT_EQ(listener.payloads.size(), 3u);

    const std::any& win = listener.payloads[0];
    // The pointer form of any_cast returns null on a type mismatch instead of throwing, and it
    // matches the exact stored type without converting.
    ASSERT_NE(std::any_cast<int>(&win), nullptr);
    EXPECT_EQ(*std::any_cast<int>(&win), 120);
    const std::any& update = listener.payloads[1];
    EXPECT_EQ(std::any_cast<int>(&update), nullptr);  // a foreign payload reads as none
    ASSERT_NE(std::any_cast<std::vector<int>>(&update), nullptr);
    EXPECT_EQ(*std::any_cast<std::vector<int>>(&update), (std::vector<int>{3, 4}));
    EXPECT_FALSE(listener.payloads[2].has_value());
}

TEST_F(EventDefineTest, EnumerationsKeepTheirNumbersAndNames) {
    using Out = BattleOutEvent::BattleOutEnum;
    using Turn = BattleEvent::BattleTurnEvent::TurnTypeEnum;
    using Ui = UIEventDefine::InBattleUI::BattleUIType;
    using Summary = UIEventDefine::InBattleUI::SummaryDialogShow::SummaryTypeEnum;
    // Defeat being 10 among 11 members fits numbering from 0 without gaps. A member inserted
    // before Defeat would shift its number and fail here.
    EXPECT_EQ(static_cast<int>(Out::Defeat), 10);
    EXPECT_EQ(Engine::EnumToString(Out::Defeat), "Defeat");
    EXPECT_EQ(Engine::EnumMembers<Out>().size(), 11u);
    EXPECT_EQ(static_cast<int>(Turn::Defeat), 5);
    EXPECT_EQ(Engine::EnumToString(Turn::EnterRequest), "EnterRequest");
    EXPECT_EQ(static_cast<int>(Ui::UpdateRecord), 7);
    EXPECT_EQ(Engine::EnumFromString<Ui>("BindingUi"), Ui::BindingUi);
    EXPECT_EQ(static_cast<int>(Summary::Defeat), 1);
}

// The name is the innermost class alone, without namespaces or enclosing classes, so two nested
// messages with the same class name would share one name.
TEST_F(EventDefineTest, MessagesAreNamedByTheirClass) {
    EXPECT_EQ(Engine::TypeName<SceneEventDefine::ChangeToHomeScene>(), "ChangeToHomeScene");
    EXPECT_EQ(Engine::TypeName<RecordBuffEvent>(), "RecordBuffEvent");
    EXPECT_EQ(Engine::TypeName<UIEventDefine::InBattleUI::CommonUiShow>(), "CommonUiShow");
    EXPECT_EQ(Engine::TypeName<InitEventDefine::LoadProgress>(), "LoadProgress");
}

}  // namespace
