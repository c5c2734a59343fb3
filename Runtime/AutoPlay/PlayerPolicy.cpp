#include "Runtime/AutoPlay/PlayerPolicy.h"

#include <algorithm>

namespace Runtime::AutoPlay {

PlayerPolicy::PlayerPolicy(std::uint64_t seed, Style style) : style(style), state(seed) {}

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

int PlayerPolicy::PickOffer(const std::vector<Offer>& offers, int copper) {
    if (style == Style::Idle)
        return NoPick;
    std::vector<long long> scores;
    for (const Offer& o : offers) {
        const bool affordable = !o.sold && o.price <= copper;
        // Rarer skills are worth more; per copper, so a cheap good skill beats a dear one.
        const long long worth = (static_cast<long long>(o.rarity) + 1) * 1000;
        scores.push_back(affordable ? worth / std::max(1, o.price) : -1);
    }
    return PickBest(scores);
}

int PlayerPolicy::PickChoice(const std::vector<Choice>& choices) {
    std::vector<int> payable;
    for (std::size_t i = 0; i < choices.size(); ++i)
        if (choices[i].payable)
            payable.push_back(static_cast<int>(i));
    if (payable.empty())
        return NoPick;
    if (style == Style::Idle)
        return payable.front();
    if (Roll(ExploreOdds) == 0)
        return payable[static_cast<std::size_t>(Roll(static_cast<int>(payable.size())))];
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

int PlayerPolicy::PickUpgrade(const std::vector<int>& costs, int coins) {
    if (style == Style::Idle)
        return NoPick;
    long long cheapest = -1;
    std::vector<long long> scores;
    for (int cost : costs) {
        const bool affordable = cost >= 0 && cost <= coins;
        scores.push_back(affordable ? cost : -1);
        if (affordable && (cheapest < 0 || cost < cheapest))
            cheapest = cost;
    }
    // The cheapest wins: score it highest, the others out.
    for (auto& s : scores) s = s == cheapest && s >= 0 ? 1 : -1;
    return PickBest(scores);
}

bool PlayerPolicy::WatchVideo() {
    return style == Style::Player && Roll(VideoOdds) == 0;
}

}  // namespace Runtime::AutoPlay
