// Every sprite the game names has its picture in the packed atlases: the sprites that templates
// name, the landscape layers BgManager names ("bg{n}_{i}") and the buff icons ("Buff{id}" of the
// "StatusIcons" sheet).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/assets/SpriteAsset.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/assets/TextureAsset.h"
#include "support/ContentPackage.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Walks depth-first through objects and arrays and keeps every non-empty string under one of the
// three sprite keys. The recursion also enters values whose own key matched nothing, so the depth
// of a component does not matter. Scalars and a discarded parse result are neither object nor
// array and end the walk.
void CollectSpriteNames(const nlohmann::json& node, std::set<std::string>& names) {
    if (node.is_object()) {
        for (auto& [key, value] : node.items()) {
            if ((key == "sprite" || key == "pressedSprite" || key == "disabledSprite") && value.is_string() &&
                !value.get<std::string>().empty())
                names.insert(value.get<std::string>());
            CollectSpriteNames(value, names);
        }
    } else if (node.is_array()) {
        for (auto& value : node) CollectSpriteNames(value, names);
    }
}

// With exceptions switched off, malformed JSON yields a discarded value instead of throwing. The
// sprite walk then finds nothing in it, while indexing it for "id" throws a type error.
nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in, nullptr, false);
}

std::set<std::string> SpritesNamedByContent() {
    const fs::path source = TEST_SOURCE_DIR;
    std::set<std::string> names;
    for (const fs::path& folder :
         {source / "content" / "templates", source / "content" / "scenes", source / "resources"})
        for (auto& entry : fs::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".json")
                CollectSpriteNames(ReadJson(entry.path()), names);
    // Four landscapes of five layers add twenty names, bg1_0 to bg4_4. No template has to mention
    // them for the check to cover them.
    for (int landscape = 1; landscape <= 4; ++landscape)
        for (int layer = 0; layer < 5; ++layer)
            names.insert("bg" + std::to_string(landscape) + "_" + std::to_string(layer));
    for (auto& entry : fs::directory_iterator(source / "content" / "data" / "BuffConfig"))
        names.insert("Buff" + std::to_string(ReadJson(entry.path())["id"].get<int>()));
    return names;
}

TEST(PicturesTest, EverySpriteNamedByContentHasItsPictureInTheAtlases) {
    TestWorld test;
    InitContentPackage(test, Engine::PlayMode::Offline);
    std::set<std::string> names = SpritesNamedByContent();
    // The landscape names alone make exactly 20, so passing this needs at least one name from the
    // templates or the buffs.
    ASSERT_GT(names.size(), 20u);
    // Gathered into one string, so a single failure lists every absent picture and not just the
    // first.
    std::string missing;
    for (auto& name : names) {
        auto sprite = Engine::SpriteLibrary::Find(name);
        if (!sprite || !Engine::SpriteLibrary::TextureOf(*sprite))
            missing += " " + name;
    }
    EXPECT_EQ(missing, "") << "sprites without a picture:" << missing;
}

}  // namespace
