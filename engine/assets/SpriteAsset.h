#pragma once
#include <string>

#include "engine/assets/Asset.h"

namespace Engine {

struct SpriteRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const SpriteRect&, const SpriteRect&) = default;
};

// One rectangle of a sprite sheet's image. The image is named by its texture address and
// resolved by whoever draws the sprite, so a sprite stays valid without its texture loaded.
class SpriteAsset : public Asset {
  public:
    SpriteAsset(std::string name, std::string sheetAddress, std::string textureAddress, SpriteRect rect)
        : Asset(std::move(name), "Sprite"),
          SheetAddress(std::move(sheetAddress)),
          TextureAddress(std::move(textureAddress)),
          Rect(rect) {}

    std::string SheetAddress;
    std::string TextureAddress;
    SpriteRect Rect;
};

}  // namespace Engine
