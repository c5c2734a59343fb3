#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/SoundAsset.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/sdl/FontLocator.h"
#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

// Plays clips on SDL_mixer channels; clips are decoded once and kept.
class MixerDevice : public AudioDevice {
  public:
    ~MixerDevice() override {
        Mix_HaltChannel(-1);
        for (auto& [clip, chunk] : chunks) Mix_FreeChunk(chunk);
    }
    int Play(const SoundAsset& clip, float level, bool loop) override {
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk)
            return -1;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel >= 0)
            Mix_Volume(channel, static_cast<int>(level * MIX_MAX_VOLUME));
        return channel;
    }
    void SetLevel(int channel, float level) override {
        Mix_Volume(channel, static_cast<int>(level * MIX_MAX_VOLUME));
    }
    void Stop(int channel) override { Mix_HaltChannel(channel); }

  private:
    Mix_Chunk* ChunkOf(const SoundAsset& clip) {
        if (auto it = chunks.find(&clip); it != chunks.end())
            return it->second;
        SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes.data(), static_cast<int>(clip.Bytes.size()));
        Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!chunk)
            Debug::LogWarning("Sound '" + clip.Name() + "' cannot be decoded: " + Mix_GetError());
        chunks[&clip] = chunk;
        return chunk;
    }
    std::unordered_map<const SoundAsset*, Mix_Chunk*> chunks;
};

