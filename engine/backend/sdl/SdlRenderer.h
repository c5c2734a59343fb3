#pragma once
#include <SDL.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/backend/sdl/SdlScaleCache.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/scene/Transform.h"

namespace Engine {

class Image;
class SceneObject;
class Slider;
class SpriteAsset;
class Text;
class TextureAsset;
class World;

// Draws the world into the window: the 1080 x 1920 canvas letterboxed into the output, trees in
// DrawOrder, images as sprites from their atlases (tint, alpha, nine-slice, the horizontal
// texture offset of scrolling layers) or tinted rects, texts from the text cache, scroll views
// clipped to their viewports and nothing outside the game frame.
//
// Each frame first becomes a list of draw commands; when the list equals the last one drawn the
// window already shows it and nothing is drawn or presented. Commands keep tree order (what is
// drawn later is on top), except that a command moves back beside the last one of its texture
// when nothing between them touches its pixels: atlases hold a whole folder of sprites, so
// commands of one atlas end up together and SDL's batching sends them at once.
//
// Scenery (the scrolling landscape layers) moves slowly behind screens that are otherwise still,
// such as the sign-in screen: when nothing but scenery changed, the frame is drawn at most
// SceneryFramesPerSecond times a second, and anything else that changes draws at once.
//
// On SDL's software renderer a stretched sprite is drawn from a copy scaled once (SdlScaleCache),
// and the window keeps the last frame: a frame that differs from it in a few places is drawn only
// in the rectangles where it differs (Changed()). The commands of the two frames are matched in
// order; whatever has no match in the other frame (moved, added, removed, another picture, colour
// or text) marks its bounds, and every pixel outside them is covered by the same commands in the
// same order as before, so it is what a whole redraw would make. A command drawn stretched or
// turned by SDL is drawn whole inside a rectangle, never cut by it, so its pixels do not depend
// on where the rectangle lies. When the rectangles cover more than WholeRedrawShare of the frame,
// the frame is drawn whole.
//
// An image whose sprite or atlas cannot be found is a magenta box, counted with its name.
class SdlRenderer {
  public:
    struct Stats {
        std::uint64_t framesDrawn = 0;
        std::uint64_t framesUnchanged = 0;  // skipped: the window already showed them
        std::uint64_t framesDeferred = 0;   // skipped: only scenery moved, and it was drawn lately
        std::uint64_t framesPartial = 0;    // drawn only in the rectangles that changed
        std::uint64_t areaDrawn = 0;        // of the last frame drawn: pixels drawn again
        std::uint64_t commands = 0;         // of the last frame drawn
        std::uint64_t textureSwitches = 0;  // of the last frame drawn
        std::uint64_t scaledCopies = 0;     // of the last frame drawn: stretched sprites from a copy
        std::uint64_t partialClears = 0;    // frames where opaque pictures spared rows of the clear
        std::uint64_t texturesLoaded = 0;
        std::uint64_t missingPictureDraws = 0;
        std::set<std::string> missingPictures;
    };

    static constexpr int SceneryFramesPerSecond = 20;
    static constexpr float WholeRedrawShare = 0.8f;
    static constexpr std::size_t MaxChangedRects = 16;

    // `Whole` draws every changed frame whole, as an accelerated renderer always does (its back
    // buffer holds nothing after a present): the reference the changed rectangles are held to.
    enum class Redraw { ChangedRects, Whole };

    SdlRenderer(SDL_Renderer* renderer, std::string fontPath, Redraw redraw = Redraw::ChangedRects);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Builds the frame for an output of w x h pixels and draws it when it changed or when
    // `force` is set; returns whether it drew (then the caller presents).
    bool Draw(World& world, int w, int h, bool force);
    // The output rectangles the last drawn frame changed, for presenting only them; empty when
    // it was drawn whole.
    const std::vector<SDL_Rect>& Changed() const { return changed; }
    const Stats& GetStats() const { return stats; }
    std::uint64_t TextsRasterised() const { return texts.Rasterised(); }

    // Canvas units per output pixel and the game frame's place, for the pointer.
    float Scale() const { return scale; }
    float OffsetX() const { return offsetX; }
    float OffsetY() const { return offsetY; }

