// A frame like a fight's on SDL's software renderer and dummy video driver, drawn by the game's
// renderer from a scene tree, against a plain SDL loop drawing the same pieces straight from a
// list: an opaque sky over the upper part and an opaque panel under it, two landscape bands
// scrolling a pixel a frame, 30 sprites of which 6 move, 20 lines of text. Both present every
// frame; the plain loop clears first, as a program that knows nothing of what covers what does.
// The same frame with only the six sprites moving, and with nothing moving, show what the game's
// renderer does when a part of the frame changes or none of it (the plain loop draws it all).
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

constexpr int Width = 540, Height = 960;

// One piece in canvas units (centre, size) and its colour.
struct Piece {
    float x, y, w, h;
    SDL_Color color;
};

std::vector<Piece> Pieces() {
    std::vector<Piece> pieces{{0, 384, 1080, 1152, {70, 110, 160, 255}},   // sky
                              {0, -576, 1080, 768, {40, 36, 30, 255}},     // panel
                              {0, 200, 1080, 300, {60, 90, 70, 200}},      // far band
                              {0, 60, 1080, 260, {50, 70, 50, 230}}};      // near band
    for (int i = 0; i < 30; ++i)
        pieces.push_back({static_cast<float>(i % 6 * 170 - 425), static_cast<float>(i / 6 * 120 - 60), 110, 110,
                          {200, 150, 90, static_cast<Uint8>(i % 2 ? 255 : 180)}});
    return pieces;
}

std::string Line(int i) {
    return "我使用烈焰斩对敌人造成了" + std::to_string(i * 7) + "点伤害";
}

struct Display {
    Display() {
        Engine::Debug::SetEcho(false);
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        window = SDL_CreateWindow("bench", 0, 0, Width, Height, 0);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }
    ~Display() {
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
    }
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

// Moves the scrolling bands and the first six sprites by a whole pixel (two canvas units).
float Shift(int frame, int piece) {
    if (piece == 2 || piece == 3 || (piece >= 4 && piece < 10))
        return static_cast<float>(frame % 50 * 2);
    return 0;
}

// The fight-like frame as a scene tree drawn by the game's renderer.
struct FightScene {
    FightScene() : drawer(std::make_unique<Engine::SdlRenderer>(display.renderer, Engine::FontLocator::FindCjkFont())) {
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            auto& o = canvas.CreateChild("Piece" + std::to_string(i));
            o.GetTransform().SetIsRect(true);
            o.GetTransform().SetAnchoredPosition({pieces[i].x, pieces[i].y});
            o.GetTransform().SetSizeDelta({pieces[i].w, pieces[i].h});
            const SDL_Color c = pieces[i].color;
            o.AddComponent<Engine::Image>().SetColor({c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f});
            placed.push_back(&o.GetTransform());
        }
        for (int i = 0; i < 20; ++i) {
            auto& o = canvas.CreateChild("Line" + std::to_string(i));
            o.GetTransform().SetIsRect(true);
            o.GetTransform().SetAnchoredPosition({0, static_cast<float>(-420 - i * 24)});
            o.GetTransform().SetSizeDelta({900, 24});
            o.AddComponent<Engine::Text>().SetText(Line(i));
        }
        drawer->Draw(world, Width, Height, true);
    }
    // Moves the pieces `moving` picks to where frame `frame` has them, draws and presents.
    void Frame(int frame, bool (*moving)(int piece)) {
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const int piece = static_cast<int>(i);
            if (!moving(piece))
                continue;
            if (float dx = Shift(frame, piece); dx != 0 || Shift(frame - 1, piece) != 0)
                placed[i]->SetAnchoredPosition({pieces[i].x + dx, pieces[i].y});
        }
        if (drawer->Draw(world, Width, Height, false))
            SDL_RenderPresent(display.renderer);
    }
    Display display;
    std::unique_ptr<Engine::SdlRenderer> drawer;
    Engine::World world;
    const std::vector<Piece> pieces = Pieces();
    std::vector<Engine::Transform*> placed;
};

void BM_FightFrameGameRenderer(benchmark::State& state) {
    FightScene scene;
    int frame = 0;
    for (auto _ : state) scene.Frame(++frame, [](int) { return true; });
}
BENCHMARK(BM_FightFrameGameRenderer)->Unit(benchmark::kMicrosecond);

// The landscape stands still and only the six sprites move: a part of the frame changes.
void BM_FightFramePartlyChanged(benchmark::State& state) {
    FightScene scene;
    int frame = 0;
    for (auto _ : state) scene.Frame(++frame, [](int piece) { return piece >= 4; });
}
BENCHMARK(BM_FightFramePartlyChanged)->Unit(benchmark::kMicrosecond);

// Nothing moves (a paused fight, a dialog waiting): nothing is drawn or presented.
void BM_FightFrameUnchanged(benchmark::State& state) {
    FightScene scene;
    int frame = 0;
    for (auto _ : state) scene.Frame(++frame, [](int) { return false; });
}
BENCHMARK(BM_FightFrameUnchanged)->Unit(benchmark::kMicrosecond);

void BM_FightFramePlainSdl(benchmark::State& state) {
    Display display;
    TTF_Font* font = TTF_OpenFont(Engine::FontLocator::FindCjkFont().c_str(), 12);
    std::vector<SDL_Texture*> lines;
    for (int i = 0; i < 20; ++i) {
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, Line(i).c_str(), {255, 255, 255, 255});
        lines.push_back(SDL_CreateTextureFromSurface(display.renderer, s));
        SDL_FreeSurface(s);
    }
    const std::vector<Piece> pieces = Pieces();
    const float scale = 0.5f;
    int frame = 0;
    for (auto _ : state) {
        ++frame;
        SDL_SetRenderDrawBlendMode(display.renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(display.renderer, 12, 14, 20, 255);
        SDL_RenderClear(display.renderer);
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const Piece& p = pieces[i];
            const float x = p.x + Shift(frame, static_cast<int>(i));
            SDL_FRect r{(x - p.w / 2 + 540) * scale, (960 - p.y - p.h / 2) * scale, p.w * scale, p.h * scale};
            SDL_SetRenderDrawBlendMode(display.renderer, p.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
            SDL_SetRenderDrawColor(display.renderer, p.color.r, p.color.g, p.color.b, p.color.a);
            SDL_RenderFillRectF(display.renderer, &r);
        }
        for (int i = 0; i < 20; ++i) {
            int w = 0, h = 0;
            SDL_QueryTexture(lines[i], nullptr, nullptr, &w, &h);
            SDL_Rect r{45, 690 + i * 12, w, h};
            SDL_RenderCopy(display.renderer, lines[i], nullptr, &r);
        }
        SDL_RenderPresent(display.renderer);
    }
    for (SDL_Texture* t : lines) SDL_DestroyTexture(t);
    TTF_CloseFont(font);
}
BENCHMARK(BM_FightFramePlainSdl)->Unit(benchmark::kMicrosecond);

}  // namespace
