/*
 * Turns a text and its style into one texture and keeps it for later frames. On a miss, Get calls
 * Render, which splits the text into coloured runs, lets LayOut break them into lines of pieces,
 * and blits each piece into one surface that becomes the texture. Layout measures with the plain
 * font, so an outline never changes where lines break. Each Get stamps the entry with the frame
 * number, which Trim later uses to pick what to free.
 */
#include "engine/backend/sdl/SdlTextCache.h"

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Takes 0xRRGGBB; the casts keep the low byte of each shift, so 0x336699 gives 0x33, 0x66, 0x99.
SDL_Color ToSdl(std::uint32_t rgb, Uint8 alpha = 255) {
    return {static_cast<Uint8>(rgb >> 16), static_cast<Uint8>(rgb >> 8), static_cast<Uint8>(rgb), alpha};
}

SDL_Color ToSdl(Color c) {
    // Adding 0.5 rounds to the nearest step: 0.5 becomes 127.5 + 0.5 = 128. Clamping first keeps
    // the cast within a byte.
    auto channel = [](float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// The byte length of the UTF-8 character at s[i].
std::size_t CharLength(const std::string& s, std::size_t i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    // A character cut off at the end of the string counts only the bytes left, so Decode never
    // reads past it.
    return std::min(n, s.size() - i);
}

// The lead byte's mask narrows with the length, and each further byte adds six bits: E3 80 82
// gives 3, then 0xC0, then 0x3002, the ideographic full stop.
Uint32 Decode(const std::string& s, std::size_t i, std::size_t n) {
    Uint32 cp =
        n == 1 ? static_cast<unsigned char>(s[i]) : static_cast<unsigned char>(s[i]) & (0x3F >> (n - 1));
    for (std::size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return cp;
}

struct Piece {
    std::string text;
    SDL_Color color;
    // Sum of the glyph advances, kept in step with the text whenever a character is added or
    // carried away.
    int width = 0;
};
using Line = std::vector<Piece>;

int LineWidth(const Line& line) {
    int w = 0;
    for (auto& p : line) w += p.width;
    return w;
}

// Closing punctuation, which never begins a line.
bool BeginsNoLine(char32_t c) {
    static constexpr char32_t closing[] = {U'、', U'。', U'，', U'！', U'？', U'：', U'；', U'）',
                                           U'」', U'』', U'》', U'〉', U'…',  U',',  U'.',  U'!',
                                           U'?',  U':',  U';',  U')',  U']',  U'%'};
    for (char32_t p : closing)
        if (c == p)
            return true;
    return false;
}

// Lines of coloured pieces, broken at line breaks and, with a wrap width, before the character
// that would pass it (Chinese text breaks between any two characters). Closing punctuation that
// would start a line takes the character before it along instead.
std::vector<Line> LayOut(TTF_Font* font, const std::vector<Text::Run>& runs, int wrap) {
    std::vector<Line> lines(1);
    int x = 0;
    // The last character put on the current line: where it starts in the line's last piece.
    std::size_t lastStart = 0;
    int lastAdvance = 0, lineChars = 0;
    for (auto& run : runs) {
        SDL_Color color = ToSdl(run.color);
        color.a = 255;
        // Continues the line's last piece while the colour stays the same, even across runs, and
        // starts a new one otherwise. Alpha needs no comparison, being 255 throughout.
        auto piece = [&]() -> Piece& {
            if (lines.back().empty() || lines.back().back().color.r != color.r ||
                lines.back().back().color.g != color.g || lines.back().back().color.b != color.b)
                lines.back().push_back({"", color, 0});
            return lines.back().back();
        };
        for (std::size_t i = 0; i < run.text.size();) {
            std::size_t n = CharLength(run.text, i);
            if (run.text[i] == '\n') {
                lines.emplace_back();
                x = 0;
                // With no characters on the line, the carry below cannot use the stale lastStart.
                lineChars = 0;
                i += n;
                continue;
            }
            const char32_t c = Decode(run.text, i, n);
            int advance = 0;
            if (TTF_GlyphMetrics32(font, c, nullptr, nullptr, nullptr, nullptr, &advance) != 0)
                advance = 0;
            // With a wrap of 100 and advances of 30, the fourth character would reach 120 and
            // starts a new line. A character wider than the wrap still goes on an empty line,
            // since x is 0 there.
            if (wrap > 0 && x > 0 && x + advance > wrap) {
                Piece carried{"", color, 0};
                // Two characters are required so that the old line keeps at least one. The last
                // character always ends the last piece, so cutting from lastStart removes exactly
                // that character.
                if (BeginsNoLine(c) && lineChars >= 2) {
                    Piece& last = lines.back().back();
                    carried = {last.text.substr(lastStart), last.color, lastAdvance};
                    last.text.erase(lastStart);
                    last.width -= lastAdvance;
                    if (last.text.empty())
                        lines.back().pop_back();
                }
                lines.emplace_back();
                x = carried.width;
                lineChars = carried.text.empty() ? 0 : 1;
                if (!carried.text.empty())
                    lines.back().push_back(std::move(carried));
            }
            Piece& p = piece();
            lastStart = p.text.size();
            lastAdvance = advance;
            p.text.append(run.text, i, n);
            p.width += advance;
            x += advance;
            ++lineChars;
            i += n;
        }
    }
    return lines;
}

}  // namespace

std::size_t SdlTextCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<std::string>()(k.text);
    for (std::uint64_t v :
         {static_cast<std::uint64_t>(k.pixels), static_cast<std::uint64_t>(k.color),
          static_cast<std::uint64_t>(k.wrap), static_cast<std::uint64_t>(k.alignment),
          static_cast<std::uint64_t>(k.outline), static_cast<std::uint64_t>(k.outlineColor)})
        h = h * 1099511628211ull ^ v;
    return h;
}

SdlTextCache::~SdlTextCache() {
    // Textures must go while the renderer lives, and fonts while SDL_ttf is still initialised.
    for (auto& [key, entry] : entries) SDL_DestroyTexture(entry.texture);
    for (auto& [size, font] : fonts) TTF_CloseFont(font);
}

// The outline is a setting of the font itself, so each size and outline pair has its own font,
// with the size in the key's upper 32 bits. A failed open is stored as null and not tried again.
TTF_Font* SdlTextCache::Font(int pixels, int outline) {
    std::uint64_t key = static_cast<std::uint64_t>(pixels) << 32 | static_cast<std::uint32_t>(outline);
    if (auto it = fonts.find(key); it != fonts.end())
        return it->second;
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pixels);
    if (font && outline > 0)
        TTF_SetFontOutline(font, outline);
    fonts[key] = font;
    return font;
}

