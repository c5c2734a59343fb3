#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "support/ShippedModels.h"
namespace {

namespace fs = std::filesystem;

void CollectSprites(const nlohmann::json& node, std::set<std::string>& out) {
    for (const auto& component : node.value("components", nlohmann::json::array()))
        if (component.value("type", "") == "Image" && component.contains("sprite"))
            out.insert(component["sprite"].get<std::string>());
    for (const auto& child : node.value("children", nlohmann::json::array())) CollectSprites(child, out);
}

std::set<std::string> Pictures(const fs::path& sheet) {
    std::set<std::string> out;
    for (const auto& file : fs::directory_iterator(sheet))
        if (file.path().extension() == ".svg")
            out.insert(file.path().stem().string());
    return out;
}

// A model names its parts' pictures by sprite name; a misspelt one would draw as a missing
// picture only when that model happens to be drawn. Every picture of a unit's sheet is used; the
// pictures all units share (the skill's aura) come from the sheet "UnitFx".
TEST(ModelPictures, EveryModelNamesOnlyPicturesOfItsOwnSheetAndUsesThemAll) {
    const fs::path content = fs::path(TEST_SOURCE_DIR) / "content";
    const std::set<std::string> shared = Pictures(content / "sprites/UnitFx");
    for (const std::string& key : ShippedModelKeys()) {
        std::ifstream in(content / "templates/models" / (key + ".json"));
        std::set<std::string> named;
        CollectSprites(nlohmann::json::parse(in), named);
        std::set<std::string> own;
        for (const std::string& name : named)
            if (!shared.contains(name))
                own.insert(name);
        EXPECT_FALSE(own.empty()) << key;
        EXPECT_EQ(own, Pictures(content / "sprites" / (key + "_Parts"))) << key;
    }
}

// The whole figure hangs below "Body", so the lunge, the recoil and the fall carry every part;
// a part hung straight on "UnitRoot" would stay behind. Only the aura stands beside it.
TEST(ModelPictures, EveryFigureHangsBelowBodyWithTheAuraBehindIt) {
    const fs::path content = fs::path(TEST_SOURCE_DIR) / "content";
    for (const std::string& key : ShippedModelKeys()) {
        std::ifstream in(content / "templates/models" / (key + ".json"));
        const nlohmann::json model = nlohmann::json::parse(in);
        std::vector<std::string> names;
        for (const auto& child : model["children"][0]["children"])
            names.push_back(child["name"].get<std::string>());
        EXPECT_EQ(names, (std::vector<std::string>{"Glow", "Body"})) << key;
    }
}

}  // namespace

namespace {

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

std::vector<nlohmann::json> Records(const fs::path& folder) {
    std::vector<nlohmann::json> out;
    for (const auto& file : fs::directory_iterator(folder))
        if (file.path().extension() == ".json")
            out.push_back(ReadJson(file.path()));
    return out;
}

// A model's root rect is its drawn figure's box, scale included.
float ModelHeight(const fs::path& content, const std::string& key) {
    return ReadJson(content / "templates/models" / (key + ".json"))["rect"]["sizeDelta"][1].get<float>();
}

// The why-lost panel names the enemy that was drawn, so every enemy is its own creature, none a
// hero's; a level's last fight is its boss, drawn at least half again as tall as any hero.
TEST(ModelPictures, EveryShippedEnemyIsItsOwnCreatureAndBossesTowerOverTheHeroes) {
    const fs::path content = fs::path(TEST_SOURCE_DIR) / "content";
    std::set<std::string> heroModels;
    float tallestHero = 0;
    for (const auto& profession : Records(content / "data/ProfessionConfig")) {
        heroModels.insert(profession["modelKey"].get<std::string>());
        tallestHero = std::max(tallestHero, ModelHeight(content, profession["modelKey"]));
    }
    std::map<int, std::string> modelOf;
    std::set<std::string> used;
    for (const auto& enemy : Records(content / "data/EnemyConfig")) {
        const std::string key = enemy.value("modelKey", "");
        const std::string name = enemy["enemyName"];
        ASSERT_FALSE(key.empty()) << name << " names no model";
        EXPECT_FALSE(heroModels.contains(key)) << name << " is drawn as a hero";
        EXPECT_TRUE(used.insert(key).second) << name << " shares " << key;
        modelOf[enemy["id"].get<int>()] = key;
    }
    for (const auto& level : Records(content / "data/LevelData")) {
        for (int boss : level["levelNodes"].back()["nodeIds"]) {
            const std::string& key = modelOf.at(boss);
            EXPECT_GE(ModelHeight(content, key), 1.5f * tallestHero) << "boss " << boss << " " << key;
        }
    }
}

}  // namespace
