// Record lines, the hero's damage totals and the scrolling battle log.
#include <gtest/gtest.h>

#include "Runtime/BattleLogic/Managers/MessageManager.h"
#include "Runtime/BattleLogic/Managers/RecordingManager.h"
#include "Runtime/BattleLogic/Roles/EnemyRole.h"
#include "Runtime/BattleLogic/Roles/PlayerRole.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/ContentPackage.h"
#include "support/TestWorld.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace {

using namespace Runtime::BattleLogic;
using Runtime::EventDefine::BattleEvent;
using Runtime::EventDefine::UIEventDefine;
using UiType = UIEventDefine::InBattleUI::BattleUIType;

// Stands in for the battle UI: keeps the text lines in order of arrival and the latest damage
// totals, so a test can compare them after sending events.
struct UiListener {
    Engine::Lifetime lifetime;
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    std::vector<std::string> lines;
    Managers::RecordingManager::Records records;
    // The payload type depends on the message type: a string for SendMessageInfo, the Records map
    // for UpdateRecord. The pointer form of any_cast gives null for another type, so the sender
    // must keep to this pairing.
    void On(const UIEventDefine::InBattleUI::CommonUiShow& m) {
        if (m.BattleUIType == UiType::SendMessageInfo)
            lines.push_back(*std::any_cast<std::string>(&m.Ob));
        // An update replaces the earlier totals instead of adding to them, which is why an empty
        // map can clear the panel.
        if (m.BattleUIType == UiType::UpdateRecord)
            records = *std::any_cast<Managers::RecordingManager::Records>(&m.Ob);
    }
};

// The role in a record is the one affected, and the sign tells damage (negative) from healing
// (positive). The line's wording names the other side as the one who struck.
TEST(RecordingTest, EveryRecordBecomesALineAndOnlyDamageToEnemiesIsTotalled) {
    TestWorld test;
    InitContentPackage(test);
    UiListener ui;
    // The listener subscribes before the first record is sent; events sent earlier would be
    // missing from its lines.
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(ui, &UiListener::On);
    // The result is not needed; the call makes sure the manager exists to hear the records that
    // follow.
    Managers::RecordingManager::Instance();
    auto& heroModel = test.World().CreateObject("Player");
    auto& enemyModel = test.World().CreateObject("Enemy");
    Roles::PlayerRole hero(heroModel);
    Roles::EnemyRole enemy(enemyModel);
    using Record = BattleEvent::BattleInEvent::RecordEvent;
    Record::SendEventMessage(Engine::Ref<Roles::Role>(&enemy), -12, "普通攻击");
    Record::SendEventMessage(Engine::Ref<Roles::Role>(&hero), -7, "普通攻击");
    Record::SendEventMessage(Engine::Ref<Roles::Role>(&hero), 5, "生命恢复");
    Record::SendEventMessage(Engine::Ref<Roles::Role>(&enemy), 3, "生命恢复");
    Record::SendEventMessage(Engine::Ref<Roles::Role>(&enemy), -8, "普通攻击");
    // Buff damage goes by its own event, and its line keeps the sign: -4 is shown as it is, while
    // a hit of -12 is shown as 12.
    BattleEvent::BattleInEvent::RecordBuffEvent::SendEventMessage(Engine::Ref<Roles::Role>(&hero), -4,
                                                                  "中毒");
    EXPECT_EQ(ui.lines,
              (std::vector<std::string>{"我使用普通攻击对敌人造成了12伤害", "敌人使用普通攻击对我造成了7伤害",
                                        "我使用生命恢复恢复了5点生命值", "敌人使用生命恢复恢复了3点生命值",
                                        "我使用普通攻击对敌人造成了8伤害", "我因为中毒受到了-4伤害"}));
    ASSERT_EQ(ui.records.Count(), 1u);
    // The two hits on the enemy add up under the skill's name: -12 + -8 = -20. The hit on the hero
    // uses the same name, so counting it would give -27.
    EXPECT_EQ(ui.records.At("普通攻击"), -20);
    BattleEvent::BattleOutEvent::SendEventMessage(BattleEvent::BattleOutEvent::BattleOutEnum::Next);
    EXPECT_TRUE(ui.records.Empty()) << "moving on empties the totals and the panel";
}

