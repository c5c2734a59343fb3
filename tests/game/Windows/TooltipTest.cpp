// Tooltips: where the panel goes, what a buff's says about its decay, and the pointer's paths in
// the battle window (a held press, a resting mouse, a press elsewhere).
#include <gtest/gtest.h>

#include "Runtime/BattleLogic/Managers/BattlePlayerManager.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/TooltipManager.h"
#include "Runtime/WindowLogic/Base/TooltipText.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Text.h"
#include "game/BattleWindow/BattleWindowFixture.h"

using Runtime::WindowLogic::Base::TooltipManager;

namespace {

// PlaceFor returns the middle of the panel's bottom edge, as the checks show: half the width is
// taken to either side of x, and the height is added upward from y. The canvas has its origin at
// the centre and spans -540 to 540 across and -960 to 960 up.
TEST(Tooltip, ThePanelStaysInsideTheScreenWhereverThePointerIs) {
    const float halfWidth = TooltipManager::Width / 2;
    // The pointer at the centre, in the four corners, near the top with a tall panel, and with a
    // panel taller than the whole screen.
    const struct {
        Engine::Vector2 pointer;
        float height;
    } cases[] = {{{0, 0}, 300},      {{-540, 960}, 300}, {{540, 960}, 300},  {{-540, -960}, 300},
                 {{540, -960}, 300}, {{0, 900}, 1000},   {{500, -200}, 2500}};
    for (const auto& c : cases) {
        const Engine::Vector2 at = TooltipManager::PlaceFor(c.pointer, c.height);
        // The 1920-high screen cannot hold the 2500 case, so it is checked as a panel of 1900. Its
        // bottom edge must then lie between -960 and -940.
        const float height = std::min(c.height, 1900.0f);
        EXPECT_GE(at.x - halfWidth, -540.0f) << c.pointer.x << "," << c.pointer.y;
        EXPECT_LE(at.x + halfWidth, 540.0f);
        EXPECT_GE(at.y, -960.0f);
        EXPECT_LE(at.y + height, 960.0f) << c.pointer.x << "," << c.pointer.y;
    }
    EXPECT_GT(TooltipManager::PlaceFor({0, 0}, 300).y, 0.0f) << "above the pointer where there is room";
    // From 800 a panel of 300 would reach 1100, past the top edge at 960, so its bottom edge has
    // to drop below the pointer.
    EXPECT_LT(TooltipManager::PlaceFor({0, 800}, 300).y, 800.0f) << "below it near the top";
    EXPECT_GT(TooltipManager::HeightFor("一\n二\n三"), TooltipManager::HeightFor("一"));
}

TEST(Tooltip, ABuffTellsHowItDecays) {
    using namespace Runtime::Data::Buffs;
    BuffConfig poison;
    poison.buffName = "中毒";
    poison.reduceStep = BuffStep::Preparation;
    poison.reduceStyle = BuffReduceStyle::MinusOne;
    poison.stackableEffect = true;
    EXPECT_EQ(Runtime::WindowLogic::Base::TooltipText::Decay(poison), "行动开始时减少1层, 可叠加");
    // The copy changes one field for each part of the sentence: the step gives its opening, the
    // style the halving, Replace the clause about absorbed damage, and the last flag the closing
    // words.
    BuffConfig shield = poison;
    shield.buffEffect = BuffEffect::Replace;
    shield.reduceStep = BuffStep::End;
    shield.reduceStyle = BuffReduceStyle::Halve;
    shield.stackableEffect = false;
    EXPECT_EQ(Runtime::WindowLogic::Base::TooltipText::Decay(shield),
              "行动结束时层数减半, 吸收伤害时按吸收的点数减少, 不可叠加");
    const auto content = Runtime::WindowLogic::Base::TooltipText::Buff(poison, 3);
    EXPECT_EQ(content.Title, "中毒");
    EXPECT_NE(content.Body.find("层数: 3"), std::string::npos);
}

TEST(Tooltip, ASkillThatCountsSomethingExplainsWhatItCounts) {
    using namespace Runtime::Data::Skills;
    SkillData skill;
    skill.skillName = "盾击";
    skill.describe = "普通攻击后追加伤害:自身每层护盾(value1)点";
    skill.skillType = SkillType::Battle;
    skill.eSkillTrigger = ESkillTrigger::AftAtk;
    skill.probability = 100;
    SkillEffect effect;
    effect.skillValueType = SkillValueType::SelfShieldLayers;
    // The value is negative, yet the text below shows 4: the sign is dropped when the number
    // replaces the bracketed placeholder.
    effect.value = -4;
    skill.effectList = {effect};
    EXPECT_EQ(Runtime::WindowLogic::Base::TooltipText::Skill(skill, 2).Body,
              "普通攻击后追加伤害:自身每层护盾4点\n护盾: 自身此刻吸收伤害的增益的层数之和\n等级: 2");
    skill.eSkillTrigger = ESkillTrigger::OverCure;
    // With a plain value type the shield line goes, so the only term left is the one the trigger
    // brings. Each term ends in its own line break, which lets Body put the level straight after.
    skill.effectList[0].skillValueType = SkillValueType::ValuePercent;
    EXPECT_EQ(Runtime::WindowLogic::Base::TooltipText::Terms(skill),
              "溢出: 治疗超出已损失生命的部分, 满血时的治疗全部溢出\n");
    skill.eSkillTrigger = ESkillTrigger::HalfHp;
    skill.enemyOnly = true;
    // The line for enemy-only skills comes before the trigger's line; the comparison is exact, so
    // this order is part of what is tested.
    EXPECT_EQ(Runtime::WindowLogic::Base::TooltipText::Terms(skill),
              "专属: 敌人自己的技能, 商店不出售\n"
              "一半: 一次伤害让生命从最大生命的一半以上降到一半或以下时; 回复到一半以上后可再次触发\n");
    skill.enemyOnly = false;
    skill.eSkillTrigger = ESkillTrigger::AftAtk;
    EXPECT_EQ(Runtime::WindowLogic::Base::TooltipText::Terms(skill), "")
        << "the older kinds need no word explained";
}

class TooltipInWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ui.StartFight(500, 1);
        TooltipManager::Instance();
        Engine::PointerInput::SetCurrent(&pointer);
        // The rectangle's x and y are its low corner, so half the size is added to aim at the
        // middle of the counter.
        const auto r = ui.At("Items/Coin").GetTransform().CanvasRect();
        coin = {r.x + r.width / 2, r.y + r.height / 2};
    }
    // The pointer is a member of this fixture and dies with it, so it must stop being the current
    // one first.
    void TearDown() override { Engine::PointerInput::SetCurrent(nullptr); }
    // Counts only dialogs whose visible object exists and is active, since a dialog may be in the
    // world without being on screen.
    int OpenTips() {
        int open = 0;
        for (auto* tip : ui.Battle.World.World().FindObjectsOfType<Runtime::Utils::TipUtil::TipDialog>())
            open += tip->Visible() && tip->Visible()->ActiveSelf();
        return open;
    }
    // The panel is used without a null check, so assert that the tooltip is shown before calling
    // this.
    std::string Title() {
        return TooltipManager::Instance().Panel()->Find("Title")->GetComponent<Engine::Text>()->GetText();
    }

    // Keep this above the pointer, which is built from its world and must be destroyed before it.
    BattleWindowTest::BattleWindowFixture ui;
    Engine::PointerInput pointer{ui.Battle.World.World()};
    Engine::Vector2 coin;
};

