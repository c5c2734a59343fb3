#include "engine/ui/Text.h"

#include "engine/scene/TemplateFields.h"

ENGINE_REGISTER_COMPONENT(Engine::Text)

namespace Engine {

void Text::SetText(std::string value) {
    if (value == text)
        return;
    text = std::move(value);
    ++version;
}

void Text::SetFontSize(int size) {
    if (size == fontSize)
        return;
    fontSize = size;
    ++version;
}

void Text::SetColor(Color c) {
    if (c == color)
        return;
    color = c;
    ++version;
}

void Text::SetAlignment(TextAlignment a) {
    if (a == alignment)
        return;
    alignment = a;
    ++version;
}

std::string Text::StripTags(const std::string& rich) {
    std::string out;
    out.reserve(rich.size());
    for (std::size_t i = 0; i < rich.size();) {
        if (rich.compare(i, 7, "<color=") == 0 || rich.compare(i, 8, "</color>") == 0) {
            std::size_t close = rich.find('>', i);
            if (close != std::string::npos) {
                i = close + 1;
                continue;
            }
        }
        out += rich[i++];
    }
    return out;
}

void Text::Configure(const TemplateFields& fields) {
    text = fields.GetString("text", text);
    fontSize = fields.GetInt("fontSize", fontSize);
    color = fields.GetColor("color", color);
    raycastTarget = fields.GetBool("raycastTarget", raycastTarget);
    std::string align = fields.GetString("alignment", "Center");
    alignment = align == "Left"    ? TextAlignment::Left
                : align == "Right" ? TextAlignment::Right
                                   : TextAlignment::Center;
    ++version;
}

}  // namespace Engine
