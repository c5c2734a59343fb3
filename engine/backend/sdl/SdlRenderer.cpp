/*
 * Turns the scene into a flat list of draw commands each frame and paints what differs from the
 * list shown last. Draw lays out the canvas and lets Walk collect the commands, which pass through
 * AddPiece and Push; the list is then compared with `shown`, and Execute paints it whole or one
 * changed rectangle at a time. The order counts: FindCopies fills `copies` before FindChanges and
 * Execute read it, and `uncovered` is worked out before Clear uses it. Commands and copies are
 * swapped into `shown` and `shownCopies` together, so the same index means the same piece in both.
 */
#include "engine/backend/sdl/SdlRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/SpriteAsset.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/assets/TextureAsset.h"
#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Clamped first, so that a brightened value such as 1.2 does not wrap in the cast; the added half
// rounds to the nearest step, 0.5 becoming 128.
Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

SDL_Color ToSdl(Color c) {
    return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
}

// Packs the colour as 0xRRGGBB for the text cache's key. Alpha is left out on purpose of the key:
// AddText applies it when drawing, so a fading text keeps its texture.
std::uint32_t Rgb(Color c) {
    return static_cast<std::uint32_t>(Channel(c.r)) << 16 | static_cast<std::uint32_t>(Channel(c.g)) << 8 |
           Channel(c.b);
}

// Without an overlap the result has no size, which Empty recognises and Walk uses to skip whole
// subtrees.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect out{};
    if (!SDL_IntersectRect(&a, &b, &out))
        return {a.x, a.y, 0, 0};
    return out;
}

bool Empty(const SDL_Rect& r) {
    return r.w <= 0 || r.h <= 0;
}

// The screen area a command may touch: its target, grown to hold any turn, within its clip.
SDL_FRect Bounds(const SDL_FRect& target, float angle, const SDL_Rect& clip) {
    SDL_FRect b = target;
    if (angle != 0) {
        // The turn is about a point inside the box at worst: the box's diagonal around it holds it.
        float d = std::sqrt(b.w * b.w + b.h * b.h);
        b = {b.x - d, b.y - d, b.w + 2 * d, b.h + 2 * d};
    }
    SDL_FRect c{static_cast<float>(clip.x), static_cast<float>(clip.y), static_cast<float>(clip.w),
                static_cast<float>(clip.h)};
    SDL_FRect out{};
    return SDL_IntersectFRect(&b, &c, &out) ? out : SDL_FRect{0, 0, 0, 0};
}

// The comparisons are strict: boxes that merely share an edge do not overlap, so neighbouring
// pieces do not keep Push from regrouping.
bool Overlap(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The whole pixels a command's bounds touch.
SDL_Rect Pixels(const SDL_FRect& b) {
    if (b.w <= 0 || b.h <= 0)
        return {};
    // The start is rounded down and the end up, so partly touched pixels count: x 10.4 with width
    // 2.2 ends at 12.6 and gives pixels 10 to 13, a width of 3.
    const int x0 = static_cast<int>(std::floor(b.x)), y0 = static_cast<int>(std::floor(b.y));
    return {x0, y0, static_cast<int>(std::ceil(b.x + b.w)) - x0, static_cast<int>(std::ceil(b.y + b.h)) - y0};
}

bool Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

bool Contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return {x0, y0, std::max(a.x + a.w, b.x + b.w) - x0, std::max(a.y + a.h, b.y + b.h) - y0};
}

// One rectangle around them all.
void Collapse(std::vector<SDL_Rect>& rects) {
    for (std::size_t k = 1; k < rects.size(); ++k) rects[0] = Union(rects[0], rects[k]);
    // An empty list stays empty; otherwise the union in the first place is what remains.
    rects.resize(std::min<std::size_t>(rects.size(), 1));
}

// Merges overlapping rectangles until none overlaps another.
void MergeOverlapping(std::vector<SDL_Rect>& rects) {
    // The search starts over after a merge because the union can reach rectangles that were
    // already passed. Each merge removes one rectangle, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i)
            for (std::size_t j = i + 1; j < rects.size(); ++j)
                if (Overlap(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
    }
}

}  // namespace

// Floats are compared exactly. That works for unturned pieces because AddPiece has rounded their
// targets to whole pixels; a turned piece counts as changed at the slightest move. The `scenery`
// and `opaque` flags take no part in the comparison.
bool SdlRenderer::Command::operator==(const Command& o) const {
    return texture == o.texture && centre.x == o.centre.x && centre.y == o.centre.y &&
           source.x == o.source.x && source.y == o.source.y && source.w == o.source.w &&
           source.h == o.source.h && target.x == o.target.x && target.y == o.target.y &&
           target.w == o.target.w && target.h == o.target.h && angle == o.angle && flip == o.flip &&
           color.r == o.color.r && color.g == o.color.g && color.b == o.color.b && color.a == o.color.a &&
           clip.x == o.clip.x && clip.y == o.clip.y && clip.w == o.clip.w && clip.h == o.clip.h;
}

