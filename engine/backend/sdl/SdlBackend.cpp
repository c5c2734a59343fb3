#include "engine/backend/sdl/SdlBackend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <unordered_map>

#include "engine/assets/SoundAsset.h"
#include "engine/audio/AudioDevice.h"
#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/SdlFullscreen.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Debug.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerInput.h"

namespace Engine {
namespace {

// Depth-first search for the object where the path starts. For "Menu/Start" an object named "Menu"
// is asked for "Start" below it; a path without a slash matches the object itself. When the rest
// of the path is not found there, the search goes on into the children, so a second "Menu" deeper
// down can still match.
SceneObject* FindFrom(SceneObject& object, std::string_view path) {
    std::string_view first = path.substr(0, path.find('/'));
    if (object.Name() == first) {
        if (first.size() == path.size())
            return &object;
        if (SceneObject* found = object.Find(path.substr(first.size() + 1)))
            return found;
    }
    for (auto& child : object.Children())
        if (SceneObject* found = FindFrom(*child, path))
            return found;
    return nullptr;
}

// The object at a path whose first name is that of any object of the loaded scenes.
SceneObject* FindAnywhere(World& world, std::string_view path) {
    // The persistent scene is searched first, so it wins when both scenes hold a match.
    for (Scene* scene : {&world.PersistentScene(), &world.ActiveScene()})
        for (auto& root : scene->Roots())
            if (SceneObject* found = FindFrom(*root, path))
                return found;
    return nullptr;
}

// Plays clips on SDL_mixer channels; clips are decoded once and kept. A looping Ogg Vorbis clip
// (the music) is streamed instead: SDL_mixer decodes it as it plays, from the asset's own bytes,
// so a piece of minutes costs its compressed size and not its samples. One clip streams at a time.
class MixerDevice : public AudioDevice {
  public:
    static constexpr int StreamChannel = 1 << 20;

    ~MixerDevice() override {
        Mix_HaltChannel(-1);
        StopStream();
        for (auto& [clip, chunk] : chunks) Mix_FreeChunk(chunk);
    }
    int Play(const SoundAsset& clip, float level, bool loop) override {
        if (loop && IsOgg(clip))
            return Stream(clip, level);
        Mix_Chunk* chunk = ChunkOf(clip);
        if (!chunk)
            return -1;
        int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
        if (channel >= 0)
            Mix_Volume(channel, static_cast<int>(level * MIX_MAX_VOLUME));
        return channel;
    }
    void SetLevel(int channel, float level) override {
        if (channel == StreamChannel)
            Mix_VolumeMusic(static_cast<int>(level * MIX_MAX_VOLUME));
        else
            Mix_Volume(channel, static_cast<int>(level * MIX_MAX_VOLUME));
    }
    void Stop(int channel) override {
        if (channel == StreamChannel)
            StopStream();
        else
            Mix_HaltChannel(channel);
    }

  private:
    static bool IsOgg(const SoundAsset& clip) {
        return clip.Bytes.size() >= 4 && std::memcmp(clip.Bytes.data(), "OggS", 4) == 0;
    }
    int Stream(const SoundAsset& clip, float level) {
        StopStream();
        SDL_RWops* rw = SDL_RWFromConstMem(clip.Bytes.data(), static_cast<int>(clip.Bytes.size()));
        music = rw ? Mix_LoadMUS_RW(rw, 1) : nullptr;
        if (!music || Mix_PlayMusic(music, -1) != 0) {
            Debug::LogWarning("Sound '" + clip.Name() + "' cannot be streamed: " + Mix_GetError());
            StopStream();
            return -1;
        }
        Mix_VolumeMusic(static_cast<int>(level * MIX_MAX_VOLUME));
        return StreamChannel;
    }
    void StopStream() {
        if (!music)
            return;
        Mix_HaltMusic();
        Mix_FreeMusic(music);
        music = nullptr;
    }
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
    Mix_Music* music = nullptr;
};

// The name of the OpenGL driver when it rasterises on the processor (a machine without a
// graphics card); empty for a graphics card or no OpenGL at all. Asked of a bare context in a
// hidden window of its own, so no renderer compiles its shaders just to be dropped.
std::string SoftwareRasteriser() {
    SDL_Window* probe = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!probe)
        return {};
    std::string text;
    if (SDL_GLContext context = SDL_GL_CreateContext(probe)) {
        using GetString = const unsigned char* (*)(unsigned int);
        auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
        constexpr unsigned int GlRenderer = 0x1F01;
        if (const unsigned char* name = getString ? getString(GlRenderer) : nullptr)
            text = reinterpret_cast<const char*>(name);
        SDL_GL_DeleteContext(context);
    }
    SDL_DestroyWindow(probe);
    for (const char* cpu : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast", "SwiftShader"})
        if (text.find(cpu) != std::string::npos)
            return text;
    return {};
}

constexpr int TapSettleFrames = 12;
// The rate the packer performs scores at.
constexpr int ScoreSampleRate = 44100;

}  // namespace

struct SdlBackend::Impl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlRenderer> drawer;
    std::unique_ptr<MixerDevice> audio;
    std::unique_ptr<PointerInput> pointer;
    std::uint64_t frame = 0;
    std::uint64_t shownAt = 0;  // the frame the screenshot's object first showed
    std::size_t nextTap = 0;
    int tapReadyFrames = 0;          // frames the next tap's button has been pressable
    std::uint64_t waitingSince = 0;  // the frame of the last tap: what the script waits for counts from it
    bool shotTaken = false;
    float pixelsPerPoint = 1;  // above 1 on a high-DPI screen
    bool exposed = true;       // the window needs drawing whatever the frame holds