TEST_F(TooltipInWindow, AHeldPressShowsItAndItsReleaseClicksNothing) {
    Runtime::BattleLogic::Managers::BattleManager::Instance().PauseGame();  // the counter's click works
    pointer.Down(coin);
    ui.Battle.World.StepSeconds(TooltipManager::HoldSeconds / 2);
    EXPECT_FALSE(TooltipManager::Instance().Shown()) << "a tap is not a hold";
    // Together with the half above, the press has now lasted one and a half times the hold time.
    ui.Battle.World.StepSeconds(TooltipManager::HoldSeconds);
    ASSERT_TRUE(TooltipManager::Instance().Shown());
    EXPECT_EQ(Title(), "铜币");
    pointer.Up(coin);
    ui.Battle.World.Step();
    EXPECT_FALSE(TooltipManager::Instance().Shown()) << "the release closes it";
    ui.Battle.World.StepSeconds(1);
    EXPECT_FALSE(TooltipManager::Instance().Shown()) << "and the resting pointer does not reopen it";
    EXPECT_EQ(OpenTips(), 0) << "the long press bought no copper offer";

    // No frame is stepped between press and release, so no hold time passes. The tip is counted
    // straight after, so the click takes effect within Up itself.
    pointer.Down(coin);
    pointer.Up(coin);
    EXPECT_EQ(OpenTips(), 1) << "a tap still clicks";
}

