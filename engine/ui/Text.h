#pragma once
#include <cstdint>
#include <string>
#include <vector>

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

    // An outline around every glyph, in canvas units; a width of 0 draws none.
    Color OutlineColor() const { return outlineColor; }
    float OutlineWidth() const { return outlineWidth; }
    void SetOutline(Color c, float width);

    // The text without rich-text tags.
    static std::string StripTags(const std::string& rich);
    // The text cut into runs of one colour each: tagged runs in their tag's colour (tags nest),
    // the rest in `base`. A tag that is not closed colours to the end; a malformed tag is text.
    struct Run {
        std::string text;
        Color color;
        bool operator==(const Run&) const = default;
    };
    static std::vector<Run> ColorRuns(const std::string& rich, Color base);

    void Configure(const TemplateFields& fields) override;

  private:
    std::string text;
    int fontSize = 36;
    Color color{1, 1, 1, 1};
    TextAlignment alignment = TextAlignment::Center;
    bool raycastTarget = false;
    Color outlineColor{0, 0, 0, 1};
    float outlineWidth = 0;
    std::uint64_t version = 1;
};

}  // namespace Engine
