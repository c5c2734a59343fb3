/*
 * Sums up simulated sessions per profession and player policy, and renders the result as a text
 * table, JSON or an SVG chart. The constructor does all the counting: it sorts outcomes into
 * groups, finds in which run each level and tier was first won, and collects coins and win rates.
 * Table, Json and Chart only read what it stored, so they can be called in any order. Unfinished
 * sessions are counted and listed but add nothing to the figures.
 */
#include "Runtime/Simulation/SessionReport.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "Runtime/Simulation/SimulationReport.h"

namespace Runtime::Simulation {
namespace {

// format must take exactly one double; text beyond 63 characters is cut off.
std::string Format(const char* format, double a) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, a);
    return buffer;
}

std::string RunText(int run) {
    return run == SessionReport::FirstWin::Never ? "never" : std::to_string(run);
}

// Median, quartiles, then sessions that won out of all counted. First wins in runs 4, 7, 9 and
// never give "9 (7-9) 3/4".
std::string FirstWinText(const SessionReport::FirstWin& f) {
    return RunText(f.Quantile(0.5)) + " (" + RunText(f.Quantile(0.25)) + "-" + RunText(f.Quantile(0.75)) + ") " +
           std::to_string(f.Won()) + "/" + std::to_string(f.Runs.size());
}

// The policies in the order a player grows through them, unknown names last.
int PolicyOrder(const std::string& name) {
    static const char* order[] = {"novice", "casual", "expert"};
    for (int i = 0; i < 3; ++i)
        if (name == order[i])
            return i;
    // Also the index of the fourth chart colour, so a new policy name needs its place in both
    // lists.
    return 3;
}

}  // namespace

int SessionReport::FirstWin::Won() const {
    return static_cast<int>(std::count_if(Runs.begin(), Runs.end(), [](int r) { return r != Never; }));
}

// The run by which the share q of sessions had their first win, taken from the sorted list without
// interpolating. Returns Never when that place falls on a session without a win, or when there are
// no sessions.
int SessionReport::FirstWin::Quantile(double q) const {
    // Must come first: size() - 1 would wrap around for an empty list.
    if (Runs.empty())
        return Never;
    std::vector<int> sorted;
    // A session that never won sorts behind every win, whatever value Never has, so it pulls the
    // quantiles later instead of earlier.
    for (int r : Runs) sorted.push_back(r == Never ? INT_MAX : r);
    std::sort(sorted.begin(), sorted.end());
    // Adding 0.5 rounds to the nearest place. For four sessions the median is 0.5 * 3 + 0.5 = 2,
    // the third entry; the lower quartile is 0.75 + 0.5 = 1.25, cut to 1, the second.
    const auto index = static_cast<std::size_t>(q * static_cast<double>(sorted.size() - 1) + 0.5);
    const int run = sorted[std::min(index, sorted.size() - 1)];
    return run == INT_MAX ? Never : run;
}

