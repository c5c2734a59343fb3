#pragma once
#include <string>

#include "Runtime/Data/Skills/SkillData.h"

namespace Runtime::Extensions {

// The player-facing text of a skill record.
class SkillDataExtensions {
  public:
    SkillDataExtensions() = delete;

    // The record's describe with its placeholders filled: "probability" by the chance phrase and
    // "(valueK)" by the K-th value of the record (level 1), as a magnitude.
    static std::string GetDescribe(const Data::Skills::SkillData& skillData);
};

}  // namespace Runtime::Extensions
