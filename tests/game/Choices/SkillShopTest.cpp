// The skill shop: cards from the offer, prices by rarity, buying, redrawing, closing; and the
// description text of a skill.
#include <gtest/gtest.h>

#include "Runtime/BattleLogic/Managers/SkillManager.h"
#include "Runtime/Data/Skills/SkillBean.h"
#include "Runtime/Extensions/SkillDataExtensions.h"
#include "Runtime/GameLogic/ThirdInterface/IAdInterface.h"
#include "Runtime/Utils/SkillUtil.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/BattleWindowPart/SkillCommodity.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/Text.h"
#include "game/Choices/ChoicesFixture.h"
#include "support/RewardVideo.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace {

using namespace ChoicesTest;
using namespace Runtime::BattleLogic::Managers;
using BattleTest::BattleFixture;
using Runtime::Data::LevelNodeType;
using Runtime::Data::PlayerPropertyEnum;
using Runtime::Data::RolePropertyEnum;
using Runtime::Data::Skills::SkillData;
using Runtime::Data::Skills::SkillRarity;
using Runtime::Data::Skills::SkillType;
using Runtime::EventDefine::UIEventDefine;
using Runtime::Extensions::SkillDataExtensions;
using Runtime::Utils::SkillUtil;
using Runtime::WindowLogic::BattleWindowPart::SkillCommodity;

// The text holds both kinds of placeholder that GetDescribe fills. With chance 30 and value -12 it
// reads "有30%概率造成12点伤害": the sign of the value is dropped.
SkillData Skill(int id, SkillRarity rarity, std::string name) {
    SkillData s;
    s.id = id;
    s.rarity = rarity;
    s.skillName = std::move(name);
    s.skillType = SkillType::Battle;
    s.probability = 30;
    s.describe = "probability造成(value1)点伤害";
    s.effectList.push_back({});
    s.effectList.back().value = -12;
    return s;
}

// Gives the shop tests short ways to offer cards, reach them and read what the hero has learned.
// Offer has to come first, since Card finds nothing before it. googletest builds a new object for
// each test, so f starts afresh, while the current ad interface is static and has to be put back
// by a test that replaces it with a stub.
class ShopTest : public ::testing::Test {
  protected:
    ShopTest() : f(BattleFixture::MakeLevel(0, {{LevelNodeType::Enemy, 900}, {LevelNodeType::Enemy, 900}})) {
        f.Battle.Record->CloseShop = false;
    }
    // The coefficient is a percentage of the rarity's price, so 100 leaves it as it is. Cards are
    // ready to be read or clicked only after the step.
    void Offer(std::vector<SkillData> skills, int coefficient = 100) {
        UIEventDefine::InBattleUI::CommonUiShow::SendEventMessage(
            UIEventDefine::InBattleUI::BattleUIType::SkillShop,
            Runtime::Data::Skills::SkillBean(coefficient, std::move(skills)));
        f.Battle.World.Step();  // the cards' start steps
    }
    // Throws on an index beyond the cards shown. Do not keep the reference over a redraw or a
    // close, since both destroy the cards.
    SkillCommodity& Card(int i) { return *f.Shop->SkillCardInfos().at(static_cast<std::size_t>(i)).Get(); }
    // Find gives null for a skill the hero does not have, which is reported as level 0.
    int Level(int id) {
        const int* level = SkillManager::Instance().PlayerSkills().Find(id);
        return level ? *level : 0;
    }

    ChoicesFixture f;
};

TEST(SkillUtilTest, PricesAndColoursFollowTheRarity) {
    struct Case {
        SkillRarity rarity;
        int coefficient, price;
    };
    // The base prices 7, 10, 15 and 22 are scaled by coefficient / 100 and cut to whole copper: 15
    // at 150 is 22.5, charged as 22, and 22 at 50 is 11. A rarity outside the enum is priced as
    // White.
    for (const Case c : {Case{SkillRarity::White, 100, 7}, Case{SkillRarity::Blue, 100, 10},
                         Case{SkillRarity::Yellow, 100, 15}, Case{SkillRarity::Red, 100, 22},
                         Case{static_cast<SkillRarity>(9), 100, 7}, Case{SkillRarity::Yellow, 150, 22},
                         Case{SkillRarity::Red, 50, 11}}) {
        SkillData s;
        s.rarity = c.rarity;
        EXPECT_EQ(SkillUtil::GetRarityPrice(c.coefficient, s), c.price)
            << static_cast<int>(c.rarity) << " at " << c.coefficient;
    }
    EXPECT_EQ(SkillUtil::GetRarityColor(SkillRarity::Blue),
              (Engine::Color{0.61960787f, 0.65882355f, 1.0f, 1.0f}));
    EXPECT_EQ(SkillUtil::GetRarityColor(static_cast<SkillRarity>(9)),
              SkillUtil::GetRarityColor(SkillRarity::White));
}

