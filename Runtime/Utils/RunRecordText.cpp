/*
 * Turns the record of a run into display text. Line and Details share the helpers for level,
 * outcome and progress, and Details ends with the text of Why. The record is only read.
 */
#include "Runtime/Utils/RunRecordText.h"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace Runtime::Utils {

namespace {
std::string Level(const Data::RunRecord& r) {
    // levelId counts from zero: 2 reads "关卡3", and with tier 1 "关卡3 难度1".
    const std::string level = "关卡" + std::to_string(r.levelId + 1);
    return r.tier > 0 ? level + " " + RunRecordText::Tier(r.tier) : level;
}
std::string Outcome(const Data::RunRecord& r) {
    return r.won ? "胜利" : "失败";
}
std::string Progress(const Data::RunRecord& r) {
    return std::to_string(r.layer) + "/" + std::to_string(r.nodeCount);
}
// Takes the list by value, so sorting leaves the record's own order alone.
std::string Sources(const std::string& title, std::vector<Data::RunSource> sources) {
    // Stable, so sources with equal totals keep their recorded order.
    std::stable_sort(sources.begin(), sources.end(),
                     [](const Data::RunSource& a, const Data::RunSource& b) { return a.value > b.value; });
    std::string text = title + ":";
    if (sources.empty())
        return text + " 无";
    for (const auto& s : sources) text += "\n  " + s.name + " " + std::to_string(s.value);
    return text;
}
}  // namespace

std::string RunRecordText::Tier(int tier) {
    return "难度" + std::to_string(tier);
}

std::string RunRecordText::Seed(int seed) {
    return "种子: " + std::to_string(seed);
}

std::string RunRecordText::Date(std::int64_t secondsSince1970) {
    std::time_t t = static_cast<std::time_t>(secondsSince1970);
    std::tm local{};
    // Fills the caller's struct, where localtime would use a shared one.
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
    return text;
}

std::string RunRecordText::Length(int seconds) {
    char text[32];
    // Minutes are not split into hours: 245 seconds give "4分05秒", 3700 give "61分40秒".
    std::snprintf(text, sizeof text, "%d分%02d秒", seconds / 60, seconds % 60);
    return text;
}

std::string RunRecordText::Line(const Data::RunRecord& r) {
    return Level(r) + " " + r.professionName + " " + Outcome(r) + " " + Progress(r) + "  " +
           Date(r.finishedAt);
}

std::string RunRecordText::Why(const Data::RunRecord& r) {
    std::string text;
    // Needs a lost run and a named blow; an enemy without a name becomes "敌人". The closing line
    // break puts the damage lists on their own lines.
    if (!r.won && !r.finalBlow.name.empty())
        text = "致命一击: " + (r.enemyName.empty() ? std::string("敌人") : r.enemyName) + "的" +
               r.finalBlow.name + ", " + std::to_string(r.finalBlow.value) + "点伤害\n";
    return text + Sources("受到的伤害", r.damageTaken) + "\n" + Sources("造成的伤害", r.damageDealt);
}

std::string RunRecordText::Details(const Data::RunRecord& r) {
    std::string skills;
    for (const auto& s : r.skills)
        skills += (skills.empty() ? "" : ", ") + s.name + " " + std::to_string(s.level) + "级";
    return Level(r) + " " + r.professionName + " " + Outcome(r) + "\n进度: " + Progress(r) +
           "\n获得铜币: " + std::to_string(r.copperEarned) + "  获得金币: " + std::to_string(r.coinPaid) +
           "\n技能: " + (skills.empty() ? "无" : skills) + "\n" + Seed(r.seed) +
           "\n日期: " + Date(r.finishedAt) + "  用时: " + Length(r.lengthSeconds) + "\n" + Why(r);
}

}  // namespace Runtime::Utils