  private:
    struct Command {
        SDL_Texture* texture = nullptr;  // none: a filled rect
        SDL_Rect source{};
        SDL_FRect target{};
        float angle = 0;      // clockwise, about `centre`
        SDL_FPoint centre{};  // relative to the target
        int flip = SDL_FLIP_NONE;
        SDL_Color color{};
        SDL_Rect clip{};
        bool scenery = false;  // a piece of a scrolling layer
        bool opaque = false;   // of an opaque sprite at full alpha: copied, not blended
        bool operator==(const Command& o) const;
    };
    // A placement in output pixels: the unturned box, then its turn about the box's centre.
    struct Quad {
        SDL_FRect box{};
        float angle = 0;  // clockwise
        int flip = SDL_FLIP_NONE;
    };

    void Layout(int w, int h);
    SDL_FRect ToScreen(const Transform::Rect& r) const;
    Quad ToScreen(const Transform::Placement& p) const;
    void Walk(SceneObject& object, const SDL_Rect& clip);
    void AddImage(const SceneObject& object, const Image& image, const Transform::Placement& place,
                  const SDL_Rect& clip);
    // One piece of a quad's box: mirrored and turned with the whole box.
    void AddPiece(SDL_Texture* texture, SDL_Rect source, SDL_FRect target, const Quad& quad, SDL_Color color,
                  const SDL_Rect& clip);
    void AddSprite(const SpriteAsset& sprite, SDL_Texture* texture, const Image& image, const Quad& quad,
                   SDL_Color color, const SDL_Rect& clip);
    void Push(const Command& c);
    void AddFill(const Quad& quad, SDL_Color color, const SDL_Rect& clip);
    void AddMissing(const std::string& name, const Quad& quad, const SDL_Rect& clip);
    void AddSliderFill(const Slider& slider, const SceneObject& object, const Transform::Placement& place,
                       const SDL_Rect& clip);
    void AddText(const Text& text, const Transform& transform, const SDL_Rect& clip);
    SDL_Texture* TextureOf(const SpriteAsset& sprite);
    // On the software renderer, the scaled copy each stretched command is drawn from, if any.
    // Draws into textures of its own: called before the frame's drawing begins.
    void FindCopies();
    // The rectangles where the frame differs from the one shown, into `changed`; false when the
    // frame must be drawn whole (nothing is shown yet, another size, or too much changed).
    bool FindChanges(int w, int h);
    // Whether a command's pixels inside any rectangle are the same however the rectangle cuts
    // it: pixel-for-pixel copies and fills on whole pixels.
    bool Exact(std::size_t i) const;
    // Draws the frame, or only its part inside `area`.
    void Execute(const SDL_Rect* area);
    // The bands of rows of the game frame that no opaque, unturned picture or fill covers from
    // edge to edge, top to bottom.
    std::vector<std::pair<int, int>> UncoveredRows() const;
    // Clears what the frame will not cover: on the software renderer the letterbox and the
    // uncovered bands only; inside `area`, the uncovered bands' part in it.
    void Clear(const SDL_Rect* area);
    // Whether the frame differs from the one shown only in where scenery is.
    bool OnlySceneryMoved() const;

    SDL_Renderer* renderer;
    SDL_Texture* white = nullptr;  // one pixel, for turned fills
    SdlTextCache texts;
    bool software = false;  // SDL's software renderer: stretched copies come from `scaled`
    SdlScaleCache scaled;
    Redraw redraw;
    std::vector<SDL_Texture*> copies;       // per command of the frame: its scaled copy, if any
    std::vector<SDL_Texture*> shownCopies;  // the same for the frame shown
    std::vector<SDL_Rect> changed;
    std::vector<std::pair<int, int>> uncovered;  // of the frame being drawn
    int shownWidth = 0, shownHeight = 0;         // the output the shown frame was drawn for; 0: none
    float scale = 1, offsetX = 0, offsetY = 0;
    SDL_Rect frame{};
    int outputWidth = 0, outputHeight = 0;
    std::uint64_t frameNumber = 0;
    std::uint64_t shownAtTicks = 0;  // when the shown frame was drawn, SDL milliseconds
    bool addingScenery = false;      // the image being added scrolls
    bool addingOpaque = false;       // the image being added covers all its pixels
    std::vector<Command> commands, shown;
    std::unordered_map<const TextureAsset*, SDL_Texture*> textures;
    Stats stats;
};

}  // namespace Engine
