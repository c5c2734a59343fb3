// The role information dialog, the buff icons of the role bars and the damage record panel.
#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/BattleLogic/Managers/RecordingManager.h"
#include "Runtime/Data/Buffs/BuffLoader.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/Base/TooltipSource.h"
#include "Runtime/WindowLogic/BattleWindowPart/ActionRoleInfo.h"
#include "Runtime/WindowLogic/BattleWindowPart/Buff.h"
#include "Runtime/WindowLogic/BattleWindowPart/RecordInfo.h"
#include "Runtime/WindowLogic/BattleWindowPart/RoleInfoDialog.h"
#include "engine/assets/SpriteAsset.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Text.h"
#include "game/BattleWindow/BattleWindowFixture.h"

namespace {

using namespace BattleWindowTest;
using namespace Runtime::BattleLogic::Managers;
using Runtime::EventDefine::BattleEvent;
using Runtime::EventDefine::UIEventDefine;
using Runtime::WindowLogic::BattleWindowPart::RecordInfo;
using Runtime::WindowLogic::BattleWindowPart::RoleInfoDialog;

// The dialog component sits on Dialog/RoleInfoDialog and its content under the child Visible, so
// the tests read shown state and texts through this path but fetch the component from the parent.
const std::string RoleInfo = "Dialog/RoleInfoDialog/Visible";

// Takes the texts of the direct children in child order, so an index in the result is the row in
// the panel. Every child must carry a Text component, because the lookup is dereferenced without a
// check.
std::vector<std::string> Lines(const Engine::SceneObject& area) {
    std::vector<std::string> out;
    for (auto& child : area.Children()) out.push_back(child->GetComponent<Engine::Text>()->GetText());
    return out;
}

// Tips may hang in the persistent scene or in the active one, so both are searched, inactive
// objects included. A tip object can exist while it is closed, which is why its Visible part must
// be active as well as its text being an exact match.
bool AnyTipSays(Engine::World& world, const std::string& info) {
    std::vector<Runtime::Utils::TipUtil::TipDialog*> all;
    for (Engine::Scene* scene : {&world.PersistentScene(), &world.ActiveScene()})
        for (auto& root : scene->Roots()) root->GetComponentsInChildren(all, true);
    for (auto* tip : all)
        if (tip->Visible()->ActiveSelf() && tip->InfoText()->GetText() == info)
            return true;
    return false;
}

TEST(RoleInfoDialogTest, ShowsTheHerosValuesAndSkillsFreshOnEveryOpeningAndTheEnemyOnlyInAFight) {
    BattleWindowFixture ui;
    ui.StartFight(30, 5);
    auto& skills = SkillManager::Instance();
    // Whichever skill comes first in the table will do. It is learned twice so that one card with
    // the amount x2 can be told from two cards.
    const auto& skill = skills.OriginSkills().begin()->second;
    skills.LearnSkill(ui.Battle.Hero(), skill);
    skills.LearnSkill(ui.Battle.Hero(), skill);
    auto* dialog = ui.At("Dialog/RoleInfoDialog").GetComponent<RoleInfoDialog>();
    ASSERT_NE(dialog, nullptr);

    // The dialog is not closed between the two rounds, so the second click reopens it on top of
    // the first round's content. Rows or cards left over from that round would break the size
    // checks below.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE("opening " + std::to_string(opening + 1));
        ui.Click("HUD/Background/Btns/SkillInfo");
        ui.Battle.World.Step();  // the cards fill in their start step
        EXPECT_EQ(Engine::Time::TimeScale(), 0.0f) << "looking pauses the battle";
        EXPECT_TRUE(ui.Shown(RoleInfo));
        EXPECT_EQ(ui.TextAt(RoleInfo + "/BasePlate/Title/Info"), "角色信息");
        auto lines = Lines(*dialog->LabelArea());
        const auto& hero = ui.Battle.Hero();
        // The rows are the hero's current properties followed by the run-wide player properties.
        // The first run-wide row is therefore at index Current.Count(), which the copper check
        // below relies on.
        ASSERT_EQ(lines.size(),
                  hero.Current.Count() + BattlePlayerManager::Instance().PlayerProperties().Count());
        // A property row reads as name, current value, then the original value in brackets, so a
        // hero at 25 of 30 would read "生命值: 25 (30)".
        EXPECT_EQ(lines[0],
                  "生命值: " + std::to_string(hero.Current.At(Runtime::Data::RolePropertyEnum::Hp)) + " (" +
                      std::to_string(hero.Origin.At(Runtime::Data::RolePropertyEnum::Hp)) + ")");
        // The row is searched for by its whole text, since its position is not part of what is
        // tested. A rate of 5 that was also 5 originally must read "暴击率: 5% (5%)", with the sign
        // after both numbers.
        const int rate = hero.Current.At(Runtime::Data::RolePropertyEnum::CriticalStrikeRate);
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "暴击率: " + std::to_string(rate) + "% (" +
                                std::to_string(
                                    hero.Origin.At(Runtime::Data::RolePropertyEnum::CriticalStrikeRate)) +
                                "%)"),
                  lines.end())
            << "rates read as percentages";
        EXPECT_EQ(lines[hero.Current.Count()],
                  "铜币: " + std::to_string(BattlePlayerManager::Instance().GetProperty(
                                 Runtime::Data::PlayerPropertyEnum::Copper, 0)))
            << "the copper held now, by the run's one word for it";
        auto cards = dialog->SkillCards();
        ASSERT_EQ(cards.size(), 1u) << "one card per learned skill, never two on an item";
        EXPECT_EQ(cards[0]->SkillName()->GetText(), skill.skillName);
        EXPECT_EQ(cards[0]->SkillAmount()->GetText(), "x2");
        EXPECT_FALSE(cards[0]->GetSceneObject().Find("Cost")->ActiveSelf());
        // The button names the side it would switch to, not the side on view, so it offers the
        // enemy here and the hero once the enemy is shown.
        EXPECT_EQ(ui.TextAt(RoleInfo + "/BasePlate/bg/ExchangeBtn"), "显示敌人信息");
    }

    // Between fights there is no enemy to show.
    ui.Click(RoleInfo + "/BasePlate/bg/ExchangeBtn");
    // A refused switch has to do two things: tell the player through a tip, and leave the dialog
    // on the hero rather than on an empty enemy page.
    EXPECT_TRUE(AnyTipSays(ui.Battle.World.World(), "当前没有敌人!"));
    EXPECT_TRUE(dialog->IsPlayer());
    ui.Click(RoleInfo + "/BasePlate/Close");
    EXPECT_EQ(Engine::Time::TimeScale(), 1.0f) << "closing resumes time";
    EXPECT_TRUE(dialog->SkillCards().empty());

    // The first player turn is the sign that a fight is running and an enemy exists. If it does
    // not come within the limit of 600, the wait returns false and the test stops before touching
    // the enemy.
    ASSERT_TRUE(ui.Battle.World.StepUntil([&] { return ui.Battle.Record->Find("Turn.Player"); }, 60 * 10));
    ui.Click("HUD/Background/Btns/SkillInfo");
    ui.Click(RoleInfo + "/BasePlate/bg/ExchangeBtn");
    EXPECT_FALSE(dialog->IsPlayer());
    const auto enemyLines = Lines(*dialog->LabelArea());
    // The enemy page is one name row plus one row per current property. Run-wide values such as
    // copper belong to the player and must not follow.
    ASSERT_EQ(enemyLines.size(), ui.Battle.Enemy().Current.Count() + 1) << "its name, no run-wide lines";
    EXPECT_EQ(enemyLines[0], "敌人: " + RoleManager::Instance().EnemyName());
    // The first child is the same name row as enemyLines[0]; here it is fetched as an object
    // because the tooltip is a component on it.
    auto* nameTip = dialog->LabelArea()->Children().front()->GetComponent<Runtime::WindowLogic::Base::TooltipSource>();
    ASSERT_NE(nameTip, nullptr) << "the name line explains the enemy";
    EXPECT_EQ(nameTip->Content().Body, "test enemy");
    EXPECT_TRUE(dialog->SkillCards().empty()) << "the test enemy has no skills";
    EXPECT_EQ(ui.TextAt(RoleInfo + "/BasePlate/bg/ExchangeBtn"), "显示自己信息");
    // Switching back has to rebuild the hero's card, since the enemy page has just emptied the
    // card list.
    ui.Click(RoleInfo + "/BasePlate/bg/ExchangeBtn");
    EXPECT_TRUE(dialog->IsPlayer());
    EXPECT_EQ(dialog->SkillCards().size(), 1u);
}

