/*
 * Builds each tooltip's title and body as plain strings from the configuration and numbers passed
 * in, with no state kept between calls. Bodies are joined from pieces separated by newlines, and
 * the skill and buff texts take their middle part from the helpers for terms and decay. Property
 * names and percent signs come from TranslateUtil, so they match what it gives elsewhere.
 */
#include "Runtime/WindowLogic/Base/TooltipText.h"

#include <string>

#include "Runtime/Data/Skills/ESkillTrigger.h"
#include "Runtime/Extensions/SkillDataExtensions.h"
#include "Runtime/Utils/TranslateUtil.h"

namespace Runtime::WindowLogic::Base {

using Data::Buffs::BuffEffect;
using Data::Buffs::BuffReduceStyle;
using Data::Buffs::BuffStep;

TooltipText::Content TooltipText::Skill(const Data::Skills::SkillData& skill, int level) {
    // Terms ends each of its lines with a newline, so the level follows it directly and still
    // starts on its own line, also when Terms is empty.
    return {skill.skillName, Extensions::SkillDataExtensions::GetDescribe(skill) + "\n" + Terms(skill) +
                                 (level > 0 ? "等级: " + std::to_string(level) : std::string("尚未学会"))};
}

std::string TooltipText::Terms(const Data::Skills::SkillData& skill) {
    using Data::Skills::ESkillTrigger;
    using Data::Skills::SkillValueType;
    std::string terms;
    // Stops at the first effect with the value type, so a term appears once however many effects
    // share it.
    const auto uses = [&](SkillValueType type) {
        for (const auto& effect : skill.effectList)
            if (effect.skillValueType == type)
                return true;
        return false;
    };
    if (skill.enemyOnly)
        terms += "专属: 敌人自己的技能, 商店不出售\n";
    // Skills of other types leave with at most the enemy-only line; the trigger and effect terms
    // below are for Battle skills.
    if (skill.skillType != Data::Skills::SkillType::Battle)
        return terms;
    if (skill.eSkillTrigger == ESkillTrigger::AftCrit)
        terms += "暴击: 只算自身普通攻击的暴击\n";
    if (skill.eSkillTrigger == ESkillTrigger::OverCure)
        terms += "溢出: 治疗超出已损失生命的部分, 满血时的治疗全部溢出\n";
    if (skill.eSkillTrigger == ESkillTrigger::HalfHp)
        terms += "一半: 一次伤害让生命从最大生命的一半以上降到一半或以下时; 回复到一半以上后可再次触发\n";
    if (uses(SkillValueType::OtherDebuffLayers))
        terms += "减益: 敌人此刻身上全部减益的层数之和\n";
    if (uses(SkillValueType::SelfShieldLayers))
        terms += "护盾: 自身此刻吸收伤害的增益的层数之和\n";
    if (uses(SkillValueType::CopperPercent))
        terms += "持有铜币: 此刻身上的铜币, 花掉的不算\n";
    return terms;
}

std::string TooltipText::Decay(const Data::Buffs::BuffConfig& buff) {
    // The last branch takes every step other than Preparation and End, as halving below takes
    // every other style. End with MinusOne on a stackable buff gives "行动结束时减少1层, 可叠加".
    std::string when = buff.reduceStep == BuffStep::Preparation ? "行动开始时"
                       : buff.reduceStep == BuffStep::End       ? "行动结束时"
                                                                : "受到伤害时";
    std::string how = buff.reduceStyle == BuffReduceStyle::Clear      ? "清空全部层数"
                      : buff.reduceStyle == BuffReduceStyle::MinusOne ? "减少1层"
                                                                      : "层数减半";
    std::string text = when + how;
    // Added to the step's text, not put in its place: a Replace buff is described as losing layers
    // both ways.
    if (buff.buffEffect == BuffEffect::Replace)
        text += ", 吸收伤害时按吸收的点数减少";
    return text + (buff.stackableEffect ? ", 可叠加" : ", 不可叠加");
}

TooltipText::Content TooltipText::Buff(const Data::Buffs::BuffConfig& buff, int layers) {
    // Without a description the body starts at the layer count, with no blank line above it.
    std::string body = buff.buffInfo.empty() ? "" : buff.buffInfo + "\n";
    return {buff.buffName, body + "层数: " + std::to_string(layers) + "\n衰减: " + Decay(buff)};
}

TooltipText::Content TooltipText::Property(Data::RolePropertyEnum property, int current, int origin) {
    using P = Data::RolePropertyEnum;
    // The last branch also catches values outside the enumeration, as the default in TranslateUtil
    // does; a new property needs a branch in both, or it reads as critical damage.
    std::string meaning = property == P::Hp                   ? "降到0时倒下"
                          : property == P::Atk                ? "普通攻击造成的伤害"
                          : property == P::CriticalStrikeRate ? "攻击暴击的百分比概率"
                          : property == P::HpRecover          ? "每次行动结束时恢复的生命值"
                                                              : "暴击时伤害的百分比";
    // Both numbers pass through Value, so a rate of 30 over a base of 20 shows as 30% and 20%.
    return {Utils::TranslateUtil::Translate(property, ""),
            meaning + "\n当前: " + Utils::TranslateUtil::Value(property, current) +
                "  基础: " + Utils::TranslateUtil::Value(property, origin)};
}

TooltipText::Content TooltipText::Property(Data::PlayerPropertyEnum property, int value) {
    using P = Data::PlayerPropertyEnum;
    std::string meaning = property == P::Copper      ? "本局持有的铜币"
                          : property == P::CopperAdd ? "每场胜利后获得的铜币"
                          : property == P::HpAdd     ? "每场胜利后增加的生命值上限"
                          : property == P::AtkAdd    ? "每场胜利后增加的攻击力"
                                                     : "技能商店每次展示的技能数量";
    return {Utils::TranslateUtil::Translate(property, ""), meaning + "\n数值: " + std::to_string(value)};
}

TooltipText::Content TooltipText::Copper(int copper) {
    return {"铜币",
            "本局的货币, 在技能商店购买技能; 暂停时可观看广告获取更多\n持有: " + std::to_string(copper)};
}

TooltipText::Content TooltipText::Level(const Data::LevelData& level) {
    int fights = 0, events = 0;
    // Every node that is neither Event nor RandomEvent counts as a fight, so the two counts add up
    // to the total: 10 nodes with 3 events give 7 fights.
    for (const auto& node : level.levelNodes)
        (node.nodeType == Data::LevelNodeType::Event || node.nodeType == Data::LevelNodeType::RandomEvent
             ? events
             : fights)++;
    // Ids count from 0 and the title from 1: id 0 is shown as 关卡1.
    return {"关卡" + std::to_string(level.id + 1),
            "共" + std::to_string(level.levelNodes.size()) + "个节点: 战斗" + std::to_string(fights) +
                ", 事件" + std::to_string(events) +
                "\n敌人强度: " + std::to_string(level.difficultyCorrectionProperty) + "%"};
}

TooltipText::Content TooltipText::Tier(const Data::TierRules& rules) {
    // Returns before the lines and reward are read, so whatever tier 0 holds there is not shown.
    if (rules.tier == 0)
        return {"难度0", "没有额外规则"};
    std::string text;
    for (const auto& line : rules.lines) text += line + "\n";
    return {"难度" + std::to_string(rules.tier), text + "奖励: " + std::to_string(rules.rewardPercent) + "%"};
}

}  // namespace Runtime::WindowLogic::Base