// The callback lets the text cache tell `scaled` about a texture it frees: a later texture may get
// the same address and must not be matched with copies of the old one.
SdlRenderer::SdlRenderer(SDL_Renderer* renderer, std::string fontPath, Redraw redraw)
    : renderer(renderer),
      texts(renderer, std::move(fontPath), [this](SDL_Texture* freed) { scaled.Forget(freed); }),
      scaled(renderer),
      redraw(redraw) {
    SDL_RendererInfo info{};
    // Found out once here; scaled copies, partial redraws and clearing by bands all depend on it.
    software = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // A single white pixel takes on the fill's colour through the texture's colour and alpha
    // modulation. It stands in for turned or mirrored fills, since SDL's plain rectangle fill has
    // no angle.
    white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, 1, 1);
    const Uint32 pixel = 0xFFFFFFFF;
    if (white) {
        SDL_UpdateTexture(white, nullptr, &pixel, 4);
        SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    }
}

// The SDL_Renderer is not destroyed here and must still exist, because its textures are given back
// now. Pictures that failed to decode are null entries and are passed over.
SdlRenderer::~SdlRenderer() {
    if (white)
        SDL_DestroyTexture(white);
    for (auto& [asset, texture] : textures)
        if (texture)
            SDL_DestroyTexture(texture);
}

// The smaller of the two ratios fits the whole canvas, and the rest is split evenly. For a canvas
// of 1080 x 1920, a window of 1000 x 960 gives scale 0.5, a picture 540 wide and offsetX (1000 -
// 540) / 2 = 230.
void SdlRenderer::Layout(int w, int h) {
    outputWidth = w, outputHeight = h;
    scale = std::min(static_cast<float>(w) / Canvas::ReferenceResolution.x,
                     static_cast<float>(h) / Canvas::ReferenceResolution.y);
    offsetX = (static_cast<float>(w) - Canvas::ReferenceResolution.x * scale) / 2;
    offsetY = (static_cast<float>(h) - Canvas::ReferenceResolution.y * scale) / 2;
    // The frame in whole pixels is the outermost clip, handed to Walk for each root; the offsets
    // keep their fractions for placing pieces.
    frame = {static_cast<int>(std::lround(offsetX)), static_cast<int>(std::lround(offsetY)),
             static_cast<int>(std::lround(Canvas::ReferenceResolution.x * scale)),
             static_cast<int>(std::lround(Canvas::ReferenceResolution.y * scale))};
}

// The canvas has its origin in the middle and y pointing up, and r.y is the bottom edge, so the
// screen's top edge comes from r.y + r.height. At scale 0.5 without offset, a 200 x 100 rect at
// (-100, 200) lands at x (-100 + 540) * 0.5 = 220 and y (960 - 200 - 100) * 0.5 = 330, sized 100 x
// 50.
SDL_FRect SdlRenderer::ToScreen(const Transform::Rect& r) const {
    const float halfW = Canvas::ReferenceResolution.x / 2, halfH = Canvas::ReferenceResolution.y / 2;
    return {offsetX + (r.x + halfW) * scale, offsetY + (halfH - r.y - r.height) * scale, r.width * scale,
            r.height * scale};
}

// The box is the unturned one around the centre; angle and mirroring are carried beside it and
// applied in AddPiece and by SDL.
SdlRenderer::Quad SdlRenderer::ToScreen(const Transform::Placement& p) const {
    const float w = p.size.x * scale, h = p.size.y * scale;
    const float cx = offsetX + (p.centre.x + Canvas::ReferenceResolution.x / 2) * scale;
    const float cy = offsetY + (Canvas::ReferenceResolution.y / 2 - p.centre.y) * scale;
    Quad q;
    q.box = {cx - w / 2, cy - h / 2, w, h};
    q.angle = -p.angle;  // the canvas turns counter-clockwise with y up, the screen clockwise with y down
    q.flip = (p.flipX ? SDL_FLIP_HORIZONTAL : 0) | (p.flipY ? SDL_FLIP_VERTICAL : 0);
    return q;
}

// A texture is decoded when its picture is first drawn. A failure stays in the map as null, so the
// error is logged once and the decoding is not tried again each frame.
SDL_Texture* SdlRenderer::TextureOf(const SpriteAsset& sprite) {
    auto asset = SpriteLibrary::TextureOf(sprite);
    if (!asset)
        return nullptr;
    auto [it, fresh] = textures.emplace(asset.get(), nullptr);
    if (fresh) {
        // The stream reads the asset's bytes in place, without a copy; they are needed just until
        // the load returns, and the 1 passed to the loader makes it close the stream.
        SDL_RWops* rw = SDL_RWFromConstMem(asset->Bytes.data(), static_cast<int>(asset->Bytes.size()));
        it->second = rw ? IMG_LoadTexture_RW(renderer, rw, 1) : nullptr;
        if (it->second) {
            SDL_SetTextureBlendMode(it->second, SDL_BLENDMODE_BLEND);
            ++stats.texturesLoaded;
        } else {
            Debug::LogError("Image '" + asset->Name() + "' cannot be decoded: " + IMG_GetError());
        }
    }
    return it->second;
}