TEST(BuffIconTest, EachRoleBarShowsTheBuffsWithLayersLeftThreeToARow) {
    BattleWindowFixture ui;
    ui.StartFight(30, 5);
    // Both roles are referenced below, so the fight must have got as far as its first turn before
    // the events are sent.
    ASSERT_TRUE(ui.Battle.World.StepUntil([&] { return ui.Battle.Record->Find("Turn.EnterRequest"); }, 600));
    // Builds a buff with nothing but an id, a name and a layer count, leaving the rest of the
    // config at its defaults. The id picks the picture and the layer count decides whether an icon
    // appears.
    auto makeBuff = [](int id, const char* name, int layer) {
        Runtime::Data::Buffs::BuffConfig config;
        config.id = id;
        config.buffName = name;
        return std::make_shared<Runtime::Data::Buffs::BuffLoader>(config, layer);
    };
    using Update = UIEventDefine::InBattleUI::UpdateBuff;
    Update::BuffMap heroBuffs;
    // The layers are 2, 0, 1, 3 and 1 for ids 1 to 5. Id 2 has none left, so the bar should hold
    // ids 1, 3, 4 and 5 in that order, with no gap where 2 would have been.
    heroBuffs.Add(1, makeBuff(1, "中毒", 2));
    heroBuffs.Add(2, makeBuff(2, "护盾", 0));
    heroBuffs.Add(3, makeBuff(3, "再生", 1));
    heroBuffs.Add(4, makeBuff(4, "狂怒", 3));
    heroBuffs.Add(5, makeBuff(5, "灼烧", 1));
    // The event carries the role it is about, and each bar is expected to react to its own role's
    // event alone.
    Engine::Ref<Runtime::BattleLogic::Roles::Role> hero(&ui.Battle.Hero());
    Engine::Ref<Runtime::BattleLogic::Roles::Role> enemy(&ui.Battle.Enemy());
    Update::SendEventMessage(hero, heroBuffs);

    auto* bar = ui.Ui->PlayerInfo();
    const auto& icons = bar->Buffs();
    ASSERT_EQ(icons.size(), 4u) << "a buff without layers has no icon";
    // A picture is named Buff plus the buff's id, so this list also proves the order of the icons
    // and that id 2 was skipped.
    const std::string pictures[] = {"Buff1", "Buff3", "Buff4", "Buff5"};
    for (std::size_t i = 0; i < icons.size(); ++i)
        EXPECT_EQ(icons[i]->GetSceneObject().GetComponent<Engine::Image>()->SpriteName(), pictures[i])
            << "each icon shows its buff's picture";
    EXPECT_EQ(icons[0]->LayersText()->GetText(), "2");
    EXPECT_EQ(icons[0]->NameText()->GetText(), "中毒");
    EXPECT_EQ(icons[1]->NameText()->GetText(), "再生");
    // The step between icons is the icon's width plus a gap of 10. With three to a row, icon i
    // stands at x = 10 + (i % 3) * s and y = (i / 3) * s - 30. For a width of 50, s is 60, so the
    // third icon is at x 130 and the fourth is back at x 10 with y 30.
    const float s = icons[0]->GetTransform().SizeDelta().x + 10;
    EXPECT_EQ(icons[0]->GetTransform().LocalPosition().x, 10);
    EXPECT_EQ(icons[0]->GetTransform().LocalPosition().y, -30);
    EXPECT_EQ(icons[2]->GetTransform().LocalPosition().x, 10 + 2 * s);
    EXPECT_EQ(icons[3]->GetTransform().LocalPosition().x, 10) << "the fourth icon starts a new row";
    EXPECT_EQ(icons[3]->GetTransform().LocalPosition().y, s - 30);
    // Each icon is what the pointer meets over it (its tooltip opens there), labelled readably.
    Engine::PointerInput pointer(ui.Battle.World.World());
    for (auto* icon : icons) {
        const auto r = icon->GetTransform().CanvasRect();
        // The ray goes through the icon's centre and must hit the icon's own object. A label or
        // picture lying on top that took the hit would keep the tooltip from opening.
        EXPECT_EQ(pointer.RaycastAt({r.x + r.width / 2, r.y + r.height / 2}), &icon->GetSceneObject());
        EXPECT_GE(icon->NameText()->FontSize(), 24) << "at least 12 px in a 540 px wide window";
        // A Chinese character is about as wide as its font size, so four of them at size 24 need
        // 96. A smaller step would let neighbouring names run into each other.
        EXPECT_GE(s, 4.0f * static_cast<float>(icon->NameText()->FontSize()))
            << "four-character names fit apart";
    }

    // The enemy's map reuses id 1 on purpose: a bar that went by buff id instead of by role would
    // change the hero's icons too.
    Update::BuffMap enemyBuffs;
    enemyBuffs.Add(1, makeBuff(1, "中毒", 1));
    Update::SendEventMessage(enemy, enemyBuffs);
    EXPECT_EQ(bar->Buffs().size(), 4u) << "the other role's buffs leave this bar alone";
    EXPECT_EQ(ui.Ui->EnemyInfo()->Buffs().size(), 1u);

    // The map holds shared loaders, so this changes the buffs themselves. The bar is checked after
    // the event is sent again, which is what makes it read the new layers.
    for (auto& [id, loader] : heroBuffs) loader->Layer = 0;
    Update::SendEventMessage(hero, heroBuffs);
    EXPECT_TRUE(bar->Buffs().empty());
    // An empty Buffs() list does not prove that nothing is drawn, because icon objects may remain
    // as children of the bar after they leave the list. Counting the active ones covers that.
    std::size_t visibleIcons = 0;
    for (auto& child : bar->GetSceneObject().Children())
        if (child->GetComponent<Runtime::WindowLogic::BattleWindowPart::Buff>() && child->ActiveSelf())
            ++visibleIcons;
    EXPECT_EQ(visibleIcons, 0u) << "returned icons are hidden";
}

