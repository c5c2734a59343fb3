/*
 * Holds a text's string and style, and splits colour-tagged strings into runs of one colour. The
 * setters raise `version` when something really differs, so a reader that remembers the last
 * number can tell whether its result is stale. ColorRuns and StripTags work on the string passed
 * in and leave the stored text alone.
 */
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

void Text::SetOutline(Color c, float width) {
    if (c == outlineColor && width == outlineWidth)
        return;
    outlineColor = c;
    outlineWidth = width;
    ++version;
}

namespace {

int HexDigit(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Marks a character that is no hex digit; OpeningTag then rejects the whole tag.
    return -1;
}

// "<color=#RRGGBB>" or "<color=#RRGGBBAA>" at i: its length and colour, or 0.
std::size_t OpeningTag(const std::string& s, std::size_t i, Color& color) {
    if (s.compare(i, 8, "<color=#") != 0)
        return 0;
    std::size_t close = s.find('>', i);
    if (close == std::string::npos)
        return 0;
    // Six digits leave alpha at 1. FF8000 gives 1, 128/255 (about 0.5) and 0, and the tag's length
    // is 15.
    std::size_t digits = close - (i + 8);
    if (digits != 6 && digits != 8)
        return 0;
    float channels[4] = {1, 1, 1, 1};
    for (std::size_t c = 0; c < digits / 2; ++c) {
        int hi = HexDigit(s[i + 8 + 2 * c]), lo = HexDigit(s[i + 9 + 2 * c]);
        if (hi < 0 || lo < 0)
            return 0;
        channels[c] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written once all digits have parsed, so a rejected tag leaves the caller's colour untouched.
    color = {channels[0], channels[1], channels[2], channels[3]};
    return close + 1 - i;
}

}  // namespace

std::vector<Text::Run> Text::ColorRuns(const std::string& rich, Color base) {
    std::vector<Run> runs;
    // The base colour stays at the bottom: a closing tag pops only when something lies above it,
    // so back() is valid throughout.
    std::vector<Color> stack{base};
    std::string pending;
    auto flush = [&] {
        if (pending.empty())
            return;
        // Neighbouring pieces of equal colour join into one run, for instance around a tag pair
        // with nothing inside.
        if (!runs.empty() && runs.back().color == stack.back())
            runs.back().text += pending;
        else
            runs.push_back({pending, stack.back()});
        pending.clear();
    };
    for (std::size_t i = 0; i < rich.size();) {
        Color tagged;
        if (std::size_t length = OpeningTag(rich, i, tagged)) {
            flush();
            // Fading the base fades tagged parts with it: an opaque tag over a base alpha of 0.5
            // gets 0.5. Nested tags scale by the base, not by the tag around them.
            tagged.a *= base.a;
            stack.push_back(tagged);
            i += length;
        } else if (rich.compare(i, 8, "</color>") == 0 && stack.size() > 1) {
            flush();
            stack.pop_back();
            i += 8;
        } else {
            // Malformed opening tags and closing tags without a partner land here and show as
            // plain text.
            pending += rich[i++];
        }
    }
    flush();
    return runs;
}

std::string Text::StripTags(const std::string& rich) {
    std::string out;
    out.reserve(rich.size());
    for (std::size_t i = 0; i < rich.size();) {
        // A looser test than OpeningTag's: the digits aren't checked, and everything up to the
        // next closing bracket goes. Without such a bracket the characters are kept.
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
    outlineColor = fields.GetColor("outlineColor", outlineColor);
    outlineWidth = fields.GetFloat("outlineWidth", outlineWidth);
    // Unlike the fields above, a missing alignment doesn't keep the current one but gives Center,
    // as does an unknown name.
    std::string align = fields.GetString("alignment", "Center");
    alignment = align == "Left"    ? TextAlignment::Left
                : align == "Right" ? TextAlignment::Right
                                   : TextAlignment::Center;
    // Raised without comparing, even if the template changed nothing.
    ++version;
}

}  // namespace Engine