// Makes one command out of a part of a box. `target` is where the part lies in the unmirrored,
// unturned box, and `quad` says how the whole box is turned and mirrored. Parts without any size
// are dropped, so callers may pass empty slices.
void SdlRenderer::AddPiece(SDL_Texture* texture, SDL_Rect source, SDL_FRect target, const Quad& quad,
                           SDL_Color color, const SDL_Rect& clip) {
    if (target.w <= 0 || target.h <= 0 || (texture && (source.w <= 0 || source.h <= 0)))
        return;
    const SDL_FRect& box = quad.box;
    // SDL mirrors the picture inside the piece, but the piece must also change sides in its box.
    // In a box from x 100 with width 90, a slice at 100 with width 20 moves to 100 + 90 - 0 - 20 =
    // 170.
    if (quad.flip & SDL_FLIP_HORIZONTAL)
        target.x = box.x + box.w - (target.x - box.x) - target.w;
    if (quad.flip & SDL_FLIP_VERTICAL)
        target.y = box.y + box.h - (target.y - box.y) - target.h;
    Command c;
    c.texture = texture;
    c.source = source;
    c.target = target;
    c.color = color;
    c.clip = clip;
    c.scenery = addingScenery;
    // A picture without transparent pixels still has to be blended once its colour is faded, hence
    // the check for full alpha.
    c.opaque = addingOpaque && color.a == 255;
    if (quad.angle == 0) {
        // Edges on whole pixels: a sprite drawn at its own size is a plain copy instead of a
        // scaled one, pieces of one box still meet, and motion under a pixel redraws nothing.
        const float x0 = std::round(c.target.x), y0 = std::round(c.target.y);
        // The far edge is rounded, not the width. Pieces from 10.4 to 20.6 and from 20.6 to 30.2
        // become 10 to 21 and 21 to 30, without a gap or an overlap.
        c.target = {x0, y0, std::round(c.target.x + c.target.w) - x0,
                    std::round(c.target.y + c.target.h) - y0};
        // Rounding can bring both edges to the same pixel: from 10.1 to 10.4 nothing is left to
        // draw.
        if (c.target.w <= 0 || c.target.h <= 0)
            return;
    }
    if (quad.angle != 0 || quad.flip != SDL_FLIP_NONE) {
        // Turned or mirrored fills are drawn as the white pixel stretched.
        if (!c.texture) {
            c.texture = white;
            c.source = {0, 0, 1, 1};
        }
        c.angle = quad.angle;
        c.flip = quad.flip;
        // SDL takes the turning point relative to the piece's own corner. The middle of the whole
        // box is used, so that the slices of one box turn together instead of each about itself.
        c.centre = {box.x + box.w / 2 - target.x, box.y + box.h / 2 - target.y};
    }
    Push(c);
}

void SdlRenderer::Push(const Command& c) {
    // Moved back to the last command of its texture when nothing drawn since covers the same
    // pixels: the picture is the same and the texture is not switched again.
    const SDL_FRect mine = Bounds(c.target, c.angle, c.clip);
    const std::size_t lookBack = std::min<std::size_t>(commands.size(), 32);
    // Searches backwards from the newest command. With A B in the list, another piece of A that
    // misses B is inserted as A A B; if it touches B, the search stops and the piece goes to the
    // end, since it must cover B. Pieces of one texture keep their own order, so these may overlap
    // each other. The limit of 32 bounds the work for each piece.
    for (std::size_t k = 0; k < lookBack; ++k) {
        const std::size_t j = commands.size() - 1 - k;
        if (commands[j].texture == c.texture) {
            // At k = 0 the last command already has this texture, and appending does the same as
            // inserting.
            if (k > 0) {
                commands.insert(commands.begin() + static_cast<std::ptrdiff_t>(j + 1), c);
                return;
            }
            break;
        }
        if (Overlap(mine, Bounds(commands[j].target, commands[j].angle, commands[j].clip)))
            break;
    }
    commands.push_back(c);
}

void SdlRenderer::AddFill(const Quad& quad, SDL_Color color, const SDL_Rect& clip) {
    if (color.a != 0)
        AddPiece(nullptr, {}, quad.box, quad, color, clip);
}

// Shows a magenta block in place of the picture. The counter goes up whenever the commands are
// collected, also in frames that Draw then finds unchanged and does not paint.
void SdlRenderer::AddMissing(const std::string& name, const Quad& quad, const SDL_Rect& clip) {
    ++stats.missingPictureDraws;
    stats.missingPictures.insert(name);
    AddFill(quad, {255, 0, 255, 255}, clip);
}