// Two passes: the first sorts outcomes into groups, the second works out each group's figures.
// runs must not be negative, as it sizes the win counters directly; negative levels or tiers count
// as none.
SessionReport::SessionReport(const std::vector<RunOutcome>& outcomes, int runs, int levels, int tiers)
    : runs(runs) {
    // Keyed by profession, then policy rank, and the map's order becomes the order of the groups
    // in each output. The pointers refer to the caller's outcomes and are dropped when the
    // constructor ends; problems outlive it and are therefore copied.
    std::map<std::pair<int, int>, std::vector<const RunOutcome*>> byGroup;
    std::map<std::pair<int, int>, std::pair<std::string, std::string>> names;
    std::map<std::pair<int, int>, int> unfinished;
    for (const auto& o : outcomes) {
        const std::pair key{o.Profession, PolicyOrder(o.Policy)};
        names[key].second = o.Policy;
        if (!o.ProfessionName.empty())
            names[key].first = o.ProfessionName;
        if (o.RunStatus == RunOutcome::Status::Finished) {
            byGroup[key].push_back(&o);
        } else {
            problems.push_back(o);
            ++unfinished[key];
            // Creates the entry if it is not there yet, so a group whose sessions all failed still
            // shows up, with 0 sessions and its unfinished count.
            byGroup[key];
        }
    }
    for (const auto& [key, sessions] : byGroup) {
        Group g;
        g.Profession = key.first;
        g.ProfessionName = names[key].first;
        g.Policy = names[key].second;
        g.Sessions = static_cast<int>(sessions.size());
        g.Unfinished = unfinished[key];
        g.Levels.resize(static_cast<std::size_t>(std::max(0, levels)));
        g.Tiers.resize(static_cast<std::size_t>(std::max(0, tiers)));
        // Only marks a session can reach: 50 runs per session give 10, 20 and 50.
        for (int at : {10, 20, 50, 100})
            if (at <= runs)
                g.CoinsAt.push_back(at);
        std::vector<std::vector<double>> coins(g.CoinsAt.size());
        // wins[i] counts the sessions that won their run i + 1.
        std::vector<int> wins(static_cast<std::size_t>(runs), 0);
        for (const RunOutcome* o : sessions) {
            // For this one session, the run that first won each level and tier, counted from 1.
            std::vector<int> level(g.Levels.size(), FirstWin::Never), tier(g.Tiers.size(), FirstWin::Never);
            for (std::size_t i = 0; i < o->Session.size() && i < wins.size(); ++i) {
                const auto& r = o->Session[i];
                const int index = static_cast<int>(i) + 1;
                wins[i] += r.Won;
                if (!r.Won)
                    continue;
                // A level counts as won only at tier 0, and a tier only on the last level. With 8
                // levels, a win at level 7, tier 0 fills level[7], and one at level 7, tier 2
                // fills tier[1]. Runs are visited in order and a filled place is kept, so the
                // first win stays. The range tests stand before the indexing they protect.
                if (r.Tier == 0 && r.Level >= 0 && r.Level < levels && level[r.Level] == FirstWin::Never)
                    level[r.Level] = index;
                if (r.Tier >= 1 && r.Tier <= tiers && r.Level == levels - 1 && tier[r.Tier - 1] == FirstWin::Never)
                    tier[r.Tier - 1] = index;
            }
            // Never is stored too, so each list has one entry per finished session and its size
            // serves as the total in "3/4".
            for (std::size_t i = 0; i < level.size(); ++i) g.Levels[i].Runs.push_back(level[i]);
            for (std::size_t i = 0; i < tier.size(); ++i) g.Tiers[i].Runs.push_back(tier[i]);
            // A session that ended before the mark is left out of that median. The mark 10 reads
            // Session[9].
            for (std::size_t i = 0; i < g.CoinsAt.size(); ++i)
                if (static_cast<int>(o->Session.size()) >= g.CoinsAt[i])
                    coins[i].push_back(o->Session[g.CoinsAt[i] - 1].CoinsHeld);
        }
        for (auto& c : coins) g.MedianCoins.push_back(SimulationReport::Median(c));
        // The divisor is all finished sessions, so one that stopped early counts as not winning
        // its later runs. A group without any gets 0 instead of a division by zero.
        for (int w : wins) g.WinRate.push_back(g.Sessions > 0 ? double(w) / g.Sessions : 0);
        groups.push_back(std::move(g));
    }
}

