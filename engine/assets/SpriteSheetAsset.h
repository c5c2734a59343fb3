#pragma once
// A JSON sheet naming an image and the rectangles cut from it:
//   {"image": "IconsTexture", "sprites": [{"name": "Sword", "x": 0, "y": 0, "w": 64, "h": 64}]}
// A sprite may add "pivot": [x, y] (0..1 from the bottom left, default the centre), "border":
// [left, top, right, bottom] (a nine-slice frame) and "image" (another page of the sheet).
// The sprites are its sub-assets, in the order the sheet lists them.
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/assets/SpriteAsset.h"

namespace Engine {

class SpriteSheetAsset : public Asset {
  public:
    SpriteSheetAsset(std::string address, std::string image,
                     std::vector<std::shared_ptr<SpriteAsset>> sprites)
        : Asset(std::move(address), "SpriteSheet"), Image(std::move(image)), Sprites(std::move(sprites)) {}

    // Throws FormatError naming the address when the sheet is not valid.
    static std::shared_ptr<SpriteSheetAsset> Parse(const std::string& address,
                                                   std::span<const std::byte> bytes);
    // The sprite names of a sheet, in order; used when the bundle table is built.
    static std::vector<std::string> SpriteNames(const std::string& address, std::span<const std::byte> bytes);

    std::vector<std::shared_ptr<Asset>> SubAssets() const override {
        return {Sprites.begin(), Sprites.end()};
    }

    std::string Image;
    std::vector<std::shared_ptr<SpriteAsset>> Sprites;
};

}  // namespace Engine