// Cuts the sprite into pieces of its box: nine for a bordered sprite, two for a horizontally
// scrolled one, otherwise one. A border takes precedence, so a bordered sprite does not scroll.
void SdlRenderer::AddSprite(const SpriteAsset& sprite, SDL_Texture* texture, const Image& image,
                            const Quad& quad, SDL_Color color, const SDL_Rect& clip) {
    const SpriteRect& r = sprite.Rect;
    const SDL_FRect& box = quad.box;
    auto add = [&](SDL_Rect source, SDL_FRect target) {
        AddPiece(texture, source, target, quad, color, clip);
    };
    if (sprite.Border.Any()) {
        // Nine slices: corners keep their size (shrunk together when the box is smaller).
        const SpriteBorder& b = sprite.Border;
        // With borders of 20 left and right and scale 0.5 the corners need 20 pixels; a box 10
        // wide gives fit 0.5 and k 0.25, so each corner is 5 wide and the middle column is empty.
        // The smaller fit of both directions is used for all borders, which keeps the corners'
        // proportions. The lower bound of 1 avoids dividing by zero when one direction has no
        // border.
        const float fit =
            std::min({1.0f, box.w / std::max(1.0f, static_cast<float>(b.Left + b.Right) * scale),
                      box.h / std::max(1.0f, static_cast<float>(b.Top + b.Bottom) * scale)});
        const float k = scale * fit;
        // Four cut lines each way, in texture pixels with y pointing down; neighbouring entries
        // enclose one column or row. The dx and dy lines below match them on the screen, so the
        // loop can pair them by index.
        const int sx[4] = {r.X, r.X + b.Left, r.X + r.Width - b.Right, r.X + r.Width};
        const int sy[4] = {r.Y, r.Y + b.Top, r.Y + r.Height - b.Bottom, r.Y + r.Height};
        const float dx[4] = {box.x, box.x + static_cast<float>(b.Left) * k,
                             box.x + box.w - static_cast<float>(b.Right) * k, box.x + box.w};
        const float dy[4] = {box.y, box.y + static_cast<float>(b.Top) * k,
                             box.y + box.h - static_cast<float>(b.Bottom) * k, box.y + box.h};
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col)
                add({sx[col], sy[row], sx[col + 1] - sx[col], sy[row + 1] - sy[row]},
                    {dx[col], dy[row], dx[col + 1] - dx[col], dy[row + 1] - dy[row]});
        return;
    }
    // Keeps the fraction of the offset, also for negative ones: -0.25 gives 0.75, the same picture
    // position one turn later.
    const float shift = image.TextureOffset().x - std::floor(image.TextureOffset().x);
    const int cut = static_cast<int>(std::lround(shift * static_cast<float>(r.Width)));
    // Rounding can give a cut of 0 or of the full width. Both mean the unshifted picture, which
    // needs no second piece.
    if (cut <= 0 || cut >= r.Width) {
        add({r.X, r.Y, r.Width, r.Height}, box);
        return;
    }
    // A scrolled layer: the picture from the offset to its right edge, then its start again.
    const float split = box.w * (1 - static_cast<float>(cut) / static_cast<float>(r.Width));
    // For a shift of 0.75 on a picture 400 wide, cut is 300. In a box 200 wide the split is at 50:
    // the last 100 columns fill the left 50 pixels and the first 300 fill the other 150, so both
    // parts have the same stretch.
    add({r.X + cut, r.Y, r.Width - cut, r.Height}, {box.x, box.y, split, box.h});
    add({r.X, r.Y, cut, r.Height}, {box.x + split, box.y, box.w - split, box.h});
}

// Settles picture and colour first, a button's look overriding both, and then adds one of three
// things: a plain fill when there is neither picture nor name, the missing-picture block when a
// name or texture fails, or the sprite.
void SdlRenderer::AddImage(const SceneObject& object, const Image& image, const Transform::Placement& place,
                           const SDL_Rect& clip) {
    Color c = image.GetColor();
    std::string name = image.SpriteName();
    std::shared_ptr<const SpriteAsset> sprite = std::dynamic_pointer_cast<const SpriteAsset>(image.Sprite());
    if (const Button* button = object.GetComponent<Button>()) {
        Button::Look look = button->LookOf(name, c);
        if (!look.sprite.empty()) {
            name = look.sprite;
            // The image's own sprite must go, or the lookup by the button's new name further down
            // would be skipped.
            sprite.reset();
        }
        c = look.tint;
    }
    if (c.a <= 0)
        return;  // an invisible image (a raycast area) draws nothing, with or without a picture
    if (!sprite && !name.empty()) {
        if (!SpriteLibrary::Ready())
            return;  // pictures cannot be looked up before the package is there
        sprite = SpriteLibrary::Find(name);
    }
    if (!sprite && name.empty()) {
        AddFill(ToScreen(place), ToSdl(c), clip);
        return;
    }
    // A null sprite here means that a name was given and not found; it ends in the same block as a
    // picture that cannot be decoded.
    SDL_Texture* texture = sprite ? TextureOf(*sprite) : nullptr;
    if (!texture) {
        AddMissing(name, ToScreen(place), clip);
        return;
    }
    Transform::Placement at = place;
    // The centre is moved so that the pivot stays in place: a 100 x 60 sprite at scale 1 with its
    // pivot at (0.5, 0) gets its centre moved up by 0.5 * 60 = 30.
    if (at.size.x <= 0 && at.size.y <= 0) {
        // Outside any rect (world space) a sprite keeps its own size around its pivot.
        at.size = {static_cast<float>(sprite->Rect.Width) * at.scale.x,
                   static_cast<float>(sprite->Rect.Height) * at.scale.y};
        at.centre =
            at.centre + Vector2{(0.5f - sprite->Pivot.x) * at.size.x, (0.5f - sprite->Pivot.y) * at.size.y};
    }
    // AddPiece copies these two flags into each command. They are cleared again after the sprite,
    // because fills and texts go through AddPiece too and must not inherit them.
    addingScenery = image.TextureOffset().x != 0 || image.TextureOffset().y != 0;
    addingOpaque = sprite->Opaque;
    AddSprite(*sprite, texture, image, ToScreen(at), ToSdl(c), clip);
    addingScenery = addingOpaque = false;
}

