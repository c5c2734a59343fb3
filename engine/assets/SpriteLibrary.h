#pragma once
// Pictures found by sprite name in the default package: the sprite index says which sheet holds
// a name; the sheet, its sprites and its images load once and stay. A name that cannot be found
// is logged once as an error naming it.
#include <memory>
#include <string>

namespace Engine {

class SpriteAsset;
class TextureAsset;

class SpriteLibrary {
  public:
    // Whether the default package is there to look in (it is not while the game starts).
    static bool Ready();
    // The sprite called name, or none (and nothing logged while not Ready).
    static std::shared_ptr<const SpriteAsset> Find(const std::string& name);
    // The image a sprite is cut from, or none.
    static std::shared_ptr<const TextureAsset> TextureOf(const SpriteAsset& sprite);
    // Whether the index knows the name (no log).
    static bool Indexed(const std::string& name);
};

}  // namespace Engine
