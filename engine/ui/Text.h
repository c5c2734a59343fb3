#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

enum class TextAlignment { Left = 0, Center = 1, Right = 2 };

// A line or block of UTF-8 text with rich-text colour tags (<color=#RRGGBB>…</color>).
// Version() changes with every visible change, so a renderer can cache the drawn texture.
class Text : public Behaviour {
  public:
    ENGINE_COMPONENT("Engine", "Text")

    const std::string& GetText() const { return text; }
    void SetText(std::string value);
    int FontSize() const { return fontSize; }
    void SetFontSize(int size);
    Color GetColor() const { return color; }
    void SetColor(Color c);
    TextAlignment Alignment() const { return alignment; }
    void SetAlignment(TextAlignment a);
    std::uint64_t Version() const { return version; }
    // Whether the text catches the pointer; labels let it through to what they sit on.
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool on) { raycastTarget = on; }

    // The text without rich-text tags.
    static std::string StripTags(const std::string& rich);

    void Configure(const TemplateFields& fields) override;

  private:
    std::string text;
    int fontSize = 36;
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;
    bool raycastTarget = false;
    std::uint64_t version = 1;
};

}  // namespace Engine