TEST(SkillDescribeTest, FillsTheChancePhraseAndTheValuesInOrder) {
    SkillData battle = Skill(1, SkillRarity::White, "x");
    // (value1) occurs twice and is filled both times. (value10) has no tenth effect behind it and
    // must stay whole; matching it without its closing bracket would turn it into a 5 followed by
    // a 0.
    battle.describe = "probability(value1)与(value2),(value1)又(value10)";
    battle.effectList = {{}, {}};
    battle.effectList[0].value = 5;
    battle.effectList[1].value = -8;
    EXPECT_EQ(SkillDataExtensions::GetDescribe(battle), "有30%概率5与8,5又(value10)");
    // At 100 percent the chance phrase disappears altogether.
    battle.probability = 100;
    EXPECT_EQ(SkillDataExtensions::GetDescribe(battle), "5与8,5又(value10)");

    SkillData property;
    property.skillType = SkillType::PlayerProperty;
    property.probability = 100;
    property.describe = "(value1)/(value2)/(value3)";
    // The numbering runs through the player properties first and then the role properties:
    // (value1) is 3, (value2) is -4 shown as 4, and (value3) is 20.
    property.playerPropertyBeans = {{PlayerPropertyEnum::Copper, 3}, {PlayerPropertyEnum::AtkAdd, -4}};
    property.propertyDatas = {{RolePropertyEnum::Hp, 20}};
    property.effectList = {{}};  // not read for a property skill
    property.effectList[0].value = 99;
    EXPECT_EQ(SkillDataExtensions::GetDescribe(property), "3/4/20");
}

TEST_F(ShopTest, CardsComeFromTheOfferWithNamePriceAndDescription) {
    Offer({Skill(901, SkillRarity::Blue, "蓝技"), Skill(902, SkillRarity::Yellow, "黄技")});
    EXPECT_TRUE(f.Shop->IsShown());
    EXPECT_EQ(f.Shop->TitleTxt()->GetText(), "技能商店");
    ASSERT_EQ(f.Shop->SkillCardInfos().size(), 2u);
    EXPECT_EQ(f.Shop->ScrollView()->Count(), 2);
    EXPECT_EQ(Card(1).SkillName()->GetText(), "黄技");
    EXPECT_EQ(Card(1).SkillName()->GetColor(), SkillUtil::GetRarityColor(SkillRarity::Yellow));
    EXPECT_EQ(Card(1).SkillCost()->GetText(), "15");
    EXPECT_EQ(Card(1).GetSceneObject().GetComponent<Engine::Image>()->SpriteName(), "FrameYellow")
        << "the card is framed in its rarity";
    EXPECT_EQ(Card(0).GetSceneObject().GetComponent<Engine::Image>()->SpriteName(), "FrameBlue");
    EXPECT_EQ(Card(0).SkillInfo()->GetText(), "有30%概率造成12点伤害");
    EXPECT_FALSE(Card(0).Finish()->ActiveSelf());
}

