/*
 * Turns the JSON text of a sprite sheet into sprite objects, or into their names alone. Both entry
 * points go through ReadSheet, which checks the fields they read later, so the code after it
 * converts values without checks of its own. A bad sheet is refused whole, before a single sprite
 * is made, and the error names the sprite once its name is known. Nothing is kept between calls.
 */
#include "engine/assets/SpriteSheetAsset.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/assets/TextureAsset.h"
#include "engine/core/Errors.h"
#include "engine/core/JsonNumbers.h"

namespace Engine {
namespace {

// A pivot is a fraction of its sprite; a little beyond 0..1 puts it past an edge, 1e300 is no pivot.
constexpr double MaxPivot = 16;

// True for an array of exactly count numbers. With whole set, a limit of 64 admits 0 and 64 but
// not -1, 65 or 1.5; without it the limit holds on both sides of zero.
bool IsNumbers(const nlohmann::json& value, std::size_t count, bool whole, double limit) {
    if (!value.is_array() || value.size() != count)
        return false;
    // The fit test stands first on both branches: get would throw on a string, and the short
    // circuit keeps it from being reached.
    for (auto& n : value)
        if (whole ? !JsonNumbers::FitsWhole<int>(n) || n.get<int>() < 0 || n.get<int>() > limit
                  : !JsonNumbers::FitsFloat<float>(n) || std::fabs(n.get<double>()) > limit)
            return false;
    return true;
}

nlohmann::json ReadSheet(const std::string& address, std::span<const std::byte> bytes) {
    auto text = reinterpret_cast<const char*>(bytes.data());
    // The last argument turns the parser's exceptions off, so broken text comes back as a
    // discarded value and the next test reports it as a FormatError.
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
        // Built only after the name is known to be a string; the messages below all start with it.
        const std::string where =
            "sprite '" + sprite["name"].get<std::string>() + "' of sheet '" + address + "'";
        for (const char* field : {"x", "y", "w", "h"})
            // Pixels of an atlas page: whole numbers within a page, so sums of them never overflow.
            if (!sprite.contains(field) || !JsonNumbers::FitsWhole<int>(sprite[field]) ||
                sprite[field].get<int>() < 0 || sprite[field].get<int>() > TextureAsset::MaxSide)
                throw FormatError(where + " needs '" + field + "' as a whole number from 0 to " +
                                  std::to_string(TextureAsset::MaxSide));
        const int w = sprite["w"].get<int>(), h = sprite["h"].get<int>();
        // Each number may pass alone and still reach too far: x 4000 with w 100 ends at 4100 and
        // is refused.
        if (sprite["x"].get<int>() + w > TextureAsset::MaxSide ||
            sprite["y"].get<int>() + h > TextureAsset::MaxSide)
            throw FormatError(where + " reaches past the largest atlas page");
        if (sprite.contains("image") && !sprite["image"].is_string())
            throw FormatError(where + " names its image with no string");
        if (sprite.contains("pivot") && !IsNumbers(sprite["pivot"], 2, false, MaxPivot))
            throw FormatError(where + " has a pivot that is not two fractions within -16..16");
        if (sprite.contains("border") && !IsNumbers(sprite["border"], 4, true, std::max(w, h)))
            throw FormatError(where + " has a border that is not four whole numbers within the sprite");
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
        // ReadSheet has proved that these four are there and fit an int.
        SpriteRect rect{s["x"].get<int>(), s["y"].get<int>(), s["w"].get<int>(), s["h"].get<int>()};
        Vector2 pivot{0.5f, 0.5f};
        if (s.contains("pivot"))
            pivot = {s["pivot"][0].get<float>(), s["pivot"][1].get<float>()};
        SpriteBorder border;
        if (s.contains("border"))
            border = {s["border"][0].get<int>(), s["border"][1].get<int>(), s["border"][2].get<int>(),
                      s["border"][3].get<int>()};
        // A sprite with no image of its own takes the sheet's. The value calls would throw on a
        // wrong type, which ReadSheet has ruled out.
        sprites.push_back(std::make_shared<SpriteAsset>(s["name"].get<std::string>(), address,
                                                        s.value("image", image), rect, pivot, border,
                                                        s.value("opaque", false)));
    }
    // The image name is moved only here, after the loop, because any sprite may have needed it as
    // its fallback.
    return std::make_shared<SpriteSheetAsset>(address, std::move(image), std::move(sprites));
}

// Runs the same full check as Parse, so a sheet that Parse refuses throws here too instead of
// giving names. A repeated name is listed as often as it occurs.
std::vector<std::string> SpriteSheetAsset::SpriteNames(const std::string& address,
                                                       std::span<const std::byte> bytes) {
    nlohmann::json sheet = ReadSheet(address, bytes);
    std::vector<std::string> names;
    for (auto& s : sheet["sprites"]) names.push_back(s["name"].get<std::string>());
    return names;
}

}  // namespace Engine