struct TextKey {
    std::string text;
    int size;
    Uint32 color;
    int wrap;
    bool operator==(const TextKey&) const = default;
};
struct TextKeyHash {
    std::size_t operator()(const TextKey& k) const {
        return std::hash<std::string>()(k.text) ^ (static_cast<std::size_t>(k.size) << 1) ^
               (static_cast<std::size_t>(k.color) << 7) ^ (static_cast<std::size_t>(k.wrap) << 3);
    }
};
struct CachedText {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
    std::uint64_t lastUsed = 0;
};

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::string fontPath;
    std::unordered_map<int, TTF_Font*> fonts;  // by pixel size
    std::unordered_map<TextKey, CachedText, TextKeyHash> texts;
    std::unique_ptr<MixerDevice> audio;
    std::uint64_t frame = 0;
    float scale = 1, offsetX = 0, offsetY = 0;
    bool pointerDown = false;
    std::vector<std::pair<float, float>> releases;  // canvas coordinates

    ~Impl() {
        if (audio) {
            AudioDevice::SetCurrent(nullptr);
            audio.reset();
            Mix_CloseAudio();
        }
        for (auto& [key, cached] : texts) SDL_DestroyTexture(cached.texture);
        for (auto& [size, font] : fonts) TTF_CloseFont(font);
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
    }

    TTF_Font* Font(int pixels) {
        if (auto it = fonts.find(pixels); it != fonts.end())
            return it->second;
        TTF_Font* font = TTF_OpenFont(fontPath.c_str(), pixels);
        fonts[pixels] = font;
        return font;
    }

    void Layout(int w, int h) {
        scale = std::min(w / 1080.0f, h / 1920.0f);
        offsetX = (w - 1080 * scale) / 2;
        offsetY = (h - 1920 * scale) / 2;
    }
    // Canvas space (origin at the centre, y up) to window pixels.
    SDL_FRect ToScreen(const Transform::Rect& r) const {
        return {offsetX + (r.x + 540) * scale, offsetY + (960 - r.y - r.height) * scale, r.width * scale,
                r.height * scale};
    }

    // How an animated model's state shows until its pictures are drawn.
    enum class Mood { Normal, Hurt, Dead };

    void DrawImage(const Image& image, const Transform::Rect& rect, Mood mood) {
        Color c = image.GetColor();
        // A sprite whose picture is not drawn yet shows as its tint; a plain white one (a
        // landscape layer) is left out rather than covering the screen.
        if (!image.SpriteName().empty() && c.r >= 1 && c.g >= 1 && c.b >= 1)
            return;
        if (mood == Mood::Hurt)
            c = {std::min(1.0f, c.r * 0.5f + 0.5f), c.g * 0.5f, c.b * 0.5f, c.a};
        if (mood == Mood::Dead)
            c.a *= 0.35f;
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a));
        SDL_FRect box = ToScreen(rect);
        SDL_RenderFillRectF(renderer, &box);
    }

    // A slider shows its value as a brighter bar over its own background.
    void DrawSliderFill(const Slider& slider, const SceneObject& object, const Transform::Rect& rect) {
        Color base{0.55f, 0.45f, 0.25f, 1};
        if (auto* image = object.GetComponent<Image>())
            base = image->GetColor();
        Color fill{std::min(1.0f, base.r * 1.8f + 0.15f), std::min(1.0f, base.g * 1.8f + 0.1f),
                   std::min(1.0f, base.b * 1.8f + 0.1f), 1};
        Transform::Rect part = rect;
        part.width = rect.width * std::clamp(slider.NormalizedValue(), 0.0f, 1.0f);
        SDL_SetRenderDrawColor(renderer, Channel(fill.r), Channel(fill.g), Channel(fill.b), Channel(fill.a));
        SDL_FRect box = ToScreen(part);
        SDL_RenderFillRectF(renderer, &box);
    }

    void DrawText(const Text& text, const Transform::Rect& rect) {
        std::string plain = Text::StripTags(text.GetText());
        if (plain.empty())
            return;
        int pixels = std::max(6, static_cast<int>(text.FontSize() * scale));
        TTF_Font* font = Font(pixels);
        if (!font)
            return;
        Color c = text.GetColor();
        SDL_Color color{Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)};
        // A text at a point (a floating number) is one line; a text in a rect wraps to its width.
        int wrap = rect.width > 0 ? std::max(1, static_cast<int>(rect.width * scale)) : 0;
        TextKey key{plain, pixels,
                    static_cast<Uint32>(color.r) << 24 | color.g << 16 | color.b << 8 | color.a, wrap};
        CachedText& cached = texts[key];
        if (!cached.texture) {
            SDL_Surface* surface = wrap > 0 ? TTF_RenderUTF8_Blended_Wrapped(font, plain.c_str(), color,
                                                                             static_cast<Uint32>(wrap))
                                            : TTF_RenderUTF8_Blended(font, plain.c_str(), color);
            if (!surface)
                return;
            cached.texture = SDL_CreateTextureFromSurface(renderer, surface);
            cached.width = surface->w;
            cached.height = surface->h;
            SDL_FreeSurface(surface);
        }
        cached.lastUsed = frame;
        SDL_FRect box = ToScreen(rect);
        float x = box.x;
        if (text.Alignment() == TextAlignment::Center)
            x = box.x + (box.w - cached.width) / 2;
        if (text.Alignment() == TextAlignment::Right)
            x = box.x + box.w - cached.width;
        SDL_FRect dest{x, box.y + (box.h - cached.height) / 2, static_cast<float>(cached.width),
                       static_cast<float>(cached.height)};
        SDL_RenderCopyF(renderer, cached.texture, nullptr, &dest);
    }

    void DrawTree(SceneObject& object, Mood mood = Mood::Normal) {
        if (!object.ActiveSelf() || object.IsDestroyMarked())
            return;
        const Transform::Rect rect = object.GetTransform().CanvasRect();
        if (auto* animator = object.GetComponent<Animator>()) {
            const std::string& state = animator->CurrentStateName();
            mood = state == "4_Death" ? Mood::Dead : state == "3_Debuff_Stun" ? Mood::Hurt : Mood::Normal;
        }
        for (auto& c : object.Components()) {
            if (c->IsDestroyed())
                continue;
            if (auto* image = dynamic_cast<const Image*>(c.get()))
                DrawImage(*image, rect, mood);
            if (auto* slider = dynamic_cast<const Slider*>(c.get()))
                DrawSliderFill(*slider, object, rect);
            if (auto* text = dynamic_cast<const Text*>(c.get()))
                DrawText(*text, rect);
        }
        // A scroll view shows its content only inside its viewport.
        SDL_Rect previous{};
        bool clipped = false;
        auto* scroll = object.GetComponent<ScrollRect>();
        if (scroll) {
            SDL_FRect view = ToScreen(scroll->Viewport()->GetTransform().CanvasRect());
            clipped = SDL_RenderIsClipEnabled(renderer);
            SDL_RenderGetClipRect(renderer, &previous);
            SDL_Rect clip{static_cast<int>(view.x), static_cast<int>(view.y), static_cast<int>(view.w),
                          static_cast<int>(view.h)};
            SDL_RenderSetClipRect(renderer, &clip);
        }
        for (auto& child : object.Children())
            if (!child->GetComponent<Canvas>())
                DrawTree(*child, mood);  // a nested canvas draws in its own turn
        if (scroll)
            SDL_RenderSetClipRect(renderer, clipped ? &previous : nullptr);
    }

    // The top-most scroll view under a canvas point, for wheel and drag.
    // The last drawn (top-most) T whose rect holds a canvas point.
    template <class T, class RectOf>
    static T* TopmostAt(World& world, float x, float y, RectOf rectOf) {
        T* hit = nullptr;
        for (T* candidate : world.FindObjectsOfType<T>()) {
            if (!candidate->Enabled())
                continue;
            auto r = rectOf(*candidate);
            if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height)
                hit = candidate;
        }
        return hit;
    }
    // The scroll view under a point, for wheel and drag.
    static ScrollRect* ScrollAt(World& world, float x, float y) {
        return TopmostAt<ScrollRect>(world, x, y,
                                     [](ScrollRect& s) { return s.Viewport()->GetTransform().CanvasRect(); });
    }
    // A slider under the pointer follows it while the button is held.
    static Slider* SliderAt(World& world, float x, float y) {
        return TopmostAt<Slider>(world, x, y, [](Slider& s) { return s.GetTransform().CanvasRect(); });
    }
    static void SlideTo(Slider& slider, float x) {
        auto r = slider.GetTransform().CanvasRect();
        if (r.width <= 0)
            return;
        float t = std::clamp((x - r.x) / r.width, 0.0f, 1.0f);
        slider.SetValue(slider.MinValue() + t * (slider.MaxValue() - slider.MinValue()));
    }
    Ref<Slider> heldSlider;
    float pointerX = 0, pointerY = 0;
    bool dragging = false;
    float dragMoved = 0;

    // Texts not drawn for a while are freed, so a changing counter does not pile up textures.
    void TrimTextCache() {
        if (texts.size() < 512)
            return;
        std::erase_if(texts, [this](auto& entry) {
            if (frame - entry.second.lastUsed < 120)
                return false;
            SDL_DestroyTexture(entry.second.texture);
            return true;
        });
    }
};

