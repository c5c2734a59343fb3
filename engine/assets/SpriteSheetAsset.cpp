#include "engine/assets/SpriteSheetAsset.h"

#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"

namespace Engine {
namespace {

bool IsNumbers(const nlohmann::json& value, std::size_t count, bool wholeAndPositive) {
    if (!value.is_array() || value.size() != count)
        return false;
    for (auto& n : value)
        if (wholeAndPositive ? !n.is_number_integer() || n.get<int>() < 0 : !n.is_number())
            return false;
    return true;
}

nlohmann::json ReadSheet(const std::string& address, std::span<const std::byte> bytes) {
    auto text = reinterpret_cast<const char*>(bytes.data());
    nlohmann::json sheet = nlohmann::json::parse(text, text + bytes.size(), nullptr, false);
    if (sheet.is_discarded() || !sheet.is_object())
        throw FormatError("sprite sheet '" + address + "' is not a JSON object");
    if (!sheet.contains("image") || !sheet["image"].is_string())
        throw FormatError("sprite sheet '" + address + "' names no image");
    if (!sheet.contains("sprites") || !sheet["sprites"].is_array())
        throw FormatError("sprite sheet '" + address + "' has no sprite list");
    for (auto& sprite : sheet["sprites"]) {
        if (!sprite.is_object() || !sprite.contains("name") || !sprite["name"].is_string())
            throw FormatError("sprite sheet '" + address + "' has a sprite without a name");
        const std::string where =
            "sprite '" + sprite["name"].get<std::string>() + "' of sheet '" + address + "'";
        for (const char* field : {"x", "y", "w", "h"})
            // Pixels of an image: whole numbers from 0 up, which an int holds without narrowing.
            if (!sprite.contains(field) || !sprite[field].is_number_unsigned() ||
                sprite[field].get<std::uint64_t>() >
                    static_cast<std::uint64_t>(std::numeric_limits<int>::max()))
                throw FormatError("sprite '" + sprite["name"].get<std::string>() + "' of sheet '" + address +
                                  "' needs '" + field + "' as a whole number from 0 to 2147483647");
        if (sprite.contains("image") && !sprite["image"].is_string())
            throw FormatError(where + " names its image with no string");
        if (sprite.contains("pivot") && !IsNumbers(sprite["pivot"], 2, false))
            throw FormatError(where + " has a pivot that is not two numbers");
        if (sprite.contains("border") && !IsNumbers(sprite["border"], 4, true))
            throw FormatError(where + " has a border that is not four whole numbers of at least 0");
        if (sprite.contains("opaque") && !sprite["opaque"].is_boolean())
            throw FormatError(where + " says whether it is opaque with no true or false");
    }
    return sheet;
}

}  // namespace

std::shared_ptr<SpriteSheetAsset> SpriteSheetAsset::Parse(const std::string& address,
                                                          std::span<const std::byte> bytes) {
    nlohmann::json sheet = ReadSheet(address, bytes);
    std::string image = sheet["image"].get<std::string>();
    std::vector<std::shared_ptr<SpriteAsset>> sprites;
    for (auto& s : sheet["sprites"]) {
        SpriteRect rect{s["x"].get<int>(), s["y"].get<int>(), s["w"].get<int>(), s["h"].get<int>()};
        Vector2 pivot{0.5f, 0.5f};
        if (s.contains("pivot"))
            pivot = {s["pivot"][0].get<float>(), s["pivot"][1].get<float>()};
        SpriteBorder border;
        if (s.contains("border"))
            border = {s["border"][0].get<int>(), s["border"][1].get<int>(), s["border"][2].get<int>(),
                      s["border"][3].get<int>()};
        sprites.push_back(std::make_shared<SpriteAsset>(s["name"].get<std::string>(), address,
                                                        s.value("image", image), rect, pivot, border,
                                                        s.value("opaque", false)));
    }
    return std::make_shared<SpriteSheetAsset>(address, std::move(image), std::move(sprites));
}

std::vector<std::string> SpriteSheetAsset::SpriteNames(const std::string& address,
                                                       std::span<const std::byte> bytes) {
    nlohmann::json sheet = ReadSheet(address, bytes);
    std::vector<std::string> names;
    for (auto& s : sheet["sprites"]) names.push_back(s["name"].get<std::string>());
    return names;
}

}  // namespace Engine
