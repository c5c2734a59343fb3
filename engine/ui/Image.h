#pragma once
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

class Asset;

// A sprite drawn in its rect, tinted by a colour. The material's texture offset slides the
// texture inside the rect (scrolling background layers).
class Image : public Behaviour {
  public:
    ENGINE_COMPONENT("Engine", "Image")

    const std::string& SpriteName() const { return spriteName; }
    std::shared_ptr<const Asset> Sprite() const { return sprite; }
    void SetSprite(std::shared_ptr<const Asset> newSprite);
    // Names a packed picture, as a template's "sprite" does; the window finds it when drawn.
    void SetSpriteName(std::string name) { spriteName = std::move(name), sprite.reset(); }
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
    Vector2 TextureOffset() const { return textureOffset; }
    void SetTextureOffset(Vector2 offset) { textureOffset = offset; }
    // Whether the image catches the pointer (buttons' backgrounds do).
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool on) { raycastTarget = on; }

    void Configure(const TemplateFields& fields) override;

  private:
    std::string spriteName;
    std::shared_ptr<const Asset> sprite;
    Color color{1, 1, 1, 1};
    Vector2 textureOffset{};
    bool raycastTarget = true;
};

}  // namespace Engine
