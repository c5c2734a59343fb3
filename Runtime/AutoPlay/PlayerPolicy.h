#pragma once
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include "Runtime/AutoPlay/HeroValuation.h"
#include "Runtime/Data/Skills/SkillRarity.h"

namespace Runtime::Data::Skills {
struct SkillData;
}
namespace Runtime::Data::RandomEvent {
struct RandomEventSelectData;
}

namespace Runtime::AutoPlay {

// The choices a player makes, apart from where to click: what to buy in the shop, which event
// choice to take, which profession upgrade to buy between runs, whether to watch a video offer.
// Knows nothing of windows; its answers depend only on its seed and the questions asked, so a
// seed replays the same choices (the bot and the balance simulator both ask it).
class PlayerPolicy {
  public:
    enum class Style {
        // The first choice an event offers, nothing bought, no video, no upgrade.
        Idle,
        // A new player: buys at random and now and then nothing, picks event choices at random,
        // buys a random upgrade, sometimes watches videos.
        Novice,
        // Buys by rarity for the price, picks choices by their odds, buys the cheapest upgrade,
        // sometimes watches videos.
        Casual,
        // Values each offer for the hero it has, weighs event choices by their amounts, odds and
        // the hero's state, buys the upgrades worth most for their price, watches every video.
        Expert,
    };

    struct Offer {
        Data::Skills::SkillRarity rarity = Data::Skills::SkillRarity::White;
        int price = 0;
        bool sold = false;
        const Data::Skills::SkillData* skill = nullptr;  // what the expert values
    };
    struct Choice {
        bool payable = false;  // offered: every cost can be paid
        int chance = 100;      // percent of the reward roll
        int rewards = 0;
        int costs = 0;
        const Data::RandomEvent::RandomEventSelectData* data = nullptr;  // what the expert weighs
    };
    struct Upgrade {
        int cost = -1;  // -1: cannot be bought
        double worth = 0;  // what the expert reckons one purchase brings (HeroValuation)
    };

    static constexpr int NoPick = -1;
    // One video offer in VideoOdds is watched.
    static constexpr int VideoOdds = 4;
    // One event in ExploreOdds is answered with any choice that can be paid.
    static constexpr int ExploreOdds = 5;
    // A novice passes a shop by without buying one time in NoviceSkipOdds, and takes a video
    // offer one time in NoviceVideoOdds.
    static constexpr int NoviceSkipOdds = 8;
    static constexpr int NoviceVideoOdds = 8;
    // The life points per copper below which the expert leaves an offer.
    static constexpr double ExpertShopBar = 1.2;
    // An expert with a focus buys a skill of its build whenever it can pay for it, before anything
    // else, and another skill only with the copper beyond FocusReserve, kept for the build.
    static constexpr int FocusReserve = 15;

    explicit PlayerPolicy(std::uint64_t seed = 0, Style style = Style::Casual);

    Style GetStyle() const { return style; }
    // The skills of the build an expert plays (by id): it buys them first (FocusReserve).
    void SetFocus(std::set<int> skillIds) { focus = std::move(skillIds); }
    // A measure of what one purchase adds: the first skill of this rarity the player would buy is
    // passed over, the copper kept, and that skill is left for the rest of the run.
    void SetForgo(std::optional<Data::Skills::SkillRarity> rarity) { forgo = rarity; }
    // The id of the skill passed over, once it was (0 before).
    int Forgone() const { return forgone; }
    // "novice", "casual", "expert" (as `--policy` names them), or nothing for another word.
    static std::optional<Style> Parse(std::string_view name);
    static const char* Name(Style style);

    // The offer to buy next with the copper held, or NoPick. `hero` is what the expert values for.
    int PickOffer(const std::vector<Offer>& offers, int copper, const HeroValuation::Hero& hero = {});
    // The choice to take, or NoPick when none is payable.
    int PickChoice(const std::vector<Choice>& choices, const HeroValuation::Hero& hero = {});
    // The upgrade to buy next with the coins held, or NoPick.
    int PickUpgrade(const std::vector<Upgrade>& upgrades, int coins);
    bool WatchVideo();
    // Asked once as a shop opens: whether this player buys nothing in it.
    bool SkipShop();
    // Asked once as a shop opens: whether this player asks for a new draw before it buys (an
    // expert with a focus, when nothing of its build is offered).
    bool RedrawFirst(const std::vector<Offer>& offers) const;

  private:
    // A number from 0 to n - 1 (splitmix64: the same sequence on every platform).
    int Roll(int n);
    // Among the indexes of the highest score (scores below 0 never win), one by the roll.
    int PickBest(const std::vector<long long>& scores);
    // One of the indexes whose flag is set, by the roll, or NoPick.
    int PickAny(const std::vector<bool>& allowed);

    Style style;
    std::uint64_t state;
    std::set<int> focus;
    std::optional<Data::Skills::SkillRarity> forgo;
    int forgone = 0;
};

}  // namespace Runtime::AutoPlay
