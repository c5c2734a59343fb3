#include "Runtime/AutoPlay/PlayerPolicy.h"

#include <algorithm>
#include <cmath>

#include "Runtime/Data/Skills/SkillData.h"

namespace Runtime::AutoPlay {

namespace {
// A score above any the worth per copper reaches (clamped to 1e6 life points, times 1000).
constexpr long long FocusFirst = 1'000'000'000'000LL;
}  // namespace

PlayerPolicy::PlayerPolicy(std::uint64_t seed, Style style) : style(style), state(seed) {}

std::optional<PlayerPolicy::Style> PlayerPolicy::Parse(std::string_view name) {
    for (Style s : {Style::Novice, Style::Casual, Style::Expert})
        if (name == Name(s))
            return s;
    return std::nullopt;
}

const char* PlayerPolicy::Name(Style style) {
    switch (style) {
        case Style::Idle:
            return "idle";
        case Style::Novice:
            return "novice";
        case Style::Casual:
            return "casual";
        case Style::Expert:
            return "expert";
    }
    return "casual";
}

int PlayerPolicy::Roll(int n) {
    std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return n <= 1 ? 0 : static_cast<int>(z % static_cast<std::uint64_t>(n));
}

int PlayerPolicy::PickBest(const std::vector<long long>& scores) {
    long long best = -1;
    std::vector<int> ties;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        if (scores[i] < 0 || scores[i] < best)
            continue;
        if (scores[i] > best)
            ties.clear(), best = scores[i];
        ties.push_back(static_cast<int>(i));
    }
    return ties.empty() ? NoPick : ties[static_cast<std::size_t>(Roll(static_cast<int>(ties.size())))];
}

int PlayerPolicy::PickAny(const std::vector<bool>& allowed) {
    std::vector<int> indexes;
    for (std::size_t i = 0; i < allowed.size(); ++i)
        if (allowed[i])
            indexes.push_back(static_cast<int>(i));
    if (indexes.empty())
        return NoPick;
    return indexes[static_cast<std::size_t>(Roll(static_cast<int>(indexes.size())))];
}

int PlayerPolicy::PickOffer(const std::vector<Offer>& offers, int copper, const HeroValuation::Hero& hero) {
    if (style == Style::Idle)
        return NoPick;
    std::vector<bool> affordable;
    for (const Offer& o : offers) affordable.push_back(!o.sold && o.price <= copper);
    if (style == Style::Novice)
        return PickAny(affordable);
    std::vector<long long> scores;
    const double heldWorth = style == Style::Expert ? HeroValuation::HeldCopperWorth(hero) : 0;
    for (std::size_t i = 0; i < offers.size(); ++i) {
        const Offer& o = offers[i];
        if (!affordable[i] || (forgone != 0 && o.skill && o.skill->id == forgone)) {
            scores.push_back(-1);
        } else if (style == Style::Expert) {
            // What the skill adds to this hero, per copper, less what the copper brings held;
            // below the bar the copper waits.
            const double worth = o.skill ? HeroValuation::Skill(*o.skill, hero) : 0;
            const double perCopper = worth / std::max(1, o.price) - heldWorth;
            const long long score = std::llround(std::clamp(perCopper, 0.0, 1e6) * 1000);
            if (o.skill && focus.contains(o.skill->id))
                // Ahead of every other offer: what a skill of the build is worth grows with the build.
                scores.push_back(FocusFirst + score);
            else if (!focus.empty() && copper - o.price < FocusReserve)
                scores.push_back(-1);
            else
                scores.push_back(perCopper < ExpertShopBar ? -1 : score);
        } else {
            // Rarer skills are worth more; per copper, so a cheap good skill beats a dear one.
            const long long worth = (static_cast<long long>(o.rarity) + 1) * 1000;
            scores.push_back(worth / std::max(1, o.price));
        }
    }
    int pick = PickBest(scores);
    // Asked only when it applies, so a run that never meets the rarity plays as it would without.
    if (forgo && forgone == 0 && pick != NoPick && offers[static_cast<std::size_t>(pick)].rarity == *forgo &&
        offers[static_cast<std::size_t>(pick)].skill) {
        forgone = offers[static_cast<std::size_t>(pick)].skill->id;
        scores[static_cast<std::size_t>(pick)] = -1;
        pick = PickBest(scores);
    }
    return pick;
}