    ~Impl() {
        if (pointer && PointerInput::Current() == pointer.get())
            PointerInput::SetCurrent(nullptr);
        if (audio) {
            AudioDevice::SetCurrent(nullptr);
            audio.reset();
            Mix_CloseAudio();
            Mix_Quit();
        }
        drawer.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
    }

    // Window points (as the mouse reports them) to canvas space.
    Vector2 ToCanvas(int px, int py) const {
        // Undoes the letterbox, then moves the origin to the canvas centre with y up. In a 540 x
        // 960 window at one pixel per point the scale is 0.5, so (270, 480) becomes (0, 0) and the
        // top left corner becomes (-540, 960).
        const float s = drawer->Scale();
        return {(static_cast<float>(px) * pixelsPerPoint - drawer->OffsetX()) / s -
                    Canvas::ReferenceResolution.x / 2,
                Canvas::ReferenceResolution.y / 2 -
                    (static_cast<float>(py) * pixelsPerPoint - drawer->OffsetY()) / s};
    }

    static std::optional<Key> KeyOf(SDL_Keycode code) {
        switch (code) {
            case SDLK_ESCAPE:
                return Key::Escape;
            case SDLK_SPACE:
                return Key::Space;
            case SDLK_RETURN:
            case SDLK_KP_ENTER:
                return Key::Enter;
            case SDLK_1:
            case SDLK_KP_1:
                return Key::Digit1;
            case SDLK_2:
            case SDLK_KP_2:
                return Key::Digit2;
            case SDLK_4:
            case SDLK_KP_4:
                return Key::Digit4;
            case SDLK_F11:
                return Key::F11;
            case SDLK_TAB:
                return Key::Tab;
            case SDLK_UP:
                return Key::Up;
            case SDLK_DOWN:
                return Key::Down;
            case SDLK_LEFT:
                return Key::Left;
            case SDLK_RIGHT:
                return Key::Right;
            default:
                return std::nullopt;
        }
    }
    std::unique_ptr<SdlFullscreen> fullscreen;
};