std::string SessionReport::Table() const {
    std::string out;
    for (const auto& g : groups) {
        out += g.ProfessionName + " " + g.Policy + ": " + std::to_string(g.Sessions) + " sessions of " +
               std::to_string(runs) + " runs";
        if (g.Unfinished > 0)
            out += ", " + std::to_string(g.Unfinished) + " unfinished";
        out += "\n  first won, run median (quartiles) sessions:";
        // Four entries to a line. Levels are numbered from 0 and tiers from 1, because tier 0 is
        // what the levels are measured at.
        for (std::size_t i = 0; i < g.Levels.size(); ++i)
            out += (i % 4 == 0 ? "\n    " : "   ") + std::string("level ") + std::to_string(i) + " " +
                   FirstWinText(g.Levels[i]);
        for (std::size_t i = 0; i < g.Tiers.size(); ++i)
            out += (i % 4 == 0 ? "\n    " : "   ") + std::string("tier ") + std::to_string(i + 1) + " " +
                   FirstWinText(g.Tiers[i]);
        out += "\n  median coins held after run";
        for (std::size_t i = 0; i < g.CoinsAt.size(); ++i)
            out += " " + std::to_string(g.CoinsAt[i]) + ": " + Format("%.0f", g.MedianCoins[i]);
        out += "\n  win rate by run:";
        for (std::size_t i = 0; i < g.WinRate.size(); ++i) {
            const int index = static_cast<int>(i) + 1;
            // The first five runs, every tenth and the last: 25 runs print 1 to 5, 10, 20 and 25.
            if (index <= 5 || index % 10 == 0 || index == runs)
                out += " " + std::to_string(index) + ": " + Format("%.0f %%", g.WinRate[i] * 100);
        }
        out += "\n";
    }
    if (!problems.empty()) {
        out += "Unfinished sessions:\n";
        for (const auto& p : problems)
            out += "  profession " + std::to_string(p.Profession) + " " + p.Policy + " seed " +
                   std::to_string(p.Seed) + ": " + RunOutcome::StatusName(p.RunStatus) + ", " + p.Problem + "\n";
    }
    return out;
}

std::string SessionReport::Json() const {
    nlohmann::ordered_json j;
    j["runsPerSession"] = runs;
    // Writes Never as its plain number, where the table has the word; readers of the JSON must
    // compare with that value.
    auto firstWin = [](const FirstWin& f) {
        nlohmann::ordered_json w;
        w["median"] = f.Quantile(0.5);
        w["q1"] = f.Quantile(0.25);
        w["q3"] = f.Quantile(0.75);
        w["won"] = f.Won();
        w["sessions"] = f.Runs.size();
        return w;
    };
    auto& list = j["groups"] = nlohmann::ordered_json::array();
    for (const auto& g : groups) {
        nlohmann::ordered_json o;
        o["profession"] = g.Profession;
        o["professionName"] = g.ProfessionName;
        o["policy"] = g.Policy;
        o["sessions"] = g.Sessions;
        o["unfinished"] = g.Unfinished;
        // The array comes into being with the first push_back, so without levels the key is
        // missing altogether; the same holds for tiers.
        for (const auto& l : g.Levels) o["firstWinByLevel"].push_back(firstWin(l));
        for (const auto& t : g.Tiers) o["firstWinByTier"].push_back(firstWin(t));
        // An object keyed by the run number as text, such as "10" and "20".
        for (std::size_t i = 0; i < g.CoinsAt.size(); ++i)
            o["medianCoinsAfter"][std::to_string(g.CoinsAt[i])] = g.MedianCoins[i];
        o["winRateByRun"] = g.WinRate;
        list.push_back(std::move(o));
    }
    return j.dump(1) + "\n";
}

