/*
 * Sums up single runs by profession and level, and renders the result as a text table, JSON and an
 * SVG chart. The constructor does all the summing: it collects the figures of each group's
 * finished runs and reduces them to medians, a win rate with its interval and short lists of the
 * most frequent names. Runs that crashed, stalled or failed are only counted in their group and
 * kept whole in `problems`. Table, Json and Chart read these two lists and change nothing, so they
 * can be called in any order. The helpers at the top handle ranking, number formatting, column
 * padding and escaping.
 */
#include "Runtime/Simulation/SimulationReport.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <set>

namespace Runtime::Simulation {
namespace {

// The map delivers the names in sorted order and the stable sort keeps that order among equals, so
// the result is the same each time: Ape 2, Bat 2, Cat 5, Dog 1 becomes Cat 5, Ape 2, Bat 2.
std::vector<SimulationReport::Count> Top(const std::map<std::string, int>& counts, std::size_t most = 3) {
    std::vector<SimulationReport::Count> all;
    for (auto& [name, times] : counts) all.push_back({name, times});
    std::stable_sort(all.begin(), all.end(), [](auto& a, auto& b) { return a.Times > b.Times; });
    // Without the test, resize would fill a shorter list up with empty entries.
    if (all.size() > most)
        all.resize(most);
    return all;
}

// The format may use up to three conversions, all for doubles such as %.1f; arguments it does not
// use are ignored. Whole numbers arrive converted to double, so they need %.0f and never %d. Text
// beyond 127 characters is cut off.
std::string Format(const char* format, double a, double b = 0, double c = 0) {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

// Gives "Cat 5, Ape 2", or a dash for an empty list so that the table line does not end in
// nothing.
std::string Join(const std::vector<SimulationReport::Count>& counts) {
    std::string out;
    for (auto& c : counts) out += (out.empty() ? "" : ", ") + c.Name + " " + std::to_string(c.Times);
    return out.empty() ? "-" : out;
}

// Pads by display columns: a Chinese character takes two.
std::string Pad(const std::string& text, std::size_t width) {
    // Walks the text by UTF-8 character, taking the length from the lead byte, so it must be valid
    // UTF-8. Characters of three or four bytes count as two columns: two Chinese characters are 6
    // bytes but 4 columns, and get 8 spaces at width 12.
    std::size_t columns = 0;
    for (std::size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        columns += length >= 3 ? 2 : 1;
        i += length;
    }
    // Text that fills or exceeds its column still gets one space, so neighbouring cells never run
    // together.
    return text + std::string(columns < width ? width - columns : 1, ' ');
}

// Text from the content as SVG character data.
std::string Escape(const std::string& text) {
    // Quotes are left alone, so the result fits between tags but not inside an attribute. Going
    // byte by byte does not harm Chinese text, since these three characters never occur within a
    // longer UTF-8 sequence.
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

}  // namespace

std::pair<double, double> SimulationReport::WilsonInterval(int wins, int runs) {
    // Without runs there is no rate, and the divisions by n below would fail.
    if (runs <= 0)
        return {0, 0};
    const double z = 1.959964, n = runs, p = wins / n;
    const double centre = (p + z * z / (2 * n)) / (1 + z * z / n);
    const double half = z * std::sqrt(p * (1 - p) / n + z * z / (4 * n * n)) / (1 + z * z / n);
    // In exact arithmetic the bounds stay within 0..1; the clamps catch rounding at 0 or all wins.
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

// Takes a copy because it sorts. An even count gives the mean of the middle two, so 4, 1, 3, 2
// gives 2.5; an empty list gives 0, which the reports cannot tell from a real median of 0.
double SimulationReport::Median(std::vector<double> values) {
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    std::size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

SimulationReport::SimulationReport(const std::vector<RunOutcome>& outcomes,
                                   std::map<int, std::string> professionNames, int upgrades)
    : upgrades(upgrades) {
    // The set orders the groups by profession and then level, and Chart relies on that to draw its
    // lines from left to right. A group whose runs all went wrong still gets its row, with 0 runs.
    std::set<std::pair<int, int>> keys;
    for (auto& o : outcomes) keys.insert({o.Profession, o.Level});
    for (auto [profession, level] : keys) {
        Group g;
        g.Profession = profession;
        g.ProfessionName = professionNames.contains(profession) ? professionNames[profession]
                                                                : "#" + std::to_string(profession);
        g.Level = level;
        std::vector<double> layers, copper, coins, minutes;
        std::map<std::string, int> endedBy, skillsWon, skillsLost;
        for (auto& o : outcomes) {
            if (o.Profession != profession || o.Level != level)
                continue;
            // Each `continue` goes on with the next outcome, so a run that did not finish adds
            // nothing to the rates, medians and lists below.
            switch (o.RunStatus) {
                case RunOutcome::Status::Crashed:
                    ++g.Crashed, problems.push_back(o);
                    continue;
                case RunOutcome::Status::Stalled:
                    ++g.Stalled, problems.push_back(o);
                    continue;
                case RunOutcome::Status::Failed:
                    ++g.Failed, problems.push_back(o);
                    continue;
                case RunOutcome::Status::Finished:
                    break;
            }
            ++g.Runs;
            g.Wins += o.Won ? 1 : 0;
            // The largest count seen in the group, not a median; the table prints it after the
            // slash behind the median layer.
            g.Nodes = std::max(g.Nodes, o.Nodes);
            layers.push_back(o.LayersReached);
            copper.push_back(o.CopperEarned);
            coins.push_back(o.CoinsPaid);
            minutes.push_back(o.GameSeconds / 60);
            if (!o.Won && !o.EndedBy.empty())
                ++endedBy[o.EndedBy];
            // SkillsBought repeats a skill for each level bought. The set reduces that to one, so
            // the figures count runs that had the skill, not purchases.
            for (auto& skill : std::set<std::string>(o.SkillsBought.begin(), o.SkillsBought.end()))
                ++(o.Won ? skillsWon : skillsLost)[skill];
            for (auto& e : o.EventChoices) {
                // Picks are counted by the place of the choice, from 0. Taking place 1 of 3 gives
                // 0, 1, 0; if the event later offers 4, the list grows and keeps its counts.
                // Choice serves as an index, so it must not be negative.
                auto& picks = g.EventPicks[e.Event];
                picks.resize(std::max(picks.size(), static_cast<std::size_t>(std::max(e.Choices, e.Choice + 1))));
                ++picks[static_cast<std::size_t>(e.Choice)];
            }
        }
        // The rate is over finished runs only: 10 jobs with 2 crashed and 4 won give 4 / 8 = 0.5.
        g.WinRate = g.Runs ? static_cast<double>(g.Wins) / g.Runs : 0;
        std::tie(g.IntervalLow, g.IntervalHigh) = WilsonInterval(g.Wins, g.Runs);
        g.MedianLayer = Median(layers);
        g.MedianCopper = Median(copper);
        g.MedianCoins = Median(coins);
        g.MedianMinutes = Median(minutes);
        g.EndedBy = Top(endedBy);
        g.SkillsWon = Top(skillsWon);
        g.SkillsLost = Top(skillsLost);
        groups.push_back(std::move(g));
    }
}

std::string SimulationReport::Table() const {
    std::string out = "upgrades: " + std::to_string(upgrades) + " coins spent before each run\n";
    // The widths here and in the rows below must be changed together, or the columns no longer
    // line up.
    out += Pad("profession", 12) + Pad("level", 6) + Pad("runs", 6) + Pad("wins", 6) + Pad("win %", 7) +
           Pad("95 % interval", 15) + Pad("layer", 8) + Pad("copper", 8) + Pad("coins", 7) +
           Pad("minutes", 8) + Pad("crashed/stalled/failed", 24) + "\n";
    for (auto& g : groups) {
        out +=
            Pad(g.ProfessionName, 12) + Pad(std::to_string(g.Level), 6) + Pad(std::to_string(g.Runs), 6) +
            Pad(std::to_string(g.Wins), 6) + Pad(Format("%.1f", g.WinRate * 100), 7) +
            Pad(Format("%.1f-%.1f", g.IntervalLow * 100, g.IntervalHigh * 100), 15) +
            Pad(Format("%.1f/%.0f", g.MedianLayer, g.Nodes), 8) + Pad(Format("%.0f", g.MedianCopper), 8) +
            Pad(Format("%.0f", g.MedianCoins), 7) + Pad(Format("%.1f", g.MedianMinutes), 8) +
            Pad(std::to_string(g.Crashed) + "/" + std::to_string(g.Stalled) + "/" + std::to_string(g.Failed),
                24) +
            "\n";
        out += "    ended by: " + Join(g.EndedBy) + "\n";
        out +=
            "    bought in won runs: " + Join(g.SkillsWon) + "; in lost runs: " + Join(g.SkillsLost) + "\n";
        // Each event is followed by its picks by place, such as 4/0/2: the first choice taken four
        // times, the second never, the third twice.
        if (!g.EventPicks.empty()) {
            std::string events;
            for (auto& [event, picks] : g.EventPicks) {
                std::string counts;
                for (int n : picks) counts += (counts.empty() ? "" : "/") + std::to_string(n);
                events += (events.empty() ? "" : ", ") + event + " " + counts;
            }
            out += "    event choices taken (by place): " + events + "\n";
        }
    }
    // One line per run that did not finish, with the seed, profession and level needed to play it
    // again.
    for (auto& p : problems)
        out += std::string(RunOutcome::StatusName(p.RunStatus)) + ": seed " + std::to_string(p.Seed) +
               ", profession " + std::to_string(p.Profession) + ", level " + std::to_string(p.Level) + ": " +
               p.Problem + "\n";
    return out;
}

// Uses ordered_json so that the keys come out in the order written here instead of alphabetically.
// Rates and interval bounds are fractions from 0 to 1, where the table shows per cent.
std::string SimulationReport::Json() const {
    auto counts = [](const std::vector<Count>& list) {
        nlohmann::ordered_json a = nlohmann::ordered_json::array();
        for (auto& c : list) a.push_back({{"name", c.Name}, {"times", c.Times}});
        return a;
    };
    nlohmann::ordered_json j;
    j["upgrades"] = upgrades;
    j["groups"] = nlohmann::ordered_json::array();
    for (auto& g : groups)
        j["groups"].push_back({{"profession", g.Profession},
                               {"professionName", g.ProfessionName},
                               {"level", g.Level},
                               {"runs", g.Runs},
                               {"wins", g.Wins},
                               {"winRate", g.WinRate},
                               {"interval95", {g.IntervalLow, g.IntervalHigh}},
                               {"crashed", g.Crashed},
                               {"stalled", g.Stalled},
                               {"failed", g.Failed},
                               {"medianLayer", g.MedianLayer},
                               {"nodes", g.Nodes},
                               {"medianCopper", g.MedianCopper},
                               {"medianCoins", g.MedianCoins},
                               {"medianMinutes", g.MedianMinutes},
                               {"endedBy", counts(g.EndedBy)},
                               {"skillsWon", counts(g.SkillsWon)},
                               {"skillsLost", counts(g.SkillsLost)},
                               {"eventPicks", g.EventPicks}});
    j["problems"] = nlohmann::ordered_json::array();
    for (auto& p : problems)
        j["problems"].push_back({{"seed", p.Seed},
                                 {"profession", p.Profession},
                                 {"level", p.Level},
                                 {"status", RunOutcome::StatusName(p.RunStatus)},
                                 {"problem", p.Problem}});
    return j.dump(2) + "\n";
}

std::string SimulationReport::Chart() const {
    // The margins leave a plot area of 480 by 310; the wide right one holds the legend.
    constexpr double W = 720, H = 420, left = 70, right = 170, top = 50, bottom = 60;
    static const char* colours[] = {"#3F6FB5", "#C8414B", "#6B8E3A", "#A65BD9", "#F08A2C"};
    std::set<int> levels, professions;
    for (auto& g : groups) levels.insert(g.Level), professions.insert(g.Profession);
    const int levelCount = std::max<int>(1, static_cast<int>(levels.size()));
    // Levels are spaced evenly by rank, not by id: levels 1, 3 and 7 land at 70, 310 and 550. A
    // single level goes to the middle, at 310, which also avoids dividing by zero. The level must
    // be in the set.
    auto x = [&](int level) {
        int index = static_cast<int>(std::distance(levels.begin(), levels.find(level)));
        return levelCount == 1 ? left + (W - left - right) / 2
                               : left + index * (W - left - right) / (levelCount - 1);
    };
    // SVG's y axis points down, so the rate is turned over: 1 lies at 50, 0.5 at 205 and 0 at 360.
    auto y = [&](double rate) { return top + (1 - rate) * (H - top - bottom); };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Format("%.0f", W) +
                      "\" height=\"" + Format("%.0f", H) +
                      // The profession names are Chinese: the game's own font first.
                      "\" font-family=\"WenQuanYi Micro Hei, Noto Sans CJK SC, sans-serif\" "
                      "font-size=\"13\">\n";
    svg += "<rect width=\"100%\" height=\"100%\" fill=\"#FBF7EE\"/>\n";
    svg += "<text x=\"" + Format("%.0f", left) +
           "\" y=\"28\" font-size=\"16\" fill=\"#2B1E16\">Win rate by level (" + std::to_string(upgrades) +
           " coins of upgrades)</text>\n";
    for (int pct = 0; pct <= 100; pct += 20) {
        std::string py = Format("%.1f", y(pct / 100.0));
        svg += "<line x1=\"" + Format("%.0f", left) + "\" x2=\"" + Format("%.0f", W - right) + "\" y1=\"" +
               py + "\" y2=\"" + py + "\" stroke=\"#D9C49A\"/>\n";
        svg += "<text x=\"" + Format("%.0f", left - 10) + "\" y=\"" + py +
               "\" text-anchor=\"end\" dominant-baseline=\"middle\" fill=\"#2B1E16\">" + std::to_string(pct) +
               " %</text>\n";
    }
    for (int level : levels)
        svg += "<text x=\"" + Format("%.1f", x(level)) + "\" y=\"" + Format("%.0f", H - bottom + 22) +
               "\" text-anchor=\"middle\" fill=\"#2B1E16\">level " + std::to_string(level) + "</text>\n";
    // Numbers the professions drawn so far; it picks both the colour, which repeats after five,
    // and the legend row.
    int line = 0;
    for (int profession : professions) {
        const char* colour = colours[line % 5];
        std::string points, name;
        for (auto& g : groups) {
            if (g.Profession != profession)
                continue;
            name = g.ProfessionName;
            // The points are gathered here and drawn as one line after the loop, while the
            // interval bar and the dot of each group are written straight away.
            points += Format("%.1f,%.1f ", x(g.Level), y(g.WinRate));
            svg += "<line x1=\"" + Format("%.1f", x(g.Level)) + "\" x2=\"" + Format("%.1f", x(g.Level)) +
                   "\" y1=\"" + Format("%.1f", y(g.IntervalLow)) + "\" y2=\"" +
                   Format("%.1f", y(g.IntervalHigh)) + "\" stroke=\"" + colour +
                   "\" stroke-width=\"2\" opacity=\"0.5\"/>\n";
            svg += "<circle cx=\"" + Format("%.1f", x(g.Level)) + "\" cy=\"" + Format("%.1f", y(g.WinRate)) +
                   "\" r=\"4\" fill=\"" + colour + "\"/>\n";
        }
        // Written after the bars and dots, so it lies on top of them. With one level it has a
        // single point and shows no line; the dot still marks the rate.
        svg += "<polyline points=\"" + points + "\" fill=\"none\" stroke=\"" + colour +
               "\" stroke-width=\"2.5\" stroke-linejoin=\"round\"/>\n";
        // Legend rows are 22 apart. In the first, the square spans 53 to 67 and the text is
        // centred on 60, level with the middle of the square.
        std::string ly = Format("%.0f", top + 10 + line * 22);
        svg += "<rect x=\"" + Format("%.0f", W - right + 20) + "\" y=\"" +
               Format("%.0f", top + 3 + line * 22) + "\" width=\"14\" height=\"14\" fill=\"" + colour +
               "\"/>\n";
        svg += "<text x=\"" + Format("%.0f", W - right + 40) + "\" y=\"" + ly +
               "\" dominant-baseline=\"middle\" fill=\"#2B1E16\">" + Escape(name) + "</text>\n";
        ++line;
    }
    svg += "</svg>\n";
    return svg;
}

}  // namespace Runtime::Simulation
