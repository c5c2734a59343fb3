/*
 * Checks how an automatic player picks offers, event choices and upgrades, and how the valuation
 * behind its expert style turns skills, buffs, life and copper into comparable numbers. The first
 * group gives a seeded policy plain prices and percentages. The second builds a hero by hand, with
 * callbacks that look up skills and buffs by id, and compares values or the resulting picks. What
 * a skill is worth depends on what the hero already owns, so many tests value the same thing
 * before and after changing one field. Offers, choices and callbacks point at local objects, which
 * must stay alive while a policy or valuation uses them.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "Runtime/AutoPlay/PlayerPolicy.h"
#include "Runtime/Data/Buffs/BuffConfig.h"
#include "Runtime/Data/RandomEvent/RandomEventSelectData.h"
#include "Runtime/Data/Skills/SkillData.h"

namespace {

using Runtime::AutoPlay::PlayerPolicy;
using Rarity = Runtime::Data::Skills::SkillRarity;
using Style = PlayerPolicy::Style;

TEST(PlayerPolicyTest, TheSameSeedMakesTheSameChoices) {
    // The first two choices are identical, and so are both offers below, so their values alone
    // cannot decide between them.
    const std::vector<PlayerPolicy::Choice> choices = {{true, 50, 1, 0}, {true, 50, 1, 0}, {true, 100, 0, 0}};
    const std::vector<PlayerPolicy::Offer> offers = {{Rarity::Blue, 20}, {Rarity::Blue, 20}};
    auto play = [&](std::uint64_t seed) {
        // A fresh policy for each run keeps state from leaking between runs, so equal results have
        // to come from the seed.
        PlayerPolicy policy(seed);
        std::vector<int> picks;
        for (int i = 0; i < 50; ++i) {
            picks.push_back(policy.PickChoice(choices));
            picks.push_back(policy.PickOffer(offers, 100));
            // The yes or no is stored as a number among the picks, so a difference in this
            // decision also makes two runs unequal.
            picks.push_back(policy.WatchVideo());
        }
        return picks;
    };
    EXPECT_EQ(play(11), play(11));
    EXPECT_NE(play(11), play(12));
}

TEST(PlayerPolicyTest, BuysTheBestRarityForItsPriceAmongWhatItCanPay) {
    PlayerPolicy policy(1);
    // An offer lists rarity, price and, optionally, whether it is sold. By the weights in the
    // message below, yellow gives 3000/15 = 200 per copper, white and the first red 100 each. The
    // sold red would also reach 4000/20 = 200, level with the yellow one.
    const std::vector<PlayerPolicy::Offer> offers = {
        {Rarity::White, 10}, {Rarity::Red, 40}, {Rarity::Yellow, 15}, {Rarity::Red, 20, true}};
    EXPECT_EQ(policy.PickOffer(offers, 100), 2) << "3000/15 beats 1000/10 and 4000/40; the sold one is out";
    // With 12 copper the yellow offer at 15 is out of reach, so the white one at 10 wins despite
    // its lower ratio.
    EXPECT_EQ(policy.PickOffer(offers, 12), 0);
    EXPECT_EQ(policy.PickOffer(offers, 10), 0) << "priced exactly at its copper";
    // One copper short of the cheapest offer has to give NoPick, not the index of something
    // unaffordable.
    EXPECT_EQ(policy.PickOffer(offers, 9), PlayerPolicy::NoPick);
    EXPECT_EQ(PlayerPolicy(1, Style::Idle).PickOffer(offers, 100), PlayerPolicy::NoPick);
}

TEST(PlayerPolicyTest, TakesOnlyChoicesItCanPayAndMostlyTheBestOdds) {
    // The fields are whether the choice can be paid, its chance in percent, the number of rewards
    // and the number of costs. Index 0 looks best with a sure chance and three rewards, but it
    // cannot be paid.
    const std::vector<PlayerPolicy::Choice> choices = {
        {false, 100, 3, 1}, {true, 30, 1, 0}, {true, 90, 1, 1}, {true, 100, 0, 0}};
    PlayerPolicy policy(5);
    int best = 0;
    // The picks vary, so one call proves little. Out of 200 picks more than 150 must be index 2,
    // which leaves at most 49 for exploring.
    for (int i = 0; i < 200; ++i) {
        const int pick = policy.PickChoice(choices);
        ASSERT_NE(pick, 0) << "never a masked choice";
        ASSERT_NE(pick, PlayerPolicy::NoPick);
        best += pick == 2;
    }
    EXPECT_GT(best, 150) << "90 % for one cost beats 30 % for none, but it explores now and then";
    EXPECT_EQ(PlayerPolicy(5, Style::Idle).PickChoice(choices), 1)
        << "the idle bot takes the first it can pay";
    // When nothing can be paid the answer is NoPick, even though the list is not empty.
    EXPECT_EQ(policy.PickChoice({{false, 100, 1, 0}}), PlayerPolicy::NoPick);
    // Repeated because this policy sometimes explores: the masked choice must not turn up on such
    // a pick either.
    for (int i = 0; i < 20; ++i)
        ASSERT_EQ(policy.PickChoice({{false, 100, 2, 1}, {true, 100, 0, 0}}), 1)
            << "the way out that gives nothing, when it is the only one payable";
}

TEST(PlayerPolicyTest, BuysTheCheapestUpgradeItCanPay) {
    PlayerPolicy policy(3);
    // The price -1 is below 25, so a plain search for the minimum would return index 2. Negative
    // prices have to be skipped before comparing.
    EXPECT_EQ(policy.PickUpgrade({{30}, {25}, {-1}, {40}}, 100), 1) << "-1: a line that cannot be bought";
    EXPECT_EQ(policy.PickUpgrade({{30}, {25}}, 20), PlayerPolicy::NoPick);
    EXPECT_EQ(policy.PickUpgrade({{30}, {25}}, 25), 1) << "priced exactly at its coins";
    EXPECT_EQ(PlayerPolicy(3, Style::Idle).PickUpgrade({{30}}, 100), PlayerPolicy::NoPick);
}

}  // namespace

namespace {

using Runtime::AutoPlay::HeroValuation;
namespace Skills = Runtime::Data::Skills;
namespace Events = Runtime::Data::RandomEvent;

// A battle skill that fires on every action with one effect.
Skills::SkillData BattleSkill(int id, Skills::SkillValueTarget what, Skills::Target on, int value, int buffId = 0,
                              int needBuffId = 0) {
    Skills::SkillData s;
    s.id = id;
    s.skillType = Skills::SkillType::Battle;
    // A needed buff also changes the trigger: with 7 the skill fires when that buff works, while 0
    // stands for no needed buff and leaves the ordinary trigger.
    s.eSkillTrigger = needBuffId ? Skills::ESkillTrigger::BuffWork : Skills::ESkillTrigger::Preparation;
    s.probability = 100;
    s.needBuffId = needBuffId;
    // The sign gives the direction for life: -5 on the other side is a strike, 8 on oneself a
    // heal. For a buff effect the value is the number of layers and buffId names the buff. Tests
    // that need an amount counted from something else overwrite the Fix type afterwards.
    s.effectList.push_back({what, on, Skills::SkillValueType::Fix, buffId, value});
    return s;
}

// A choice that changes the hero's current life by `amount` (a cost when negative).
Events::RandomEventSelectData LifeChoice(int amount) {
    Events::EventData e;
    e.dependType = Events::EventTypeEnum::Value;
    // The entry holds the size only, and the list it goes into carries the sign: -30 becomes a
    // cost of 30, 40 a reward of 40.
    e.valueDepend = amount < 0 ? -amount : amount;
    e.targetType = Events::EventTypeEnum::Role;
    e.targetRole = Runtime::Data::RolePropertyEnum::Hp;
    e.targetRoleType = Runtime::Data::RoleTypeEnum::Current;
    Events::RandomEventSelectData c;
    (amount < 0 ? c.costList : c.rewardList).push_back(e);
    return c;
}

// Fills in only life and a callback for fixed amounts. Tests that own skills, use buffs or count
// percentages must set skillOf, buffOf or a new amountOf themselves before valuing.
HeroValuation::Hero Hero(int hp, int maxHp) {
    HeroValuation::Hero h;
    h.hp = hp;
    h.maxHp = maxHp;
    h.amountOf = [](const Events::EventData& e) { return e.valueDepend; };
    return h;
}

TEST(ExpertPolicyTest, ASkillWorkingOnABuffIsWorthSomethingOnlyToAHeroThatGivesTheBuff) {
    // Skill 1 gives the hero buff 7; skill 2 strikes for 5 whenever buff 7 works.
    const auto giver = BattleSkill(1, Skills::SkillValueTarget::Buff, Skills::Target::Self, 2, 7);
    const auto onBuff = BattleSkill(2, Skills::SkillValueTarget::Hp, Skills::Target::Other, -5, 0, 7);
    HeroValuation::Hero hero = Hero(100, 100);
    // The lookup is in place before the first check, so that ownership is the only thing that
    // changes between the two valuations.
    hero.skillOf = [&](int id) { return id == 1 ? &giver : nullptr; };
    EXPECT_EQ(HeroValuation::Skill(onBuff, hero), 0) << "nothing gives the buff";
    // The owned skills map an id to a number. The valuation can now find skill 1 through skillOf
    // and see that it gives buff 7.
    hero.skills[1] = 1;
    EXPECT_GT(HeroValuation::Skill(onBuff, hero), 0);

    // The same two offers at one price: the expert takes the one that works for its build, and
    // leaves an offer worth too little for its copper.
    const auto strike = BattleSkill(3, Skills::SkillValueTarget::Hp, Skills::Target::Other, -1);
    PlayerPolicy expert(1, Style::Expert);
    // The fourth field points to the skill itself, which is what the expert judges by. Both offers
    // cost 30, but the white one strikes for 5 and the red one for 1.
    std::vector<PlayerPolicy::Offer> offers = {{Rarity::Red, 30, false, &strike}, {Rarity::White, 30, false, &onBuff}};
    EXPECT_EQ(expert.PickOffer(offers, 100, hero), 1) << "rarity does not sway it";
    // The 5000 copper covers the price easily, so the refusal can only come from the offer's low
    // worth.
    offers = {{Rarity::Red, 1000, false, &strike}};
    EXPECT_EQ(expert.PickOffer(offers, 5000, hero), PlayerPolicy::NoPick);
}

TEST(ExpertPolicyTest, HealingIsWorthWhatTheHeroHasLostAndACostThatWouldKillIsNeverTaken) {
    const std::vector<Events::RandomEventSelectData> data = {LifeChoice(40), {}, LifeChoice(-30)};
    std::vector<PlayerPolicy::Choice> choices;
    // Each choice is marked payable and passes 0 as its number of costs, even the one that takes
    // life. The expert learns the real cost through the pointer into data, so data must not change
    // or go away while choices is in use.
    for (const auto& d : data) choices.push_back({true, d.random, static_cast<int>(d.rewardList.size()), 0, &d});
    PlayerPolicy expert(2, Style::Expert);
    // The hero lacks 70 life, so the 40 healed count in full, while paying 30 would take all it
    // has left.
    EXPECT_EQ(expert.PickChoice(choices, Hero(30, 100)), 0) << "hurt: the healing";
    EXPECT_LT(HeroValuation::Choice(data[0], Hero(100, 100)), HeroValuation::Choice(data[0], Hero(30, 100)));
    EXPECT_EQ(HeroValuation::Choice(data[0], Hero(100, 100)), 0) << "at full life healing heals nothing";
    // A cost of 30 leaves 60 of 90 life, but is more than the 20 of the other hero. Costs count as
    // negative, so the factor of ten demands that the deadly one weigh over ten times as much.
    EXPECT_LT(HeroValuation::Choice(data[2], Hero(20, 100)), HeroValuation::Choice(data[2], Hero(90, 100)) * 10)
        << "a cost of more life than is left weighs as death";
}

// A copper entry: a fixed amount, or a percent of the copper held.
Events::EventData Copper(int value, bool percentOfHeld = false) {
    Events::EventData e;
    // The two forms use different fields: a percentage goes into playerDepend and a fixed amount
    // into valueDepend, with the other one set to 0. So Copper(50, true) is half of the copper
    // held and Copper(5) is five pieces.
    e.dependType = percentOfHeld ? Events::EventTypeEnum::Player : Events::EventTypeEnum::Value;
    e.playerDepend = {Runtime::Data::PlayerPropertyEnum::Copper, percentOfHeld ? value : 0};
    e.valueDepend = percentOfHeld ? 0 : value;
    e.targetType = Events::EventTypeEnum::Player;
    e.targetPlayer = Runtime::Data::PlayerPropertyEnum::Copper;
    return e;
}

TEST(ExpertPolicyTest, ARewardCountedFromTheCopperACostTookIsAShareOfWhatTheCostLeft) {
    // Stake half the copper; a win pays twice what is left, so the bet returns 1.5 or 0.5 times.
    Events::RandomEventSelectData half;
    half.random = 60;
    half.costList = {Copper(50, true)};
    half.rewardList = {Copper(200, true)};
    Events::RandomEventSelectData five;
    five.random = 50;
    five.costList = {Copper(5)};
    five.rewardList = {Copper(15)};
    HeroValuation::Hero hero = Hero(100, 100);
    // The callback reads the copper of this local hero, so at 100 copper it reports 200 for the
    // reward. The expected value counts only 100 of that, because the stake has already taken
    // half. Capturing by reference lets later changes to hero.copper take effect.
    hero.amountOf = [&hero](const Events::EventData& e) {
        return e.dependType == Events::EventTypeEnum::Player ? hero.copper * e.playerDepend.value / 100
                                                             : e.valueDepend;
    };
    hero.copper = 100;
    const double copper = HeroValuation::CopperWorth(hero);
    // Staking 50 leaves 50, and a win pays 200 % of that, which is 100. The gain is 0.6 × 100 - 50
    // = 10 copper, against 0.5 × 15 - 5 = 2.5 for the small bet.
    EXPECT_NEAR(HeroValuation::Choice(half, hero), 0.1 * 100 * copper, 1e-9) << "0.6 × 100 won, 50 staked";
    EXPECT_GT(HeroValuation::Choice(half, hero), HeroValuation::Choice(five, hero));
    // Now the stake is 10 and a win pays 20, so the large bet brings 0.6 × 20 - 10 = 2 while the
    // small one still brings 2.5, and the order flips.
    hero.copper = 20;
    EXPECT_LT(HeroValuation::Choice(half, hero), HeroValuation::Choice(five, hero)) << "little copper: the small bet";
}

TEST(ExpertPolicyTest, AnEventsCopperIsWorthWhatItBringsSpentOrHeldNotBoth) {
    auto gold = BattleSkill(21, Skills::SkillValueTarget::Hp, Skills::Target::Other, -40);
    // The -40 now means a strike for 40 % of the copper held, which gives unspent copper a use in
    // battle.
    gold.effectList[0].skillValueType = Skills::SkillValueType::CopperPercent;
    Events::RandomEventSelectData gift;
    gift.rewardList = {Copper(10)};
    HeroValuation::Hero hero = Hero(100, 100);
    // Skill 21 can be looked up from the start but is not owned yet, so at first the gift is
    // valued by what the copper can buy.
    hero.skillOf = [&](int id) { return id == 21 ? &gold : nullptr; };
    EXPECT_NEAR(HeroValuation::Choice(gift, hero), 10 * HeroValuation::CopperWorth(hero), 1e-9) << "spent";
    hero.skills[21] = 1;
    // Holding must be worth strictly more here, or the last check could not tell the larger of the
    // two worths from the spending worth. Adding both would fail it as well.
    ASSERT_GT(HeroValuation::HeldCopperWorth(hero), HeroValuation::CopperWorth(hero));
    EXPECT_NEAR(HeroValuation::Choice(gift, hero), 10 * HeroValuation::HeldCopperWorth(hero), 1e-9) << "held";
}

// A payoff of each new kind against a hero without its build, with a little of it and with more:
// it is worth nothing alone, and more the more of the build the hero has.
TEST(ExpertPolicyTest, APayoffIsWorthMoreTheMoreOfItsBuildTheHeroHas) {
    namespace Buffs = Runtime::Data::Buffs;
    using Skills::SkillValueTarget, Skills::SkillValueType, Skills::Target, Skills::ESkillTrigger;
    // The braces zero the fields that are not set below. The ids 3 and 6 must match the buff ids
    // given to the bleeder and the shielder.
    Buffs::BuffConfig bleed{}, shield{};
    bleed.id = 3, bleed.buffType = Buffs::BuffType::Debuff, bleed.buffEffect = Buffs::BuffEffect::Damage;
    bleed.reduceStyle = Buffs::BuffReduceStyle::Clear, bleed.effectValue = 4;
    shield.id = 6, shield.buffType = Buffs::BuffType::Buff, shield.buffEffect = Buffs::BuffEffect::Replace;
    shield.reduceStyle = Buffs::BuffReduceStyle::MinusOne, shield.effectValue = 10;
    const auto bleeder = BattleSkill(10, SkillValueTarget::Buff, Target::Other, 2, 3);
    const auto shielder = BattleSkill(11, SkillValueTarget::Buff, Target::Self, 2, 6);
    const auto healer = BattleSkill(12, SkillValueTarget::Hp, Target::Self, 8);
    // Starts from the plain helper, then replaces the trigger and the way the amount is counted.
    // Its id 20 is not known to skillOf below, so the payoff is valued only as a skill the hero
    // might take.
    auto payoff = [](ESkillTrigger trigger, SkillValueTarget what, SkillValueType amount, int value, Target on) {
        Skills::SkillData s = BattleSkill(20, what, on, value);
        s.eSkillTrigger = trigger;
        s.effectList[0].skillValueType = amount;
        return s;
    };
    using Build = std::function<void(HeroValuation::Hero&, int)>;
    // Step 0 stores a 0 under the id instead of leaving the entry out, so the valuation has to
    // treat such an entry as not owned for the first check to hold.
    const auto own = [](int id) { return Build([id](HeroValuation::Hero& h, int n) { h.skills[id] = n; }); };
    struct Case {
        const char* name;
        Skills::SkillData skill;
        Build build;  // gives the hero n steps of the build
    };
    // The numbers grow with the step. For the copper case steps 0, 1 and 2 hold 0, 20 and 40
    // copper, and 40 % of that is 0, 8 and 16 damage. The critical rate goes through 0, 15 and 30
    // in the same way.
    const std::vector<Case> cases = {
        {"per debuff layer of the enemy",
         payoff(ESkillTrigger::AftAtk, SkillValueTarget::Hp, SkillValueType::OtherDebuffLayers, -4, Target::Other),
         own(10)},
        {"per shield layer held",
         payoff(ESkillTrigger::End, SkillValueTarget::Hp, SkillValueType::SelfShieldLayers, 3, Target::Self),
         own(11)},
        {"a share of the copper held",
         payoff(ESkillTrigger::AftAtk, SkillValueTarget::Hp, SkillValueType::CopperPercent, -40, Target::Other),
         [](HeroValuation::Hero& h, int n) { h.copper = 20 * n; }},
        {"after a critical hit",
         payoff(ESkillTrigger::AftCrit, SkillValueTarget::Atk, SkillValueType::Fix, 4, Target::Self),
         [](HeroValuation::Hero& h, int n) { h.critRate = 15 * n; }},
        {"on a heal that overflows",
         payoff(ESkillTrigger::OverCure, SkillValueTarget::Hp, SkillValueType::ValuePercent, -200, Target::Other),
         [](HeroValuation::Hero& h, int n) {
             // Step 1 gives only a little recovery, and step 2 adds the healing skill, so more
             // healing can run past the 20 life the hero lacks.
             h.hpRecover = n;
             if (n > 1)
                 h.skills[12] = 1;
         }},
    };
    for (const Case& c : cases) {
        // Each case starts from a new hero, so nothing built for one payoff feeds the next.
        HeroValuation::Hero hero = Hero(80, 100);
        // Its attack alone puts what damage is worth at the floor, so only the build moves.
        hero.atk = 1000;
        hero.skillOf = [&](int id) -> const Skills::SkillData* {
            return id == 10 ? &bleeder : id == 11 ? &shielder : id == 12 ? &healer : nullptr;
        };
        hero.buffOf = [&](int id) -> const Buffs::BuffConfig* {
            return id == 3 ? &bleed : id == 6 ? &shield : nullptr;
        };
        std::vector<double> worth;
        // The steps run on the same hero in rising order. A build sets its fields rather than
        // adding to them, so step 2 replaces step 1.
        for (int n = 0; n < 3; ++n) {
            c.build(hero, n);
            worth.push_back(HeroValuation::Skill(c.skill, hero));
        }
        // The value must be exactly 0 without the build, while the later steps are checked only by
        // their order, so the weights behind them may change.
        EXPECT_EQ(worth[0], 0) << c.name << ": nothing to pay off";
        EXPECT_GT(worth[1], 0) << c.name;
        EXPECT_GT(worth[2], worth[1]) << c.name << ": more of the build";
    }
}

TEST(ExpertPolicyTest, AHalvingBuffIsWorthTheStepsItsRoundedDownLayersLast) {
    namespace Buffs = Runtime::Data::Buffs;
    Buffs::BuffConfig burn{};
    burn.id = 2, burn.buffType = Buffs::BuffType::Debuff, burn.buffEffect = Buffs::BuffEffect::Damage;
    burn.reduceStyle = Buffs::BuffReduceStyle::Halve, burn.effectValue = 5;
    HeroValuation::Hero hero = Hero(100, 100);
    hero.atk = 1000;  // damage worth held at its floor
    hero.buffOf = [&](int id) -> const Buffs::BuffConfig* { return id == 2 ? &burn : nullptr; };
    // Only the layer count varies, so dividing out the value of one layer leaves the number of
    // steps.
    auto worth = [&](int layers) {
        return HeroValuation::Skill(
            BattleSkill(30, Skills::SkillValueTarget::Buff, Skills::Target::Other, layers, 2), hero);
    };
    // Halving rounds down, so layers last 1, 2+1, 3+1, 4+2+1 steps.
    const double one = worth(1);
    // If one layer were worth 0, the products below would be 0 too and the loop would prove
    // nothing.
    ASSERT_GT(one, 0);
    // Each step counts the layers still there, so 8 layers give 8 + 4 + 2 + 1 = 15 times the worth
    // of one.
    for (const auto& [layers, steps] : std::vector<std::pair<int, int>>{{2, 3}, {3, 4}, {4, 7}, {8, 15}})
        EXPECT_DOUBLE_EQ(worth(layers), one * steps) << layers << " layers";
}

TEST(ExpertPolicyTest, DamageIsWorthTheShareOfTheEnemysBlowItSparesAndLessToAHeroThatDealsMuch) {
    const auto strike = BattleSkill(1, Skills::SkillValueTarget::Hp, Skills::Target::Other, -10);
    const auto heal = BattleSkill(2, Skills::SkillValueTarget::Hp, Skills::Target::Self, 10);
    HeroValuation::Hero weak = Hero(50, 100), strong = Hero(50, 100);
    weak.atk = 10, strong.atk = 40;
    // A blow of 100 / 8 against 10 a hero action: a point of damage spares 1.25 points of life.
    EXPECT_DOUBLE_EQ(HeroValuation::DamageWorth(weak), 1.25);
    // The same blow of 12.5 divided by 40 damage an action gives 0.3125 a point, a quarter of the
    // weak hero's 1.25.
    EXPECT_DOUBLE_EQ(HeroValuation::DamageWorth(strong), 12.5 / 40);
    EXPECT_GT(HeroValuation::Skill(strike, weak), 2 * HeroValuation::Skill(strike, strong));
    // Both heroes lack 50 life, so the 10 healed fit in full, and attack must not enter into it.
    EXPECT_DOUBLE_EQ(HeroValuation::Skill(heal, weak), HeroValuation::Skill(heal, strong)) << "life is life";

    // The damage the hero's skills deal counts with its attack: a second strike adds less than the first.
    weak.skillOf = [&](int id) { return id == 1 ? &strike : nullptr; };
    const double first = HeroValuation::Skill(strike, weak);
    weak.skills[1] = 1;
    // The attack of 10 and the owned strike of 10 add up to 20. A further strike then adds to a
    // larger base, which is why its worth falls.
    EXPECT_DOUBLE_EQ(HeroValuation::DamagePerAction(weak), 20);
    EXPECT_LT(HeroValuation::Skill(strike, weak), first);
}

// A skill of the build is worth more to a hero that owns the payoff, and copper held for a
// payoff that counts it makes the expert leave a purchase it would make otherwise.
TEST(ExpertPolicyTest, TheBuildFeedsItsPayoffAndCopperHeldForItIsKept) {
    namespace Buffs = Runtime::Data::Buffs;
    using Skills::SkillValueTarget, Skills::SkillValueType, Skills::Target;
    Buffs::BuffConfig bleed{};
    bleed.id = 3, bleed.buffType = Buffs::BuffType::Debuff, bleed.buffEffect = Buffs::BuffEffect::Damage;
    bleed.reduceStyle = Buffs::BuffReduceStyle::Clear, bleed.effectValue = 4;
    const auto bleeder = BattleSkill(10, SkillValueTarget::Buff, Target::Other, 2, 3);
    auto layers = BattleSkill(20, SkillValueTarget::Hp, Target::Other, -4);
    layers.effectList[0].skillValueType = SkillValueType::OtherDebuffLayers;
    auto gold = BattleSkill(21, SkillValueTarget::Hp, Target::Other, -40);
    gold.effectList[0].skillValueType = SkillValueType::CopperPercent;
    HeroValuation::Hero hero = Hero(100, 100);
    hero.skillOf = [&](int id) -> const Skills::SkillData* {
        return id == 10 ? &bleeder : id == 20 ? &layers : id == 21 ? &gold : nullptr;
    };
    hero.buffOf = [&](int id) -> const Buffs::BuffConfig* { return id == 3 ? &bleed : nullptr; };
    // Taken while the hero owns nothing, as the base for the comparison after it gets the payoff
    // that counts debuff layers.
    const double alone = HeroValuation::Skill(bleeder, hero);
    hero.skills[20] = 1;
    EXPECT_GT(HeroValuation::Skill(bleeder, hero), alone);

    const auto strike = BattleSkill(3, SkillValueTarget::Hp, Target::Other, -3);
    PlayerPolicy expert(1, Style::Expert);
    const std::vector<PlayerPolicy::Offer> offers = {{Rarity::White, 10, false, &strike}};
    // The budget passed to PickOffer is the hero's own copper, so the purchase and the valuation
    // work from the same 40 pieces.
    hero.copper = 40;
    EXPECT_EQ(expert.PickOffer(offers, hero.copper, hero), 0);
    // Skill 21 now strikes for 40 % of 40, which is 16. Paying 10 would lower that to 12, a loss
    // of 4 to gain a strike of 3.
    hero.skills[21] = 1;
    EXPECT_GT(HeroValuation::HeldCopperWorth(hero), 0);
    EXPECT_EQ(expert.PickOffer(offers, hero.copper, hero), PlayerPolicy::NoPick) << "the copper strikes harder held";
}

TEST(ExpertPolicyTest, AnExpertWithAFocusBuysItsBuildFirstAndKeepsCopperForIt) {
    const auto strong = BattleSkill(1, Skills::SkillValueTarget::Hp, Skills::Target::Other, -6);
    const auto ofBuild = BattleSkill(2, Skills::SkillValueTarget::Hp, Skills::Target::Other, -4);
    // Worth nothing yet: it works on a buff no owned skill gives.
    const auto payoff = BattleSkill(3, Skills::SkillValueTarget::Hp, Skills::Target::Other, -9, 0, 7);
    const std::vector<PlayerPolicy::Offer> offers = {{Rarity::White, 5, false, &strong},
                                                     {Rarity::White, 5, false, &ofBuild}};
    PlayerPolicy expert(1, Style::Expert);
    EXPECT_EQ(expert.PickOffer(offers, 10, Hero(100, 100)), 0);
    EXPECT_FALSE(expert.RedrawFirst(offers)) << "no focus, no redraw before buying";
    // The focus holds skill ids, here ofBuild and payoff. It stays with this player, so the checks
    // below all run under it.
    expert.SetFocus({2, 3});
    // Same offers and copper as before, but the weaker strike of 4 now beats the strike of 6
    // because it belongs to the focus.
    EXPECT_EQ(expert.PickOffer(offers, 10, Hero(100, 100)), 1);
    EXPECT_EQ(expert.PickOffer({offers[0], {Rarity::White, 5, false, &payoff}}, 10, Hero(100, 100)), 1)
        << "a payoff of the build is bought before its feeders come";

    const std::vector<PlayerPolicy::Offer> others = {offers[0]};
    EXPECT_TRUE(expert.RedrawFirst(others)) << "nothing of the build: a second draw first";
    EXPECT_TRUE(expert.RedrawFirst({offers[0], {Rarity::White, 5, true, &ofBuild}}))
        << "a sold skill of the build is no reason to stay";
    const int reserve = PlayerPolicy::FocusReserve;
    // Paying 5 here would leave one copper less than the reserve. With one more it leaves exactly
    // the reserve, which is enough.
    EXPECT_EQ(expert.PickOffer(others, 5 + reserve - 1, Hero(100, 100)), PlayerPolicy::NoPick)
        << "the copper the build needs is kept";
    EXPECT_EQ(expert.PickOffer(others, 5 + reserve, Hero(100, 100)), 0) << "copper beyond it buys the best";
}

TEST(ExpertPolicyTest, AForgoingPlayerPassesOverTheFirstSkillOfTheRarityOnly) {
    const auto good = BattleSkill(1, Skills::SkillValueTarget::Hp, Skills::Target::Other, -6);
    const auto other = BattleSkill(2, Skills::SkillValueTarget::Hp, Skills::Target::Other, -4);
    const auto white = BattleSkill(3, Skills::SkillValueTarget::Hp, Skills::Target::Other, -3);
    const std::vector<PlayerPolicy::Offer> offers = {
        {Rarity::Blue, 5, false, &good}, {Rarity::Blue, 5, false, &other}, {Rarity::White, 5, false, &white}};
    // The rule has to hold for both styles. The copper of 20 covers each price of 5, so being
    // passed over cannot be a matter of money.
    for (Style style : {Style::Expert, Style::Casual}) {
        PlayerPolicy player(1, style);
        player.SetForgo(Rarity::Blue);
        const int first = player.PickOffer(offers, 20, Hero(100, 100));
        ASSERT_NE(first, PlayerPolicy::NoPick);
        // Forgone gives the id of the skill passed over and 0 while there is none, so the first
        // pick must already have settled it.
        ASSERT_NE(player.Forgone(), 0);
        // Turns the id into an index in offers: id 1 is at index 0 and id 2 at index 1. It is read
        // from the player because the styles need not give up the same blue skill.
        const int passed = player.Forgone() == 1 ? 0 : 1;
        EXPECT_NE(first, passed);
        for (int i = 0; i < 5; ++i)
            EXPECT_NE(player.PickOffer(offers, 20, Hero(100, 100)), passed) << "that skill stays passed over";
        // The list now holds only the other blue skill, so index 0 means buying it. Only one skill
        // of the rarity is given up.
        EXPECT_EQ(player.PickOffer({offers[1 - passed]}, 20, Hero(100, 100)), 0)
            << "the next skill of the rarity is bought";
    }
    // A new player, since the one in the loop has already given up a skill. With no red offer the
    // strongest strike at index 0 is bought and nothing is marked as forgone.
    PlayerPolicy player(1, Style::Expert);
    player.SetForgo(Rarity::Red);
    EXPECT_EQ(player.PickOffer(offers, 20, Hero(100, 100)), 0) << "no red offered: it plays as without";
    EXPECT_EQ(player.Forgone(), 0);
}

}  // namespace
