/*
 * Converts the sprite index between JSON text and a map from sprite name to sheet name. Parse
 * checks the shape before it builds the asset, so a malformed index ends in a FormatError; Write
 * produces the text that Parse reads.
 */
#include "engine/assets/SpriteIndexAsset.h"

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"

namespace Engine {

std::shared_ptr<SpriteIndexAsset> SpriteIndexAsset::Parse(const std::string& address,
                                                          std::span<const std::byte> bytes) {
    auto text = reinterpret_cast<const char*>(bytes.data());
    // The false turns parse exceptions off: malformed or empty input gives a discarded value,
    // which the check below rejects.
    nlohmann::json index = nlohmann::json::parse(text, text + bytes.size(), nullptr, false);
    if (index.is_discarded() || !index.is_object() || !index.contains("sprites") ||
        !index["sprites"].is_object())
        throw FormatError("sprite index '" + address + "' is not an object with a 'sprites' object");
    std::map<std::string, std::string> sheets;
    for (auto& [sprite, sheet] : index["sprites"].items()) {
        if (!sheet.is_string())
            throw FormatError("sprite index '" + address + "' names no sheet for '" + sprite + "'");
        sheets.emplace(sprite, sheet.get<std::string>());
    }
    return std::make_shared<SpriteIndexAsset>(address, std::move(sheets));
}

std::string SpriteIndexAsset::Write(const std::map<std::string, std::string>& sheetOfSprite) {
    nlohmann::json sprites = nlohmann::json::object();
    for (auto& [sprite, sheet] : sheetOfSprite) sprites[sprite] = sheet;
    // dump(1) indents by one space per level, and throws for a name that is not valid UTF-8.
    return nlohmann::json{{"sprites", sprites}}.dump(1) + "\n";
}

}  // namespace Engine