SdlBackend::SdlBackend(Options opts) : impl(std::make_unique<Impl>()), options(std::move(opts)) {}
SdlBackend::~SdlBackend() = default;

bool SdlBackend::Open(std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("The window cannot be opened: ") + SDL_GetError();
        return false;
    }
    if (TTF_Init() != 0) {
        error = std::string("The font library cannot start: ") + TTF_GetError();
        return false;
    }
    impl->fontPath = options.fontPath.empty() ? FontLocator::FindCjkFont() : options.fontPath;
    if (impl->fontPath.empty() || !std::filesystem::exists(impl->fontPath)) {
        error =
            "No font with Chinese characters was found. Install one (sudo apt-get install "
            "fonts-wqy-microhei) "
            "or name one with WAYFARER_FONT=/path/to/font.ttc";
        return false;
    }
    impl->window = SDL_CreateWindow("远行者", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, SDL_WINDOW_RESIZABLE);
    if (!impl->window) {
        error = std::string("The window cannot be created: ") + SDL_GetError();
        return false;
    }
    Uint32 flags =
        options.software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC;
    impl->renderer = SDL_CreateRenderer(impl->window, -1, flags);
    if (!impl->renderer)
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    if (!impl->renderer) {
        error = std::string("No renderer is available: ") + SDL_GetError();
        return false;
    }
    // Without a sound device the game runs silent rather than failing.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) == 0) {
        Mix_AllocateChannels(16);
        impl->audio = std::make_unique<MixerDevice>();
        AudioDevice::SetCurrent(impl->audio.get());
    } else {
        Debug::LogWarning(std::string("No sound device: the game runs silent (") + SDL_GetError() + ")");
    }
    return true;
}