TEST_F(TooltipInWindow, APressThatDragsShowsNothing) {
    pointer.Down(coin);
    ui.Battle.World.Step();
    pointer.Move({coin.x - 2 * Engine::PointerInput::DragThreshold, coin.y});
    ui.Battle.World.Step();
    // The pointer ends exactly where it was pressed, so only the earlier move past the threshold
    // can keep the hold from counting.
    pointer.Move(coin);
    ui.Battle.World.StepSeconds(2 * TooltipManager::HoldSeconds);
    EXPECT_FALSE(TooltipManager::Instance().Shown());
}

TEST_F(TooltipInWindow, ARestingMouseShowsItAndAPressElsewhereClosesIt) {
    pointer.Move(coin);
    // The extra 0.1 is six frames at the default step, so the check does not hang on the exact
    // frame at which the delay ends.
    ui.Battle.World.StepSeconds(TooltipManager::HoverSeconds + 0.1f);
    ASSERT_TRUE(TooltipManager::Instance().Shown());
    // This measures the panel as laid out on the canvas, where the first test checks only the
    // computed position.
    const auto r = TooltipManager::Instance().Panel()->GetTransform().CanvasRect();
    EXPECT_GE(r.x, -540.0f);
    EXPECT_LE(r.x + r.width, 540.0f);
    EXPECT_LE(r.y + r.height, 960.0f);
    pointer.Down({0, -100});
    ui.Battle.World.Step();
    EXPECT_FALSE(TooltipManager::Instance().Shown());
}

// A window closed by a key leaves the pointer resting where its card was: the card's tooltip goes.
TEST_F(TooltipInWindow, ATooltipClosesWhenItsSourceIsHiddenUnderARestingPointer) {
    pointer.Move(coin);
    ui.Battle.World.StepSeconds(TooltipManager::HoverSeconds + 0.1f);
    ASSERT_TRUE(TooltipManager::Instance().Shown());
    // The pointer sends nothing here, so the tooltip has to notice the hidden source by itself
    // within the next step.
    ui.At("Items/Coin").SetActive(false);
    ui.Battle.World.Step();
    EXPECT_FALSE(TooltipManager::Instance().Shown());
    ui.Battle.World.StepSeconds(1);
    EXPECT_FALSE(TooltipManager::Instance().Shown()) << "nor does it come back while the source is hidden";
}

// An open tooltip keeps to what the player sees: its text follows its source, and it closes under
// a tip and when its source moves away (a scrolled list).
TEST_F(TooltipInWindow, ItFollowsItsSourceAndNeverLiesOverATip) {
    using Runtime::BattleLogic::Managers::BattlePlayerManager;
    auto& tooltips = TooltipManager::Instance();
    auto body = [&] { return tooltips.Panel()->Find("Body")->GetComponent<Engine::Text>()->GetText(); };
    // Moves one unit off and back, because a pointer that merely rests does not reopen a closed
    // tooltip, as the end of this test shows.
    auto hover = [&] {
        pointer.Move({coin.x + 1, coin.y});
        pointer.Move(coin);
        ui.Battle.World.StepSeconds(TooltipManager::HoverSeconds + 0.1f);
    };
    hover();
    ASSERT_TRUE(tooltips.Shown());
    BattlePlayerManager::Instance().AddPlayerProperty(Runtime::Data::PlayerPropertyEnum::Copper, 37);
    ui.Battle.World.Step();
    // The total is read back after the gain, so the check does not depend on how much copper the
    // fight began with.
    const int copper =
        BattlePlayerManager::Instance().GetProperty(Runtime::Data::PlayerPropertyEnum::Copper, 0);
    EXPECT_NE(body().find("持有: " + std::to_string(copper)), std::string::npos) << body();

    Runtime::Utils::TipProperty question("提示", "问题");
    auto* tip = Runtime::Utils::TipUtil::Tip(question);
    ui.Battle.World.Step();
    EXPECT_FALSE(tooltips.Shown()) << "a tip covers the counter";
    hover();
    EXPECT_FALSE(tooltips.Shown()) << "and nothing opens over it";
    // With the tip gone the same hover opens the tooltip again, which shows that the tip alone was
    // blocking it.
    tip->Back();
    hover();
    ASSERT_TRUE(tooltips.Shown());

    // Moving the parent carries the counter 100 down with it while the counter stays active and
    // the pointer stays put, so only the change of place can close the tooltip.
    auto& items = ui.At("Items").GetTransform();
    items.SetAnchoredPosition({items.AnchoredPosition().x, items.AnchoredPosition().y - 100});
    ui.Battle.World.Step();
    EXPECT_FALSE(tooltips.Shown()) << "its source moved away";
    ui.Battle.World.StepSeconds(1);
    EXPECT_FALSE(tooltips.Shown()) << "the resting pointer does not reopen it";
}

}  // namespace
