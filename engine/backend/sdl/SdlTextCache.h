#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/core/Vector.h"

namespace Engine {

// Texts rasterised once into textures with SDL_ttf: the colour runs of rich text, wrapped to a
// width, each line aligned, with an optional outline. The key holds no alpha: a fading text
// keeps its texture and the renderer modulates it. Textures not drawn for a while are freed.
class SdlTextCache {
  public:
    struct Key {
        std::string text;  // with its colour tags
        int pixels = 0;
        std::uint32_t color = 0;  // RGB of the untagged runs
        int wrap = 0;             // pixels; 0 = one line per line break
        int alignment = 0;
        int outline = 0;  // pixels
        std::uint32_t outlineColor = 0;
        bool operator==(const Key&) const = default;
    };
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
        std::uint64_t lastUsed = 0;
    };

    // `onFree` hears of every texture Trim frees, before it goes: SDL may give its address to the
    // next texture made, so whatever is kept by texture must be dropped.
    SdlTextCache(SDL_Renderer* renderer, std::string fontPath, std::function<void(SDL_Texture*)> onFree = {})
        : renderer(renderer), fontPath(std::move(fontPath)), onFree(std::move(onFree)) {}
    ~SdlTextCache();
    SdlTextCache(const SdlTextCache&) = delete;
    SdlTextCache& operator=(const SdlTextCache&) = delete;

    // The texture of a text (none for an empty one or when the font fails).
    const Entry* Get(const Key& key, std::uint64_t frame);
    void Trim(std::uint64_t frame);
    // Textures made since the start (to see that a fade does not re-rasterise).
    std::uint64_t Rasterised() const { return rasterised; }

  private:
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    TTF_Font* Font(int pixels, int outline);
    SDL_Surface* Render(const Key& key);

    SDL_Renderer* renderer;
    std::string fontPath;
    std::function<void(SDL_Texture*)> onFree;
    std::unordered_map<std::uint64_t, TTF_Font*> fonts;  // by size and outline
    std::unordered_map<Key, Entry, KeyHash> entries;
    std::uint64_t rasterised = 0;
};

}  // namespace Engine
