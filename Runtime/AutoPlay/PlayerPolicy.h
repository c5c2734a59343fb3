#pragma once
#include <cstdint>
#include <vector>

#include "Runtime/Data/Skills/SkillRarity.h"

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
        // Buys by value, picks choices by their odds, spends coins, sometimes watches videos.
        Player,
    };

    struct Offer {
        Data::Skills::SkillRarity rarity = Data::Skills::SkillRarity::White;
        int price = 0;
        bool sold = false;
    };
    struct Choice {
        bool payable = false;  // offered: every cost can be paid
        int chance = 100;      // percent of the reward roll
        int rewards = 0;
        int costs = 0;
    };

    static constexpr int NoPick = -1;
    // One video offer in VideoOdds is watched.
    static constexpr int VideoOdds = 4;
    // One event in ExploreOdds is answered with any choice that can be paid.
    static constexpr int ExploreOdds = 5;

    explicit PlayerPolicy(std::uint64_t seed = 0, Style style = Style::Player);

    Style GetStyle() const { return style; }

    // The offer to buy next with the copper held, or NoPick: the best rarity for its price.
    int PickOffer(const std::vector<Offer>& offers, int copper);
    // The choice to take, or NoPick when none is payable.
    int PickChoice(const std::vector<Choice>& choices);
    // The upgrade to buy next with the coins held (each entry its price), or NoPick: the
    // cheapest, so the coins spread over the properties.
    int PickUpgrade(const std::vector<int>& costs, int coins);
    bool WatchVideo();

  private:
    // A number from 0 to n - 1 (splitmix64: the same sequence on every platform).
    int Roll(int n);
    // Among the indexes of the highest score (scores below 0 never win), one by the roll.
    int PickBest(const std::vector<long long>& scores);

    Style style;
    std::uint64_t state;
};

}  // namespace Runtime::AutoPlay