// Draws the filled part in a brighter, fully opaque shade of the object's image colour, or of a
// default colour without an Image. At value 0 the part has no width and AddPiece drops it.
void SdlRenderer::AddSliderFill(const Slider& slider, const SceneObject& object,
                                const Transform::Placement& place, const SDL_Rect& clip) {
    Color base{0.55f, 0.45f, 0.25f, 1};
    if (auto* image = object.GetComponent<Image>())
        base = image->GetColor();
    Color fill{std::min(1.0f, base.r * 1.8f + 0.15f), std::min(1.0f, base.g * 1.8f + 0.1f),
               std::min(1.0f, base.b * 1.8f + 0.1f), 1};
    Quad quad = ToScreen(place);
    SDL_FRect part = quad.box;
    // Just the part is narrowed: 0.25 of a box 200 wide gives 50. The full quad is still passed
    // along, so a mirrored slider fills from its other side and a turned one turns about its own
    // middle.
    part.w *= std::clamp(slider.NormalizedValue(), 0.0f, 1.0f);
    AddPiece(nullptr, {}, part, quad, ToSdl(fill), clip);
}

// Gets the text as a ready texture from the cache and places it in its rect. The key holds what
// the texture is made from; alpha, turn and the object's own scale are left to the drawing, so
// animating them needs no new texture.
void SdlRenderer::AddText(const Text& text, const Transform& transform, const SDL_Rect& clip) {
    const Transform::Rect rect = transform.CanvasRect();
    if (text.GetText().empty() || text.GetColor().a <= 0)
        return;
    SdlTextCache::Key key;
    key.text = text.GetText();
    // Font size in window pixels, cut to a whole number: 36 at scale 0.5 gives 18. It does not go
    // below 6.
    key.pixels = std::max(6, static_cast<int>(static_cast<float>(text.FontSize()) * scale));
    key.color = Rgb(text.GetColor());
    // A text at a point (a floating number) is one line; a text in a rect wraps to its width.
    key.wrap = rect.width > 0 ? std::max(1, static_cast<int>(rect.width * scale)) : 0;
    key.alignment = static_cast<int>(text.Alignment());
    if (text.OutlineWidth() > 0) {
        // A thin outline stays at least one pixel wide in a small window, where rounding would
        // otherwise remove it.
        key.outline = std::max(1, static_cast<int>(std::lround(text.OutlineWidth() * scale)));
        key.outlineColor = Rgb(text.OutlineColor());
    }
    const SdlTextCache::Entry* entry = texts.Get(key, frameNumber);
    if (!entry)
        return;
    SDL_FRect box = ToScreen(rect);
    const float w = static_cast<float>(entry->width), h = static_cast<float>(entry->height);
    const float o = static_cast<float>(key.outline);
    float x = box.x - o;  // a wrapped block is as wide as its rect, its lines aligned within
    if (key.wrap == 0)
        x = text.Alignment() == TextAlignment::Center  ? box.x + (box.w - w) / 2
            : text.Alignment() == TextAlignment::Right ? box.x + box.w - w
                                                       : box.x;
    // Laid out in the rect as if unturned, then scaled and turned with the object.
    const Transform::Placement place = transform.CanvasPlacement();
    const Quad layout = ToScreen(place);
    const float rectCx = box.x + box.w / 2, rectCy = box.y + box.h / 2;
    // Distance of the text's middle from the rect's middle, scaled with the object. In a mirrored
    // object the text moves to the other side while its letters stay readable. The block is
    // centred in height, so ty comes out as 0 and tx alone moves it.
    const float tx = (x + w / 2 - rectCx) * place.scale.x * (place.flipX ? -1.0f : 1.0f);
    const float ty = (box.y + box.h / 2 - rectCy) * place.scale.y;
    const float turn = layout.angle * 3.14159265f / 180.0f;
    // Turns that distance about the object's centre. With y pointing down a positive angle goes
    // clockwise, as SDL's does: at 90 degrees a tx of 40 leaves cx as it was and adds 40 to cy.
    const float cx = layout.box.x + layout.box.w / 2 + tx * std::cos(turn) - ty * std::sin(turn);
    const float cy = layout.box.y + layout.box.h / 2 + tx * std::sin(turn) + ty * std::cos(turn);
    const float sw = w * place.scale.x, sh = h * place.scale.y;
    Quad quad{{cx - sw / 2, cy - sh / 2, sw, sh}, layout.angle, SDL_FLIP_NONE};  // text is never mirrored
    // The texture already holds the text's colour, so it is drawn with white, which changes
    // nothing, and with the text's alpha.
    AddPiece(entry->texture, {0, 0, entry->width, entry->height}, quad.box, quad,
             {255, 255, 255, Channel(text.GetColor().a)}, clip);
}