SDL_Surface* SdlTextCache::Render(const Key& key) {
    TTF_Font* font = Font(key.pixels, 0);
    if (!font)
        return nullptr;
    Color base{static_cast<float>((key.color >> 16) & 0xFF) / 255.0f,
               static_cast<float>((key.color >> 8) & 0xFF) / 255.0f,
               static_cast<float>(key.color & 0xFF) / 255.0f, 1};
    std::vector<Line> lines = LayOut(font, Text::ColorRuns(key.text, base), key.wrap);
    const int o = key.outline;
    TTF_Font* outlineFont = o > 0 ? Font(key.pixels, o) : nullptr;
    const int skip = TTF_FontLineSkip(font);
    // The block is as wide as the wrap even when all lines are shorter, so alignment is relative
    // to the wrap width; a single oversized character can widen it.
    int width = key.wrap;
    for (auto& line : lines) width = std::max(width, LineWidth(line));
    if (width <= 0)
        return nullptr;
    // The outline needs its margin on both sides: two lines with a skip of 30 and an outline of 2
    // make 64 rows.
    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(
        0, width + 2 * o, skip * static_cast<int>(lines.size()) + 2 * o, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block)
        return nullptr;
    SDL_FillRect(block, nullptr, 0);
    SDL_SetSurfaceBlendMode(block, SDL_BLENDMODE_BLEND);
    for (std::size_t l = 0; l < lines.size(); ++l) {
        // In a width of 100, a line of 60 starts at 20 when centred (1), at 40 when right-aligned
        // (2) and at 0 otherwise.
        int x = key.alignment == 1   ? (width - LineWidth(lines[l])) / 2
                : key.alignment == 2 ? width - LineWidth(lines[l])
                                     : 0;
        const int y = static_cast<int>(l) * skip;
        for (auto& piece : lines[l]) {
            // The outline glyphs first, the fill over them.
            if (outlineFont)
                if (SDL_Surface* edge =
                        TTF_RenderUTF8_Blended(outlineFont, piece.text.c_str(), ToSdl(key.outlineColor))) {
                    SDL_Rect at{x, y, edge->w, edge->h};
                    SDL_BlitSurface(edge, nullptr, block, &at);
                    SDL_FreeSurface(edge);
                }
            if (SDL_Surface* fill = TTF_RenderUTF8_Blended(font, piece.text.c_str(), piece.color)) {
                // The outlined glyphs extend o pixels further on each side, so the fill moves in
                // by o to sit in their middle.
                SDL_Rect at{x + o, y + o, fill->w, fill->h};
                SDL_BlitSurface(fill, nullptr, block, &at);
                SDL_FreeSurface(fill);
            }
            x += piece.width;
        }
    }
    return block;
}

const SdlTextCache::Entry* SdlTextCache::Get(const Key& key, std::uint64_t frame) {
    // Map references survive rehashing, so the returned pointer holds until Trim frees the entry.
    // Failed entries are erased, so the next Get tries again and no null texture stays stored.
    Entry& entry = entries[key];
    if (!entry.texture) {
        SDL_Surface* surface = Render(key);
        if (!surface) {
            entries.erase(key);
            return nullptr;
        }
        entry.texture = SDL_CreateTextureFromSurface(renderer, surface);
        entry.width = surface->w;
        entry.height = surface->h;
        SDL_FreeSurface(surface);
        ++rasterised;
        if (!entry.texture) {
            entries.erase(key);
            return nullptr;
        }
        SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
    }
    entry.lastUsed = frame;
    return &entry;
}

void SdlTextCache::Trim(std::uint64_t frame) {
    // Below 512 entries nothing is freed, however old; above it, only those unused for 120 frames
    // go, so the cache may stay larger.
    if (entries.size() < 512)
        return;
    std::erase_if(entries, [this, frame](auto& item) {
        if (frame - item.second.lastUsed < 120)
            return false;
        if (onFree)
            onFree(item.second.texture);
        SDL_DestroyTexture(item.second.texture);
        return true;
    });
}

}  // namespace Engine