TEST_F(ShopTest, APurchaseNeedsTheCopperAndHappensOnce) {
    // One short of the yellow card's 15, yet enough for the blue card's 10.
    f.SetCopper(14);
    Offer({Skill(901, SkillRarity::Blue, "蓝技"), Skill(902, SkillRarity::Yellow, "黄技")});

    // The click itself goes through, as the button is live. It is the purchase that is refused,
    // and it must leave copper, level and card unchanged.
    ASSERT_TRUE(ChoicesFixture::Click(Card(1).GetSceneObject(), ""));
    EXPECT_EQ(f.Copper(), 14);
    EXPECT_EQ(Level(902), 0);
    EXPECT_FALSE(Card(1).Finish()->ActiveSelf());
    EXPECT_TRUE(Card(1).Button()->Interactable()) << "still buyable";
    auto* tip = f.Battle.World.World().FindObjectOfType<Runtime::Utils::TipUtil::TipDialog>();
    ASSERT_NE(tip, nullptr) << "a tip dialog opened";
    EXPECT_TRUE(tip->Visible()->ActiveSelf());
    EXPECT_EQ(tip->InfoText()->GetText(), "当前财富值不足!");

    // The blue card costs 10, so 14 - 10 = 4 is left.
    ASSERT_TRUE(ChoicesFixture::Click(Card(0).GetSceneObject(), ""));
    EXPECT_EQ(f.Copper(), 4);
    EXPECT_EQ(Level(901), 1);
    EXPECT_TRUE(Card(0).Finish()->ActiveSelf());
    EXPECT_TRUE(f.Log->Has("你学得了蓝技"));
    // With copper to spare, the refusal below can only come from the card being sold already.
    f.SetCopper(100);
    EXPECT_FALSE(ChoicesFixture::Click(Card(0).GetSceneObject(), "")) << "a bought card ignores clicks";
    EXPECT_EQ(Level(901), 1);
}

TEST_F(ShopTest, ClosingSavesAtOnceAndSendsNextSevenSecondsLater) {
    Offer({Skill(901, SkillRarity::Blue, "蓝技")});
    // The reference turns false once its object is destroyed. It is taken before the close because
    // Card(0) would throw on the emptied list afterwards.
    Engine::Ref<Engine::SceneObject> card(&Card(0).GetSceneObject());
    ASSERT_TRUE(ChoicesFixture::Click(*f.Shop->BasePlate(), "Close"));
    EXPECT_FALSE(f.Shop->IsShown());
    EXPECT_FALSE(card) << "the cards are destroyed";
    EXPECT_TRUE(f.Shop->SkillCardInfos().empty());
    const BattleTest::Beat* save = f.Battle.Record->Find("Out.Save");
    ASSERT_NE(save, nullptr);
    const double savedAt = save->At;  // the record grows while time runs: keep the value, not the pointer
    // The save must not share the delay: it is on record while Next is still to come.
    EXPECT_EQ(f.Battle.Record->Find("Out.Next"), nullptr);
    ASSERT_TRUE(f.Battle.World.StepUntil([&] { return f.Battle.Record->Find("Out.Next"); }, 60 * 10));
    // The tolerance is one and a half steps of 1/60 second, since the delay can only be seen to
    // end on a step.
    EXPECT_NEAR(f.Battle.Record->Find("Out.Next")->At - savedAt, 7.0, 1.5 / 60);
}

// Records the reward step instead of playing a video.
class StubAd : public Runtime::GameLogic::ThirdInterface::IAdInterface {
  public:
    // Nothing runs here, so the test decides when, or whether, the video counts as watched.
    void ShowAd(std::function<void()> callback) override { Reward = std::move(callback); }
    void InitAd() override {}
    void LoadAd() override {}
    // Empty until ShowAd is called, so a filled value also proves that the shop asked for a video.
    std::function<void()> Reward;
};