// Adds the object's own components first and its children after them, so children lie on top. An
// inactive or marked object hides its whole subtree, and so does an empty clip, for example a
// nested scroll area entirely outside its parent's view.
void SdlRenderer::Walk(SceneObject& object, const SDL_Rect& clip) {
    if (!object.ActiveSelf() || object.IsDestroyMarked() || Empty(clip))
        return;
    const Transform::Placement place = object.GetTransform().CanvasPlacement();
    for (auto& component : object.Components()) {
        if (component->IsDestroyed())
            continue;
        if (auto* image = dynamic_cast<const Image*>(component.get()); image && image->Enabled())
            AddImage(object, *image, place, clip);
        if (auto* slider = dynamic_cast<const Slider*>(component.get()); slider && slider->Enabled())
            AddSliderFill(*slider, object, place, clip);
        if (auto* text = dynamic_cast<const Text*>(component.get()); text && text->Enabled())
            AddText(*text, object.GetTransform(), clip);
    }
    SDL_Rect inner = clip;
    if (auto* scroll = object.GetComponent<ScrollRect>(); scroll && scroll->Enabled()) {
        SDL_FRect view = ToScreen(scroll->Viewport()->GetTransform().CanvasRect());
        SDL_Rect viewport{static_cast<int>(std::floor(view.x)), static_cast<int>(std::floor(view.y)),
                          static_cast<int>(std::ceil(view.w)), static_cast<int>(std::ceil(view.h))};
        // Only the children are cut to the viewport; the object's own image was added with the
        // outer clip. Nested areas can narrow the clip but not widen it.
        inner = Intersect(clip, viewport);
    }
    for (auto& child : object.Children())
        if (DrawOrder::InParentTree(*child))
            Walk(*child, inner);
}

// Fills `copies` with one entry for each command, null meaning that the piece is drawn straight
// from its texture. With the software renderer, stretched pictures get a copy already at their
// target size, so painting them is a plain copy. Pieces at their own size need none, and turned or
// mirrored ones go without.
void SdlRenderer::FindCopies() {
    copies.assign(commands.size(), nullptr);
    if (!software)
        return;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Command& c = commands[i];
        // The casts lose nothing where the values matter: AddPiece has put unturned targets on
        // whole pixels.
        const int w = static_cast<int>(c.target.w), h = static_cast<int>(c.target.h);
        if (c.texture && c.texture != white && c.angle == 0 && c.flip == SDL_FLIP_NONE &&
            (c.source.w != w || c.source.h != h))
            copies[i] = scaled.Get(c.texture, c.source, w, h, frameNumber);
    }
}

// Tells whether a piece can be cut to any rectangle and still give the same pixels as when drawn
// whole. That holds for unturned fills and one-to-one copies. A stretched piece for which no copy
// was obtained is not exact, and FindChanges must take it whole.
bool SdlRenderer::Exact(std::size_t i) const {
    const Command& c = commands[i];
    if (c.angle != 0 || c.flip != SDL_FLIP_NONE)
        return false;
    return !c.texture || copies[i] ||
           (c.source.w == static_cast<int>(c.target.w) && c.source.h == static_cast<int>(c.target.h));
}

// Works out which rectangles of the window differ from the last drawn frame. False means that the
// whole frame must be painted; true leaves the rectangles in `changed`, which may be empty.
bool SdlRenderer::FindChanges(int w, int h) {
    changed.clear();
    // A partial redraw builds on the picture already there, so it needs an output of unchanged
    // size.
    if (!software || redraw == Redraw::Whole || w != shownWidth || h != shownHeight)
        return false;
    // Commands matched in order, each looking a few places ahead for the other's next one: any
    // order-keeping match is sound, a closer one only marks less.
    constexpr std::size_t LookAhead = 16;
    // The copies are compared as well: the same command drawn once from a copy and once by
    // stretching may give different pixels.
    auto same = [this](std::size_t old, std::size_t now) {
        return shown[old] == commands[now] && shownCopies[old] == copies[now];
    };
    auto mark = [this](const Command& c) {
        if (SDL_Rect r = Pixels(Bounds(c.target, c.angle, c.clip)); !Empty(r))
            changed.push_back(r);
    };
    std::size_t i = 0, j = 0;
    while (i < shown.size() && j < commands.size()) {
        if (same(i, j)) {
            ++i, ++j;
            continue;
        }
        // Looks for the nearest place where the lists meet again. With A B C shown and A X B C
        // now, B meets X; one step ahead in the new list B is found, so only X is marked and the
        // match goes on with B and C.
        std::size_t ahead = 1;
        while (ahead <= LookAhead && !(j + ahead < commands.size() && same(i, j + ahead)) &&
               !(i + ahead < shown.size() && same(i + ahead, j)))
            ++ahead;
        // No match within reach: one piece of each list is marked, the old one for the pixels it
        // leaves and the new one for those it takes.
        if (ahead > LookAhead) {
            mark(shown[i++]);
            mark(commands[j++]);
        } else if (j + ahead < commands.size() && same(i, j + ahead)) {
            while (ahead--) mark(commands[j++]);
        } else {
            while (ahead--) mark(shown[i++]);
        }
    }
    while (i < shown.size()) mark(shown[i++]);
    while (j < commands.size()) mark(commands[j++]);
    if (changed.size() > 4 * MaxChangedRects)
        Collapse(changed);  // too many to merge one by one: the frame changed nearly everywhere

    // A stretched or turned command is drawn whole into any rectangle that touches it.
    std::vector<SDL_Rect> inexact;
    for (std::size_t k = 0; k < commands.size(); ++k)
        if (!Exact(k))
            if (SDL_Rect r = Pixels(Bounds(commands[k].target, commands[k].angle, commands[k].clip)); !Empty(r))
                inexact.push_back(r);
    // Repeated because a rectangle grown around one piece can reach a further piece or another
    // rectangle. Each round merges first, so after the last one, in which nothing grew, the
    // rectangles are apart and the area below counts no pixel twice.
    for (bool grown = true; grown;) {
        MergeOverlapping(changed);
        if (changed.size() > MaxChangedRects)
            Collapse(changed);
        grown = false;
        for (SDL_Rect& r : changed)
            for (const SDL_Rect& piece : inexact)
                if (Overlap(r, piece) && !Contains(r, piece)) {
                    r = Union(r, piece);
                    grown = true;
                }
    }
    std::uint64_t area = 0;
    for (const SDL_Rect& r : changed) area += static_cast<std::uint64_t>(r.w) * static_cast<std::uint64_t>(r.h);
    stats.areaDrawn = area;
    // Beyond this share of the frame, going through the list once for each rectangle is given up
    // for a single whole pass.
    if (static_cast<float>(area) > WholeRedrawShare * static_cast<float>(frame.w) * static_cast<float>(frame.h)) {
        changed.clear();
        return false;
    }
    return true;
}

