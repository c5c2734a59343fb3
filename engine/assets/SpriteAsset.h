#pragma once
#include <string>

#include "engine/assets/Asset.h"
#include "engine/core/Vector.h"

namespace Engine {

struct SpriteRect {
    int X = 0;
    int Y = 0;
    int Width = 0;
    int Height = 0;
    friend bool operator==(const SpriteRect&, const SpriteRect&) = default;
};

// Widths of a nine-slice frame's edges, in pixels of the sprite (= canvas units): the corners
// keep their size, the edges stretch one way, the middle both.
struct SpriteBorder {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    bool Any() const { return Left > 0 || Top > 0 || Right > 0 || Bottom > 0; }
    friend bool operator==(const SpriteBorder&, const SpriteBorder&) = default;
};

// One rectangle of a sprite sheet's image. The image is named by its texture address and
// resolved by whoever draws the sprite, so a sprite stays valid without its texture loaded.
class SpriteAsset : public Asset {
  public:
    SpriteAsset(std::string name, std::string sheetAddress, std::string textureAddress, SpriteRect rect,
                Vector2 pivot = {0.5f, 0.5f}, SpriteBorder border = {}, bool opaque = false)
        : Asset(std::move(name), "Sprite"),
          SheetAddress(std::move(sheetAddress)),
          TextureAddress(std::move(textureAddress)),
          Rect(rect),
          Pivot(pivot),
          Border(border),
          Opaque(opaque) {}

    std::string SheetAddress;
    std::string TextureAddress;
    SpriteRect Rect;  // in the image, y down
    Vector2 Pivot;    // 0..1 from the bottom left
    SpriteBorder Border;
    bool Opaque;  // no pixel lets what lies beneath show through
};

}  // namespace Engine