void SdlBackend::PollInput(World& world) {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    impl->Layout(w, h);
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT)
            closeRequested = true;
        if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_ESCAPE)
            closeRequested = true;
        auto toCanvas = [&](int px, int py) {
            return std::pair<float, float>{(px - impl->offsetX) / impl->scale - 540,
                                           960 - (py - impl->offsetY) / impl->scale};
        };
        if (event.type == SDL_MOUSEMOTION) {
            auto [cx, cy] = toCanvas(event.motion.x, event.motion.y);
            if (Slider* slider = impl->heldSlider.Get()) {
                Impl::SlideTo(*slider, cx);
            } else if (impl->dragging) {
                // Dragging up shows what is further down.
                if (ScrollRect* s = Impl::ScrollAt(world, impl->pointerX, impl->pointerY))
                    s->ScrollBy(cy - impl->pointerY);
                impl->dragMoved += std::abs(cy - impl->pointerY);
            }
            impl->pointerX = cx;
            impl->pointerY = cy;
        }
        if (event.type == SDL_MOUSEBUTTONDOWN && event.button.button == SDL_BUTTON_LEFT) {
            auto [cx, cy] = toCanvas(event.button.x, event.button.y);
            impl->heldSlider = Ref<Slider>(Impl::SliderAt(world, cx, cy));
            if (Slider* slider = impl->heldSlider.Get())
                Impl::SlideTo(*slider, cx);
            impl->dragging = !impl->heldSlider;
            impl->dragMoved = 0;
        }
        if (event.type == SDL_MOUSEWHEEL)
            if (ScrollRect* s = Impl::ScrollAt(world, impl->pointerX, impl->pointerY))
                s->ScrollBy(-event.wheel.y * 80.0f);
        if (event.type == SDL_MOUSEBUTTONUP && event.button.button == SDL_BUTTON_LEFT) {
            if (impl->heldSlider) {
                impl->heldSlider.Reset();
                continue;  // moving a slider is not a click
            }
            impl->dragging = false;
            // A drag of the list is not a click on what lies under the pointer.
            if (impl->dragMoved < 20)
                impl->releases.push_back(toCanvas(event.button.x, event.button.y));
        }
    }
    auto releases = std::move(impl->releases);
    impl->releases.clear();
    for (auto [x, y] : releases) {
        // The top-most canvas gets the pointer first; within a canvas the last drawn is on top.
        std::vector<std::pair<std::pair<int, int>, Button*>> hits;
        int order = 0;
        for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
            std::vector<Button*> buttons;
            canvas->GetSceneObject().GetComponentsInChildren<Button>(buttons);
            int rank = Canvas::SortingLayerRank(canvas->SortingLayerName()) * 100000 + canvas->SortingOrder();
            for (Button* b : buttons) {
                auto r = b->GetTransform().CanvasRect();
                if (x >= r.x && x <= r.x + r.width && y >= r.y && y <= r.y + r.height &&
                    b->IsActiveAndEnabled())
                    hits.push_back({{rank, order++}, b});
            }
        }
        if (hits.empty())
            continue;
        auto top =
            std::max_element(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.first < b.first; });
        top->second->Click();
    }
}

void SdlBackend::Render(World& world) {
    ++impl->frame;
    SDL_SetRenderDrawColor(impl->renderer, 12, 14, 20, 255);
    SDL_RenderClear(impl->renderer);
    std::vector<Canvas*> canvases = world.FindObjectsOfType<Canvas>();
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        int ra = Canvas::SortingLayerRank(a->SortingLayerName()),
            rb = Canvas::SortingLayerRank(b->SortingLayerName());
        return ra != rb ? ra < rb : a->SortingOrder() < b->SortingOrder();
    });
    // Objects in world space (floating numbers and effects) draw above the game, below the windows.
    const int uiRank = Canvas::SortingLayerRank("Ui");
    bool worldDrawn = false;
    auto drawWorld = [&] {
        worldDrawn = true;
        for (Scene* scene : {&world.PersistentScene(), &world.ActiveScene()})
            for (auto& root : scene->Roots())
                if (!root->GetComponent<Canvas>())
                    impl->DrawTree(*root);
    };
    for (Canvas* canvas : canvases) {
        if (!worldDrawn && Canvas::SortingLayerRank(canvas->SortingLayerName()) >= uiRank)
            drawWorld();
        impl->DrawTree(canvas->GetSceneObject());
    }
    if (!worldDrawn)
        drawWorld();
    if (!options.screenshot.empty() && impl->frame == static_cast<std::uint64_t>(options.screenshotFrame)) {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(impl->renderer, &w, &h);
        SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (shot && SDL_RenderReadPixels(impl->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                         shot->pitch) == 0)
            IMG_SavePNG(shot, options.screenshot.c_str());
        if (shot)
            SDL_FreeSurface(shot);
    }
    SDL_RenderPresent(impl->renderer);
    impl->TrimTextCache();
}

double SdlBackend::NowSeconds() {
    return SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlBackend::SleepSeconds(double seconds) {
    if (seconds > 0)
        SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

}  // namespace Engine