TEST(BuffIconTest, EveryShippedBuffHasAnIconAndOnlySpritesNamedBuffAndAnIdCount) {
    BattleWindowFixture ui;
    ui.StartFight(30, 5);
    auto& buffs = BuffManager::Instance();
    // With an empty table the loop below would pass without checking anything.
    ASSERT_FALSE(buffs.OriginBuffs().Count() == 0);
    for (const auto& [id, config] : buffs.OriginBuffs())
        EXPECT_NE(buffs.BuffIcon(id), nullptr) << config.buffName << " has no picture in StatusIcons";

    // The manager already holds the shipped icons, so the test measures growth from this count.
    const std::size_t shipped = buffs.BuffIcons().size();
    std::vector<std::shared_ptr<Engine::SpriteAsset>> sheet;
    // One good name and five near misses: no number, letters in place of a number, a letter after
    // the number, another prefix, and the prefix in the middle. Buff3a matters most, as a lenient
    // number parser would read it as 3.
    for (const char* name : {"Buff12", "Buff", "BuffFrame", "Buff3a", "Icon7", "OldBuff40"})
        sheet.push_back(
            std::make_shared<Engine::SpriteAsset>(name, "StatusIcons", "page", Engine::SpriteRect{}));
    buffs.AddBuffIcons(sheet);
    EXPECT_EQ(buffs.BuffIcon(12), sheet[0]) << "Buff12 is the icon of buff 12";
    // Growth by exactly one also relies on id 12 not being among the shipped icons; otherwise the
    // new sprite would replace an entry and the count would stay the same.
    EXPECT_EQ(buffs.BuffIcons().size(), shipped + 1) << "a name that is not Buff and a number is no icon";
}