SdlBackend::SdlBackend(Options opts) : impl(std::make_unique<Impl>()), options(std::move(opts)) {}
// Defined here because the header knows Impl only by declaration, and unique_ptr needs the full
// type to delete it.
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
    const std::string fontPath = options.fontPath.empty() ? FontLocator::FindCjkFont() : options.fontPath;
    if (fontPath.empty() || !std::filesystem::exists(fontPath)) {
        error =
            "No font with Chinese characters was found. Install one (sudo apt-get install "
            "fonts-wqy-microhei) "
            "or name one with WAYFARER_FONT=/path/to/font.ttc";
        return false;
    }
    // OpenGL drawn by the processor costs several times the CPU and memory of SDL's own
    // software renderer; a renderer the player named is kept.
    bool software = options.software;
    if (!software && !SDL_GetHint(SDL_HINT_RENDER_DRIVER))
        if (const std::string rasteriser = SoftwareRasteriser(); !rasteriser.empty()) {
            Debug::Log("OpenGL is drawn by the processor here (" + rasteriser +
                       "): the window uses SDL's software renderer");
            software = true;
        }
    impl->window = SDL_CreateWindow("远行者", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                    options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!impl->window) {
        error = std::string("The window cannot be created: ") + SDL_GetError();
        return false;
    }
    if (!software)
        impl->renderer =
            SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!impl->renderer) {
        // Pure software: without this SDL may hand the finished frame to OpenGL to show it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        impl->renderer = SDL_CreateRenderer(impl->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!impl->renderer) {
        error = std::string("No renderer is available: ") + SDL_GetError();
        return false;
    }
    impl->drawer = std::make_unique<SdlRenderer>(impl->renderer, fontPath);
    impl->fullscreen = std::make_unique<SdlFullscreen>(impl->window);
    // The device runs at the performed sounds' format (44.1 kHz stereo), so the effects are kept
    // as they are; the music is streamed, so its samples are never held whole.
    // Without a sound device the game runs silent rather than failing.
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 &&
        Mix_OpenAudio(ScoreSampleRate, AUDIO_S16SYS, 2, 1024) == 0) {
        Mix_Init(MIX_INIT_OGG);
        Mix_AllocateChannels(16);
        impl->audio = std::make_unique<MixerDevice>();
        AudioDevice::SetCurrent(impl->audio.get());
    } else {
        Debug::LogWarning(std::string("No sound device: the game runs silent (") + SDL_GetError() + ")");
    }
    return true;
}

void SdlBackend::PollInput(World& world) {
    impl->fullscreen->Update();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    int points = 0;
    SDL_GetWindowSize(impl->window, &points, nullptr);
    impl->pixelsPerPoint = points > 0 ? static_cast<float>(w) / static_cast<float>(points) : 1.0f;
    if (!impl->pointer) {
        impl->pointer = std::make_unique<PointerInput>(world);
        PointerInput::SetCurrent(impl->pointer.get());
    }
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    if (impl->nextTap < options.taps.size()) {
        SceneObject* target = FindAnywhere(world, options.taps[impl->nextTap]);
        Button* button = target ? target->GetComponent<Button>() : nullptr;
        if (target && target->ActiveInHierarchy() && button && button->Interactable()) {
            // Pressed as a quick player would, once the button has been there a moment: a dialog
            // that opens with a tween has come to rest, and the screen has been drawn.
            if (++impl->tapReadyFrames >= TapSettleFrames) {
                Vector2 at = target->GetTransform().CanvasPlacement().centre;
                impl->pointer->Move(at);
                impl->pointer->Down(at);
                impl->pointer->Up(at);
                ++impl->nextTap;
                impl->tapReadyFrames = 0;
                impl->waitingSince = impl->frame;
            }
        } else {
            impl->tapReadyFrames = 0;
        }
    }
    const bool waitedTooLong =
        impl->frame - impl->waitingSince > static_cast<std::uint64_t>(options.scriptWaitFrames);
    const std::string within = " did not show within " + std::to_string(options.scriptWaitFrames) + " frames";
    if (waitedTooLong && impl->nextTap < options.taps.size())
        FailScript("the button at " + options.taps[impl->nextTap] + within);
    else if (waitedTooLong && !options.screenshotWhen.empty() && impl->shownAt == 0)
        FailScript(options.screenshotWhen + within);
}

void SdlBackend::FailScript(const std::string& why) {
    if (scriptFailure.empty())
        scriptFailure = why;
    closeRequested = true;
}

std::string SdlBackend::ScriptFailure() const {
    if (!scriptFailure.empty())
        return scriptFailure;
    if (!options.screenshot.empty() && !impl->shotTaken)
        return "the picture " + options.screenshot.string() + " was never taken (the game ended first)";
    return {};
}

bool SdlBackend::ReportMissingPictures() const {
    auto& stats = impl->drawer->GetStats();
    std::printf("Images drawn without their picture: %llu\n",
                static_cast<unsigned long long>(stats.missingPictureDraws));
    for (auto& name : stats.missingPictures)
        std::printf("  missing picture: %s\n", name.empty() ? "(unnamed)" : name.c_str());
    return stats.missingPictureDraws == 0;
}