// Draws one line per group on a fixed 760 by 440 canvas; the wide right margin holds the legend.
std::string SessionReport::Chart() const {
    constexpr double W = 760, H = 440, left = 60, right = 190, top = 50, bottom = 50;
    static const char* colours[] = {"#6B8E3A", "#3F6FB5", "#C8414B", "#A65BD9"};  // by policy
    static const char* dashes[] = {"", "6 3", "2 3"};                              // by profession
    // Run 1 lies at 60 and the last run at 570. With a single run the divisor is held at 1, which
    // avoids 0/0.
    auto x = [&](double run) { return left + (run - 1) / std::max(1, runs - 1) * (W - left - right); };
    // SVG counts y downwards, so the rate is turned over: 1 lies at 50, 0.5 at 220 and 0 at 390.
    auto y = [&](double rate) { return top + (1 - rate) * (H - top - bottom); };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Format("%.0f", W) + "\" height=\"" +
                      Format("%.0f", H) +
                      "\" font-family=\"WenQuanYi Micro Hei, Noto Sans CJK SC, sans-serif\" font-size=\"13\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#FBF7EE\"/>\n";
    svg += "<text x=\"" + Format("%.0f", left) +
           "\" y=\"28\" font-size=\"16\" fill=\"#2B1E16\">Win rate by run of a session (mean of 5 runs)</text>\n";
    for (int pct = 0; pct <= 100; pct += 20) {
        const std::string py = Format("%.1f", y(pct / 100.0));
        svg += "<line x1=\"" + Format("%.0f", left) + "\" x2=\"" + Format("%.0f", W - right) + "\" y1=\"" + py +
               "\" y2=\"" + py + "\" stroke=\"#D9C49A\"/>\n";
        svg += "<text x=\"" + Format("%.0f", left - 8) + "\" y=\"" + py +
               "\" text-anchor=\"end\" dominant-baseline=\"middle\" fill=\"#2B1E16\">" + std::to_string(pct) +
               " %</text>\n";
    }
    // About ten labels: 100 runs are marked 1, 11, 21 up to 91, and fewer than 20 runs are each
    // marked.
    for (int run = 1; run <= runs; run += std::max(1, runs / 10))
        svg += "<text x=\"" + Format("%.1f", x(run)) + "\" y=\"" + Format("%.0f", H - bottom + 20) +
               "\" text-anchor=\"middle\" fill=\"#2B1E16\">" + std::to_string(run) + "</text>\n";
    std::map<int, int> professionIndex;
    // emplace leaves a known profession alone, so each one gets the next number where it first
    // appears and keeps it across its policies.
    for (const auto& g : groups) professionIndex.emplace(g.Profession, static_cast<int>(professionIndex.size()));
    int line = 0;
    for (const auto& g : groups) {
        const char* colour = colours[std::min(PolicyOrder(g.Policy), 3)];
        // Dash patterns repeat from the fourth profession on.
        const char* dash = dashes[professionIndex[g.Profession] % 3];
        std::string points;
        for (std::size_t i = 0; i < g.WinRate.size(); ++i) {
            // Smooths over two runs to each side, cut off at the ends: run 1 is the mean of runs 1
            // to 3, run 2 of 1 to 4, and run 3 is the first with all five. The sum is divided by
            // the number of runs actually taken.
            const std::size_t from = i >= 2 ? i - 2 : 0, to = std::min(g.WinRate.size() - 1, i + 2);
            double sum = 0;
            for (std::size_t k = from; k <= to; ++k) sum += g.WinRate[k];
            points += Format("%.1f,", x(static_cast<double>(i) + 1)) +
                      Format("%.1f ", y(sum / static_cast<double>(to - from + 1)));
        }
        svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour +
               "\" stroke-width=\"2\" stroke-dasharray=\"" + dash + "\" stroke-linejoin=\"round\"/>\n";
        // Legend rows are 20 apart, starting at 58, in the order the lines are drawn.
        const double ly = top + 8 + line * 20;
        svg += "<line x1=\"" + Format("%.0f", W - right + 14) + "\" x2=\"" + Format("%.0f", W - right + 40) +
               "\" y1=\"" + Format("%.0f", ly) + "\" y2=\"" + Format("%.0f", ly) + "\" stroke=\"" + colour +
               "\" stroke-width=\"2\" stroke-dasharray=\"" + dash + "\"/>\n";
        svg += "<text x=\"" + Format("%.0f", W - right + 46) + "\" y=\"" + Format("%.0f", ly) +
               "\" dominant-baseline=\"middle\" fill=\"#2B1E16\">" + g.ProfessionName + " " + g.Policy +
               "</text>\n";
        ++line;
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace Runtime::Simulation