// The content is anchored to the bottom edge with its pivot at the bottom and starts with no
// height, so it grows upwards as lines arrive. The view is 300 units high, which decides how many
// lines stay on screen.
const char* logJson = R"({
  "name": "BattleInfo", "rect": {"sizeDelta": [880, 300]},
  "components": [{"type": "ScrollRect", "content": {"ref": "Content"}}],
  "children": [{"name": "Content", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0], "sizeDelta": [0, 0]}}]
})";

class BattleLogTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InitContentPackage(test);
        auto& canvas = test.World().CreateObject("Canvas");
        canvas.GetTransform().SetCanvasRoot({1080, 1920});
        view = &Engine::ObjectTemplate::ParseText("Log.json", logJson)->Instantiate(&canvas);
        log = &Managers::MessageManager::Instance();
        // The manager is reached through Instance(), so it has to be bound to the view built for
        // this test before a line is sent.
        log->Init(*view);
    }
    // Sends the line as a UI event instead of calling the log, so the tests cover the manager's
    // subscription too. Taking std::any lets a test send something that is not a string.
    void Say(std::any line) {
        UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(UiType::SendMessageInfo, std::move(line));
    }
    // Sorted, so that a comparison shows which lines are present without depending on the order in
    // which they were brought back.
    std::vector<int> Indexes() const {
        std::vector<int> out;
        for (auto* line : log->Lines()) out.push_back(line->index);
        std::sort(out.begin(), out.end());
        return out;
    }
    TestWorld test;
    Engine::SceneObject* view = nullptr;
    Managers::MessageManager* log = nullptr;
};

TEST_F(BattleLogTest, NewLinesEnterAtTheBottomAndOldOnesAreRecycledAboveTheView) {
    EXPECT_EQ(log->Height(), 50);
    log->LoadMoreMessages();  // an empty log loads nothing
    EXPECT_TRUE(log->Lines().empty());
    for (int i = 0; i < 20; ++i) Say(std::string("第") + std::to_string(i) + "行");
    Say(42);  // not a string: an empty line
    // The texts are all kept, 20 strings and the empty one, although just six of them have a line
    // object at this point.
    EXPECT_EQ(log->Infos().size(), 21u);
    EXPECT_EQ(log->Infos().back(), "");
    // Lines at 10, 60, … 260 fit the 300-unit view; the rest went back to the pool.
    EXPECT_EQ(Indexes(), (std::vector<int>{15, 16, 17, 18, 19, 20}));
    auto* newest = log->Lines().back();
    EXPECT_EQ(newest->index, 20);
    EXPECT_EQ(newest->GetTransform().AnchoredPosition().y, 10);
}

TEST_F(BattleLogTest, ScrollingToTheTopBringsBackSixOlderLinesAtATime) {
    for (int i = 0; i < 20; ++i) Say(std::string("第") + std::to_string(i) + "行");
    ASSERT_EQ(Indexes(), (std::vector<int>{14, 15, 16, 17, 18, 19}));
    // A normalized position of 1 is the top of the scroll range; moving there is what makes the
    // log load more, with no direct call to LoadMoreMessages.
    view->GetComponent<Engine::ScrollRect>()->SetVerticalNormalizedPosition(1);
    // Six older lines, 8 to 13, join the six already there, which are not recycled by this scroll.
    EXPECT_EQ(Indexes(), (std::vector<int>{8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    Managers::MessageManager::Message* earliest = log->GetMessageEarliest();
    EXPECT_EQ(earliest->index, 8);
    // A line object may have shown another text before, so the text is checked against the index
    // as well.
    EXPECT_EQ(earliest->messageText->GetText(), "第8行");
}

}  // namespace