void SdlBackend::HandleEvent(const SDL_Event& event) {
    PointerInput& pointer = *impl->pointer;
    switch (event.type) {
        case SDL_QUIT:
            closeRequested = true;
            break;
        // Auto-repeat is dropped, so a held key counts as one press.
        case SDL_KEYDOWN:
            if (auto key = Impl::KeyOf(event.key.keysym.sym); key && !event.key.repeat)
                Input::PressKey(*key);
            break;
        case SDL_WINDOWEVENT:
            // A resized or uncovered window shows nothing until it is drawn again.
            impl->exposed = true;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
                event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                Input::SetFocus(event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED);
            break;
        case SDL_MOUSEMOTION:
            pointer.Move(impl->ToCanvas(event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT)
                pointer.Down(impl->ToCanvas(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT)
                pointer.Up(impl->ToCanvas(event.button.x, event.button.y));
            break;
        case SDL_MOUSEWHEEL:
            pointer.Wheel(static_cast<float>(event.wheel.y));
            break;
        default:
            break;
    }
}

void SdlBackend::Render(World& world) {
    ++impl->frame;
    if (options.frameStats && impl->frame % 60 == 0) {
        auto& stats = impl->drawer->GetStats();
        std::printf(
            "frame-stats: frames %llu drawn %llu unchanged %llu deferred %llu commands %llu "
            "texture-switches %llu partial-clears %llu partial-frames %llu area %llu\n",
            static_cast<unsigned long long>(impl->frame), static_cast<unsigned long long>(stats.framesDrawn),
            static_cast<unsigned long long>(stats.framesUnchanged),
            static_cast<unsigned long long>(stats.framesDeferred),
            static_cast<unsigned long long>(stats.commands),
            static_cast<unsigned long long>(stats.textureSwitches),
            static_cast<unsigned long long>(stats.partialClears),
            static_cast<unsigned long long>(stats.framesPartial), static_cast<unsigned long long>(stats.areaDrawn));
        std::fflush(stdout);
    }
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(impl->renderer, &w, &h);
    // Looked for after the frame's updates, so even a screen that lasts one frame is caught.
    if (!options.screenshotWhen.empty() && impl->shownAt == 0)
        if (SceneObject* shown = FindAnywhere(world, options.screenshotWhen);
            shown && shown->ActiveInHierarchy())
            impl->shownAt = impl->frame;
    const std::uint64_t shotFrame = static_cast<std::uint64_t>(options.screenshotFrame) +
                                    (options.screenshotWhen.empty() ? 0 : impl->shownAt);
    const bool shot = !options.screenshot.empty() && (options.screenshotWhen.empty() || impl->shownAt > 0) &&
                      impl->frame == shotFrame;
    if (!impl->drawer->Draw(world, w, h, impl->exposed || shot))
        return;
    impl->exposed = false;
    if (shot) {
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        if (!picture || SDL_RenderReadPixels(impl->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                             picture->pixels, picture->pitch) != 0)
            FailScript(std::string("the window cannot be read for the picture: ") + SDL_GetError());
        else if (IMG_SavePNG(picture, options.screenshot.c_str()) != 0)
            FailScript("the picture cannot be written to " + options.screenshot.string() + ": " +
                       IMG_GetError());
        else
            impl->shotTaken = true;
        if (picture)
            SDL_FreeSurface(picture);
        if (!options.screenshotWhen.empty())
            closeRequested = true;
    }
    const std::vector<SDL_Rect>& changed = impl->drawer->Changed();
    if (changed.empty()) {
        SDL_RenderPresent(impl->renderer);
        return;
    }
    // Drawn in part by the software renderer, into the window's own surface: only the changed
    // rectangles are sent to the window (a present sends the whole surface).
    SDL_RenderFlush(impl->renderer);
    SDL_UpdateWindowSurfaceRects(impl->window, changed.data(), static_cast<int>(changed.size()));
}

const SdlRenderer& SdlBackend::Drawer() const {
    return *impl->drawer;
}

// Counter ticks divided by ticks per second. The starting point is arbitrary, so only differences
// between two readings mean something.
double SdlBackend::NowSeconds() {
    return SDL_GetPerformanceCounter() / static_cast<double>(SDL_GetPerformanceFrequency());
}

// Cut to whole milliseconds: 0.0167 s waits 16 ms. Zero and negative times return at once, which
// also keeps a negative value out of the unsigned cast.
void SdlBackend::SleepSeconds(double seconds) {
    if (seconds > 0)
        SDL_Delay(static_cast<Uint32>(seconds * 1000));
}

}  // namespace Engine
