/*
 * Hands out copies of a texture's source rectangle already scaled to a pixel size. Get judges by
 * frame number when a size has lasted long enough to deserve a copy and leaves the drawing to
 * Scale, while Trim frees by age and Forget by source texture. Frame numbers must rise by one per
 * frame, since they are compared with each entry's lastUsed.
 */
#include "engine/backend/sdl/SdlScaleCache.h"

#include <functional>

namespace Engine {

std::size_t SdlScaleCache::KeyHash::operator()(const Key& k) const {
    std::size_t h = std::hash<const void*>{}(k.texture);
    for (int v : {k.x, k.y, k.sourceW, k.sourceH, k.w, k.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
    return h;
}

SdlScaleCache::~SdlScaleCache() {
    // Must run before the renderer is destroyed, because SDL frees a renderer's textures along
    // with it.
    for (auto& [key, entry] : entries)
        if (entry.copy)
            SDL_DestroyTexture(entry.copy);
}

SDL_Texture* SdlScaleCache::Get(SDL_Texture* texture, const SDL_Rect& source, int w, int h,
                                std::uint64_t frame) {
    // A size first asked for in frame 10 gets none; asked for again in frame 11, 10 + 1 matches
    // and the copy is made. A repeat within frame 10 makes nothing.
    auto [it, fresh] = entries.try_emplace({texture, source.x, source.y, source.w, source.h, w, h});
    Entry& entry = it->second;
    // A size seen in one frame only is likely a tween passing through: not worth a texture.
    if (!fresh && !entry.copy && entry.lastUsed + 1 == frame)
        entry.copy = Scale(texture, source, w, h);
    entry.lastUsed = frame;
    return entry.copy;
}

SDL_Texture* SdlScaleCache::Scale(SDL_Texture* texture, const SDL_Rect& source, int w, int h) {
    SDL_Texture* copy = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!copy)
        return nullptr;
    // The source's draw state and the render target are borrowed here and put back below, even
    // when the drawing fails.
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_ScaleMode scaleMode = SDL_ScaleModeNearest;
    Uint8 r = 255, g = 255, b = 255, a = 255;
    SDL_GetTextureBlendMode(texture, &blend);
    SDL_GetTextureScaleMode(texture, &scaleMode);
    SDL_GetTextureColorMod(texture, &r, &g, &b);
    SDL_GetTextureAlphaMod(texture, &a);
    // The pixels as they are, alpha included, filtered: the copy is blended when it is drawn.
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    const bool drawn =
        SDL_SetRenderTarget(renderer, copy) == 0 && SDL_RenderCopy(renderer, texture, &source, nullptr) == 0;
    SDL_SetRenderTarget(renderer, previous);
    SDL_SetTextureBlendMode(texture, blend);
    SDL_SetTextureScaleMode(texture, scaleMode);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
    if (!drawn) {
        SDL_DestroyTexture(copy);
        return nullptr;
    }
    SDL_SetTextureBlendMode(copy, SDL_BLENDMODE_BLEND);
    return copy;
}

void SdlScaleCache::Trim(std::uint64_t frame) {
    if (frame % 60 != 0)
        return;
    std::erase_if(entries, [frame](auto& item) {
        // Checked every 60 frames: an entry last used in frame 61 stays at 180 (119 frames) and
        // goes at 240.
        if (frame - item.second.lastUsed < 120)
            return false;
        if (item.second.copy)
            SDL_DestroyTexture(item.second.copy);
        return true;
    });
}

void SdlScaleCache::Forget(SDL_Texture* texture) {
    std::erase_if(entries, [texture](auto& item) {
        if (item.first.texture != texture)
            return false;
        if (item.second.copy)
            SDL_DestroyTexture(item.second.copy);
        return true;
    });
}

}  // namespace Engine