TEST(RecordPanelTest, ListsTheHerosDamagePerNameFoldsWithItsArrowAndEmptiesWhenTheRunMovesOn) {
    BattleWindowFixture ui;
    // The level is opened without starting a fight, so the records counted below are the ones this
    // test sends itself.
    ui.Open(BattleTest::BattleFixture::MakeLevel(0, {{Runtime::Data::LevelNodeType::Enemy, 1}}));
    auto* panel = ui.At("HUD/Record").GetComponent<RecordInfo>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(ui.Shown("HUD/Record/bg")) << "folded at the start";

    ui.Click("HUD/Record/Button");
    EXPECT_TRUE(ui.Shown("HUD/Record/bg"));
    EXPECT_TRUE(ui.Shown("HUD/Record/bg/Empty")) << "no black box before the first blow";
    // The arrow turns over time, so its angle is read after 0.55 seconds, when the turn has ended:
    // -90 when open, -180 when folded.
    ui.Battle.World.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(panel->ButtonImage()->GetTransform().LocalRotation().z, -90);
    ui.Click("HUD/Record/Button");
    EXPECT_FALSE(ui.Shown("HUD/Record/bg"));
    ui.Battle.World.StepSeconds(0.55f);
    EXPECT_FLOAT_EQ(panel->ButtonImage()->GetTransform().LocalRotation().z, -180);

    auto& heroModel = ui.Battle.World.World().CreateObject("Hero");
    auto& enemyModel = ui.Battle.World.World().CreateObject("Foe");
    // These roles are built on bare objects outside any fight. That is enough here, because the
    // events need a role of the right kind, not one that takes turns.
    Runtime::BattleLogic::Roles::PlayerRole hero(heroModel);
    Runtime::BattleLogic::Roles::EnemyRole enemy(enemyModel);
    using Record = BattleEvent::BattleInEvent::RecordEvent;
    // The role in the event is the one that was hit and the amount is negative. Hits on the enemy
    // count as the hero's damage: 12 + 8 = 20 for 普通攻击 and 5 for 火球. The 7 the hero suffers under
    // the same name must not be added, or the line would read 27.
    Record::SendEventMessage(Engine::Ref<Runtime::BattleLogic::Roles::Role>(&enemy), -12, "普通攻击");
    Record::SendEventMessage(Engine::Ref<Runtime::BattleLogic::Roles::Role>(&hero), -7, "普通攻击");
    Record::SendEventMessage(Engine::Ref<Runtime::BattleLogic::Roles::Role>(&enemy), -5, "火球");
    Record::SendEventMessage(Engine::Ref<Runtime::BattleLogic::Roles::Role>(&enemy), -8, "普通攻击");
    ASSERT_EQ(panel->LineCount(), 2u);
    EXPECT_FALSE(panel->Placeholder()->ActiveSelf());
    EXPECT_EQ(panel->Line("普通攻击")->TextControl()->GetText(), "普通攻击: 20") << "the hero's damage only";
    EXPECT_EQ(panel->Line("火球")->TextControl()->GetText(), "火球: 5");
    // Lines stand 50 apart, going down in the order their names first appear. The second 普通攻击 hit
    // adds to the existing line and takes no new place.
    EXPECT_EQ(panel->Line("普通攻击")->GetTransform().AnchoredPosition().y, 0);
    EXPECT_EQ(panel->Line("火球")->GetTransform().AnchoredPosition().y, -50);
    EXPECT_EQ(panel->Line("火球")->GetSceneObject().Parent(), &ui.At("HUD/Record/bg/Scroll View/Content"));
    // The panel was folded when the lines were made, so their own active flag says little.
    // ActiveInHierarchy also requires that their parents are showing.
    ui.Click("HUD/Record/Button");
    EXPECT_TRUE(panel->Line("火球")->GetSceneObject().ActiveInHierarchy())
        << "lines made while folded show when opened";

    // Moving on to the next node ends the tally: the lines go and the placeholder comes back, as
    // before the first blow.
    BattleEvent::BattleOutEvent::SendEventMessage(BattleEvent::BattleOutEvent::BattleOutEnum::Next);
    EXPECT_EQ(panel->LineCount(), 0u);
    EXPECT_TRUE(panel->Placeholder()->ActiveSelf());
    // 火球 was the second line in the last tally, so finding it at 0 shows that the row position
    // restarts too and is not remembered per name.
    Record::SendEventMessage(Engine::Ref<Runtime::BattleLogic::Roles::Role>(&enemy), -3, "火球");
    EXPECT_EQ(panel->Line("火球")->GetTransform().AnchoredPosition().y, 0)
        << "the next fight starts at the top";
    // If a cleared line is hidden and used again, it has to be switched back on; this check
    // catches one that stays hidden.
    EXPECT_TRUE(panel->Line("火球")->GetSceneObject().ActiveSelf());
}

}  // namespace