// Paints the commands in list order, within `area` or, when it is null, over the whole window. The
// area is cleared first, so pieces below a changed one are painted again too.
void SdlRenderer::Execute(const SDL_Rect* area) {
    Clear(area);
    // Start values that match no command, so the first piece sets the clip and the first fill its
    // blend mode; after that they are set only when they change.
    SDL_Rect clip{-1, -1, -1, -1};
    SDL_Texture* last = nullptr;
    int blend = -1;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        const Command& c = commands[i];
        SDL_Rect wanted = c.clip;
        if (area) {
            if (!Overlap(Pixels(Bounds(c.target, c.angle, c.clip)), *area))
                continue;
            wanted = Intersect(c.clip, *area);
        }
        if (wanted.x != clip.x || wanted.y != clip.y || wanted.w != clip.w || wanted.h != clip.h) {
            clip = wanted;
            SDL_RenderSetClipRect(renderer, &clip);
        }
        if (!c.texture) {
            // An opaque fill is copied, not blended.
            int mode = c.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
            if (mode != blend) {
                SDL_SetRenderDrawBlendMode(renderer, static_cast<SDL_BlendMode>(mode));
                blend = mode;
            }
            SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
            SDL_RenderFillRectF(renderer, &c.target);
            continue;
        }
        // `last` serves the counter; the switching itself is left to SDL.
        if (c.texture != last) {
            ++stats.textureSwitches;
            last = c.texture;
        }
        const SDL_BlendMode blending = c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
        // The copy holds just the source part at the target's size, hence no source rectangle in
        // the call.
        if (SDL_Texture* copy = copies[i]) {
            ++stats.scaledCopies;
            SDL_SetTextureBlendMode(copy, blending);
            SDL_SetTextureColorMod(copy, c.color.r, c.color.g, c.color.b);
            SDL_SetTextureAlphaMod(copy, c.color.a);
            SDL_RenderCopyF(renderer, copy, nullptr, &c.target);
            continue;
        }
        // SDL keeps these settings on the texture, and pieces of one texture can differ in tint
        // and fading, so they are set for each piece.
        SDL_SetTextureBlendMode(c.texture, blending);
        SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
        SDL_SetTextureAlphaMod(c.texture, c.color.a);
        if (c.angle != 0 || c.flip != SDL_FLIP_NONE)
            SDL_RenderCopyExF(renderer, c.texture, &c.source, &c.target, c.angle, &c.centre,
                              static_cast<SDL_RendererFlip>(c.flip));
        else
            SDL_RenderCopyF(renderer, c.texture, &c.source, &c.target);
    }
    SDL_RenderSetClipRect(renderer, nullptr);
}

// Finds the rows of the frame that still need clearing, as pairs of first row and the row after
// the last. Rows hidden fully by one opaque piece are painted over anyway.
std::vector<std::pair<int, int>> SdlRenderer::UncoveredRows() const {
    // Rows of the frame that an opaque, unturned piece covers from edge to edge, on whole pixels.
    std::vector<std::pair<int, int>> covered;
    for (const Command& c : commands) {
        const bool opaque = c.texture ? c.opaque && c.texture != white : c.color.a == 255;
        // The piece and its clip must both span the frame's width, and the clip its height as
        // well; a narrower piece would leave background showing beside it.
        if (!opaque || c.angle != 0 || c.clip.x > frame.x || c.clip.y > frame.y ||
            c.clip.x + c.clip.w < frame.x + frame.w || c.clip.y + c.clip.h < frame.y + frame.h ||
            c.target.x > static_cast<float>(frame.x) ||
            c.target.x + c.target.w < static_cast<float>(frame.x + frame.w))
            continue;
        // Rounded inwards, so that a row covered in part still gets cleared.
        const int top = std::max(frame.y, static_cast<int>(std::ceil(c.target.y)));
        const int bottom = std::min(frame.y + frame.h, static_cast<int>(std::floor(c.target.y + c.target.h)));
        if (top < bottom)
            covered.emplace_back(top, bottom);
    }
    std::sort(covered.begin(), covered.end());
    std::vector<std::pair<int, int>> open;
    // Sweeps down the sorted rows. In a frame of rows 0 to 960, pieces at 100 to 400 and 300 to
    // 700 leave 0 to 100 and 700 to 960 open. The maximum below keeps a short piece inside a
    // taller one from moving `from` back.
    int from = frame.y;
    for (auto [top, bottom] : covered) {
        if (top > from)
            open.emplace_back(from, top);
        from = std::max(from, bottom);
    }
    if (from < frame.y + frame.h)
        open.emplace_back(from, frame.y + frame.h);
    return open;
}