TEST_F(ShopTest, TheRedrawWaitsForTheWatchedVideoAndReplacesEveryCard) {
    using Runtime::GameLogic::ThirdInterface::IAdInterface;
    auto ad = std::make_shared<StubAd>();
    // The current interface outlives the test, so it is set back to null at the end; otherwise
    // later tests would meet this stub.
    IAdInterface::SetCurrent(ad);
    // Adds the difference to 3 whatever the property was, so the redraw brings three cards where
    // one was offered.
    BattlePlayerManager::Instance().AddPlayerProperty(
        PlayerPropertyEnum::SkillShow,
        3 - BattlePlayerManager::Instance().GetProperty(PlayerPropertyEnum::SkillShow, 0));
    f.SetCopper(20);
    Offer({Skill(901, SkillRarity::Blue, "蓝技")});
    // Buying first, 20 - 10 = 10, gives the redraw a sold mark that must go and a learned skill
    // that must stay.
    ASSERT_TRUE(ChoicesFixture::Click(Card(0).GetSceneObject(), ""));
    Engine::Ref<Engine::SceneObject> bought(&Card(0).GetSceneObject());

    ASSERT_TRUE(ChoicesFixture::Click(*f.Shop->BasePlate(), "BtnAd"));
    EXPECT_TRUE(bought) << "nothing before the video is watched";
    ASSERT_TRUE(ad->Reward);
    ad->Reward();
    f.Battle.World.Step();
    EXPECT_FALSE(bought);
    EXPECT_EQ(f.Shop->SkillCardInfos().size(), 3u) << "a new draw of SkillShow cards";
    EXPECT_EQ(f.Shop->ScrollView()->Count(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Card(i).Finish()->ActiveSelf());
    EXPECT_EQ(f.Copper(), 10) << "the copper spent stays spent";
    EXPECT_EQ(Level(901), 1);
    IAdInterface::SetCurrent(nullptr);
}

TEST_F(ShopTest, ARedrawPaidAfterTheShopWasLeftDoesNotOpenItAgain) {
    using Runtime::GameLogic::ThirdInterface::IAdInterface;
    auto ad = std::make_shared<StubAd>();
    IAdInterface::SetCurrent(ad);
    Offer({Skill(901, SkillRarity::Blue, "蓝技")});
    ASSERT_TRUE(ChoicesFixture::Click(*f.Shop->BasePlate(), "BtnAd"));
    ASSERT_TRUE(ChoicesFixture::Click(*f.Shop->BasePlate(), "Close"));
    ASSERT_TRUE(ad->Reward);
    // The callback outlives the visit to the shop. Run late, it must leave the closed shop closed.
    ad->Reward();
    f.Battle.World.Step();
    EXPECT_FALSE(f.Shop->IsShown()) << "a second shop would move the run on twice";
    ASSERT_TRUE(f.Battle.World.StepUntil([&] { return f.Battle.Record->Find("Out.Next"); }, 60 * 10));
    // Longer than the seven seconds between a close and its Next, so a second Next would have time
    // to arrive before the count.
    f.Battle.World.StepSeconds(8);
    auto names = f.Battle.Record->Names();
    EXPECT_EQ(std::count(names.begin(), names.end(), "Out.Next"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "Out.ShowSkill"), 0) << "no second draw";
    IAdInterface::SetCurrent(nullptr);
}

TEST_F(ShopTest, TheRedrawPaysThroughTheRealVideoOnlyWhenItIsWatched) {
    using namespace RewardVideoTest;
    for (auto [viewing, paid] : {std::pair{Viewing::Watched, true}, std::pair{Viewing::Closed, false},
                                 std::pair{Viewing::NoInventory, false}}) {
        SCOPED_TRACE(ToString(viewing));
        InstallAdService(f.Battle.World, viewing);
        Offer({Skill(901, SkillRarity::Blue, "蓝技")});
        Engine::Ref<Engine::SceneObject> card(&Card(0).GetSceneObject());
        ASSERT_TRUE(ChoicesFixture::Click(*f.Shop->BasePlate(), "BtnAd"));
        // EndVideo tells whether there was a video to end; without inventory there is none.
        EXPECT_EQ(EndVideo(f.Battle.World, viewing), viewing != Viewing::NoInventory);
        EXPECT_EQ(!card, paid) << "the cards are replaced by a new draw only after the video";
        // Empties the shop so that Card(0) in the next round comes from that round's offer.
        f.Shop->Clear();
    }
}

TEST_F(ShopTest, TheSkillButtonAsksForTheHerosSkills) {
    Offer({Skill(901, SkillRarity::Blue, "蓝技")});
    ASSERT_TRUE(ChoicesFixture::Click(*f.Shop->BasePlate(), "BtnSkillInfo"));
    // Searched for anywhere in the list, since other dialog messages may be recorded beside it.
    const auto& shown = f.Log->Shown;
    EXPECT_NE(std::find(shown.begin(), shown.end(), UIEventDefine::InBattleUI::BattleUIType::RoleInfoShow),
              shown.end());
}

}  // namespace
