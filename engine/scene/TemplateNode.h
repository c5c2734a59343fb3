#pragma once
// The parsed form of one object of a template; only the template code sees it.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Vector.h"

namespace Engine {

struct TemplateNode {
    std::string name;
    bool active = true;
    int layer = 0;
    bool isRect = false;
    Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f}, pivot{0.5f, 0.5f}, anchoredPosition{},
        sizeDelta{100, 100};
    Vector3 position{}, rotation{}, scale{1, 1, 1};
    struct ComponentSpec {
        std::string type;
        nlohmann::ordered_json fields;
        std::string where;
    };
    std::vector<ComponentSpec> components;
    std::vector<std::unique_ptr<TemplateNode>> children;
};

// The numbers of a template, read with their range checked (engine/core/JsonNumbers.h). Both
// throw FormatError naming where and key.
float TemplateFloat(const nlohmann::ordered_json& json, const std::string& where, std::string_view key);
int TemplateInt(const nlohmann::ordered_json& json, const std::string& where, std::string_view key);

}  // namespace Engine