void SdlRenderer::Clear(const SDL_Rect* area) {
    // The background must replace the old pixels, and a clip left set would cut the fills short.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 12, 14, 20, 255);
    SDL_RenderSetClipRect(renderer, nullptr);
    if (area) {
        // Changed rectangles lie inside the frame: only its uncovered bands are cleared.
        for (auto [top, end] : uncovered) {
            const SDL_Rect band = Intersect({frame.x, top, frame.w, end - top}, *area);
            if (!Empty(band))
                SDL_RenderFillRect(renderer, &band);
        }
        return;
    }
    // A graphics card (or OpenGL's own rasteriser) clears a whole target faster than it fills bands.
    if (!software ||
        (uncovered.size() == 1 && uncovered[0].first == frame.y && uncovered[0].second == frame.y + frame.h)) {
        SDL_RenderClear(renderer);
        return;
    }
    // The letterbox, and the bands of the frame no opaque picture covers.
    ++stats.partialClears;
    const int right = frame.x + frame.w, bottom = frame.y + frame.h;
    // Above, below, left and right of the frame. A window of 1000 x 960 has its frame from 230 to
    // 770: the side bands are 230 wide each, and the other two have no height and are skipped
    // below.
    std::vector<SDL_Rect> bands{{0, 0, outputWidth, frame.y},
                                {0, bottom, outputWidth, outputHeight - bottom},
                                {0, frame.y, frame.x, frame.h},
                                {right, frame.y, outputWidth - right, frame.h}};
    for (auto [top, end] : uncovered) bands.push_back({frame.x, top, frame.w, end - top});
    for (const SDL_Rect& r : bands)
        if (r.w > 0 && r.h > 0)
            SDL_RenderFillRect(renderer, &r);
}

// Compares by position, so the counts must agree. Two scenery pieces at one index pass whatever
// their difference; any other pair must be equal. A layer whose scroll passes from two pieces to
// one changes the count and is therefore not held back.
bool SdlRenderer::OnlySceneryMoved() const {
    if (commands.size() != shown.size())
        return false;
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (!(commands[i].scenery && shown[i].scenery) && !(commands[i] == shown[i]))
            return false;
    return true;
}

// Returns true when the frame was painted and false when the window can stay as it is. `force`
// skips every comparison and paints the whole frame.
bool SdlRenderer::Draw(World& world, int w, int h, bool force) {
    ++frameNumber;
    Layout(w, h);
    commands.clear();
    for (SceneObject* root : DrawOrder::Roots(world)) Walk(*root, frame);
    texts.Trim(frameNumber);
    if (!force && commands == shown) {
        ++stats.framesUnchanged;
        return false;
    }
    const std::uint64_t now = SDL_GetTicks64();
    // Scrolling alone is painted at a lower rate. `shown` is left untouched, so the movement adds
    // up and appears once the interval is over, or earlier with any other change.
    if (!force && now - shownAtTicks < 1000 / SceneryFramesPerSecond && OnlySceneryMoved()) {
        ++stats.framesDeferred;
        return false;
    }
    shownAtTicks = now;
    FindCopies();
    const bool partial = !force && FindChanges(w, h);
    // After the comparison: the shown frame's copies are not freed before it is matched.
    scaled.Trim(frameNumber);
    // Clear reads these bands with the software renderer only, which is also the only one that
    // gets partial redraws.
    if (software)
        uncovered = UncoveredRows();
    if (partial && changed.empty()) {
        // What differs touches no pixel (it lies outside its clip): the window shows it already.
        ++stats.framesUnchanged;
        // The new list still becomes the shown one, or the same invisible difference would be
        // found again in the next frame.
        std::swap(copies, shownCopies);
        std::swap(commands, shown);
        return false;
    }
    stats.textureSwitches = stats.scaledCopies = 0;
    if (partial) {
        for (const SDL_Rect& r : changed) Execute(&r);
        ++stats.framesPartial;
    } else {
        // A forced frame does not run FindChanges, so rectangles of an earlier frame may still be
        // here.
        changed.clear();
        Execute(nullptr);
        stats.areaDrawn = static_cast<std::uint64_t>(w) * static_cast<std::uint64_t>(h);
    }
    ++stats.framesDrawn;
    stats.commands = commands.size();
    shownWidth = w, shownHeight = h;
    // Swapping keeps the memory of both lists for reuse; the old contents left in `commands` and
    // `copies` are replaced by the next Draw before they are read.
    std::swap(copies, shownCopies);
    std::swap(commands, shown);
    return true;
}

}  // namespace Engine