int PlayerPolicy::PickChoice(const std::vector<Choice>& choices, const HeroValuation::Hero& hero) {
    std::vector<bool> payable;
    for (const Choice& c : choices) payable.push_back(c.payable);
    if (std::find(payable.begin(), payable.end(), true) == payable.end())
        return NoPick;
    switch (style) {
        case Style::Idle:
            return static_cast<int>(std::find(payable.begin(), payable.end(), true) - payable.begin());
        case Style::Novice:
            return PickAny(payable);
        case Style::Expert: {
            // Worth for this hero now; a choice that gives nothing scores 0, the way out.
            std::vector<long long> scores;
            for (const Choice& c : choices) {
                const double worth = c.data ? HeroValuation::Choice(*c.data, hero) : 0;
                scores.push_back(c.payable ? std::llround(std::max(0.0, worth) * 100) : -1);
            }
            return PickBest(scores);
        }
        case Style::Casual:
            break;
    }
    if (Roll(ExploreOdds) == 0)
        return PickAny(payable);
    // The odds of a reward, the more rewards the better, each cost weighing against it; a choice
    // that gives nothing is the way out when nothing else is worth it.
    std::vector<long long> scores;
    for (const Choice& c : choices) {
        if (!c.payable) {
            scores.push_back(-1);
            continue;
        }
        const long long gain = static_cast<long long>(std::clamp(c.chance, 0, 100)) * c.rewards;
        scores.push_back(c.rewards == 0 ? 0 : 1 + gain / (1 + c.costs));
    }
    return PickBest(scores);
}

int PlayerPolicy::PickUpgrade(const std::vector<Upgrade>& upgrades, int coins) {
    if (style == Style::Idle)
        return NoPick;
    std::vector<bool> affordable;
    for (const Upgrade& u : upgrades) affordable.push_back(u.cost >= 0 && u.cost <= coins);
    if (style == Style::Novice)
        return PickAny(affordable);
    std::vector<long long> scores;
    if (style == Style::Expert) {
        // The most for the coins: what a purchase brings per coin.
        for (std::size_t i = 0; i < upgrades.size(); ++i)
            scores.push_back(affordable[i] ? std::llround(std::max(0.0, upgrades[i].worth) * 1000 /
                                                          std::max(1, upgrades[i].cost))
                                           : -1);
        return PickBest(scores);
    }
    // The cheapest wins, so the coins spread over the properties.
    long long cheapest = -1;
    for (std::size_t i = 0; i < upgrades.size(); ++i)
        if (affordable[i] && (cheapest < 0 || upgrades[i].cost < cheapest))
            cheapest = upgrades[i].cost;
    for (std::size_t i = 0; i < upgrades.size(); ++i)
        scores.push_back(affordable[i] && upgrades[i].cost == cheapest ? 1 : -1);
    return PickBest(scores);
}

bool PlayerPolicy::RedrawFirst(const std::vector<Offer>& offers) const {
    if (style != Style::Expert || focus.empty())
        return false;
    return std::none_of(offers.begin(), offers.end(),
                        [&](const Offer& o) { return !o.sold && o.skill && focus.contains(o.skill->id); });
}

bool PlayerPolicy::SkipShop() {
    return style == Style::Novice && Roll(NoviceSkipOdds) == 0;
}

bool PlayerPolicy::WatchVideo() {
    switch (style) {
        case Style::Idle:
            return false;
        case Style::Expert:
            return true;
        case Style::Novice:
            return Roll(NoviceVideoOdds) == 0;
        case Style::Casual:
            break;
    }
    return Roll(VideoOdds) == 0;
}

}  // namespace Runtime::AutoPlay
