/*
 * Fills a skill's text template by plain replacement, first the chance and then the numbered
 * values.
 */
#include "Runtime/Extensions/SkillDataExtensions.h"

#include <cstdlib>
#include <string_view>

namespace Runtime::Extensions {

namespace {
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement that contains the pattern is
    // not replaced again. The pattern must not be empty.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// "(value1)" cannot match inside "(value10)" because the closing parenthesis is part of it.
void FillValue(std::string& text, std::size_t number, int value) {
    // Widened before taking the magnitude, because the lowest int has no positive counterpart in
    // int.
    ReplaceAll(text, "(value" + std::to_string(number) + ")",
               std::to_string(std::llabs(static_cast<long long>(value))));
}
}  // namespace

std::string SkillDataExtensions::GetDescribe(const Data::Skills::SkillData& skillData) {
    std::string text = skillData.describe;
    // A chance of 30 gives "有30%概率"; 100 or more removes the word.
    ReplaceAll(text, "probability",
               skillData.probability < 100 ? "有" + std::to_string(skillData.probability) + "%概率" : "");
    std::size_t number = 1;
    if (skillData.skillType == Data::Skills::SkillType::Battle) {
        for (const auto& effect : skillData.effectList) FillValue(text, number++, effect.value);
    } else {
        for (const auto& bean : skillData.playerPropertyBeans) FillValue(text, number++, bean.value);
        // Numbering runs on from the list before: after two beans, the first entry here fills
        // "(value3)".
        for (const auto& data : skillData.propertyDatas) FillValue(text, number++, data.value);
    }
    return text;
}

}  // namespace Runtime::Extensions
