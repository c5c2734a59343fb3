#pragma once
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

namespace Engine {

// SDL's software renderer stretches a blended copy pixel by pixel through its slowest blitter,
// and the interface sheets are drawn scaled to the window. A stretched copy that keeps its size
// from one frame to the next is scaled once (filtered, so it also looks smoother) into a texture
// of its own, which is then copied pixel for pixel. Copies not drawn for a while are freed.
class SdlScaleCache {
  public:
    explicit SdlScaleCache(SDL_Renderer* renderer) : renderer(renderer) {}
    ~SdlScaleCache();
    SdlScaleCache(const SdlScaleCache&) = delete;
    SdlScaleCache& operator=(const SdlScaleCache&) = delete;

    // `source` of `texture` at w x h pixels, or none while the size is new (asked for in one
    // frame only) or when it cannot be made. Draws into textures of its own: call it before a
    // frame's drawing begins.
    SDL_Texture* Get(SDL_Texture* texture, const SDL_Rect& source, int w, int h, std::uint64_t frame);
    void Trim(std::uint64_t frame);
    // Drops the copies of a texture about to be destroyed: a new texture at its address must
    // not be drawn from them.
    void Forget(SDL_Texture* texture);

  private:
    struct Key {
        SDL_Texture* texture = nullptr;
        int x = 0, y = 0, sourceW = 0, sourceH = 0, w = 0, h = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const;
    };
    struct Entry {
        SDL_Texture* copy = nullptr;
        std::uint64_t lastUsed = 0;
    };
    SDL_Texture* Scale(SDL_Texture* texture, const SDL_Rect& source, int w, int h);

    SDL_Renderer* renderer;
    std::unordered_map<Key, Entry, KeyHash> entries;
};

}  // namespace Engine
