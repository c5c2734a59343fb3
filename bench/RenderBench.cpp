// The window's drawing on SDL's software renderer and dummy video driver (no display needed): a
// screen like a fight's HUD (80 images, 30 texts) whose one model moves, the same screen
// unchanged, and a fading floating number. Where only the model moves, the renderer draws only
// the rectangles it left and entered.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/core/Debug.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

struct Screen {
    Screen() {
        Engine::Debug::SetEcho(false);
        // The last argument 0 keeps a driver already set in the environment. This has to come
        // before SDL_Init, which picks the video driver.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        SDL_Init(SDL_INIT_VIDEO);
        TTF_Init();
        window = SDL_CreateWindow("bench", 0, 0, 540, 960, 0);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        drawer = std::make_unique<Engine::SdlRenderer>(renderer, Engine::FontLocator::FindCjkFont());
        auto& canvas = world.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        for (int i = 0; i < 80; ++i) {
            auto& o = canvas.CreateChild("Image" + std::to_string(i));
            o.GetTransform().SetIsRect(true);
            // Integer division gives the row: eight columns 120 apart, ten rows 180 apart. Image 9
            // is column 1, row 1, so it lands at (-300, -620).
            o.GetTransform().SetAnchoredPosition(
                {static_cast<float>(i % 8 * 120 - 420), static_cast<float>(i / 8 * 180 - 800)});
            o.GetTransform().SetSizeDelta({110, 170});
            // Alpha is 0.6 when i divides by 3 (0, 3, 6 and so on) and 1 otherwise, so the screen
            // mixes translucent and opaque images. Image0, the one that moves, is translucent.
            o.AddComponent<Engine::Image>().SetColor({0.3f, 0.4f, 0.5f, i % 3 ? 1.0f : 0.6f});
        }
        for (int i = 0; i < 30; ++i) {
            auto& o = canvas.CreateChild("Text" + std::to_string(i));
            o.GetTransform().SetIsRect(true);
            o.GetTransform().SetAnchoredPosition({0, static_cast<float>(i * 60 - 900)});
            o.GetTransform().SetSizeDelta({900, 50});
            // The number makes each string different, so no two texts on the screen are the same.
            o.AddComponent<Engine::Text>().SetText("我使用<color=#F08A2C>烈焰斩</color>对敌人造成了" +
                                                   std::to_string(i) + "伤害");
        }
        model = canvas.Find("Image0");
        // Draws once before any timed loop starts, so the first pass over the 30 texts is not
        // measured.
        drawer->Draw(world, 540, 960, true);
    }
    // What the window does each frame: draw when changed, then present what was drawn.
    void Frame() {
        if (drawer->Draw(world, 540, 960, false))
            SDL_RenderPresent(renderer);
    }
    ~Screen() {
        // The drawer was built on the renderer, so it goes first, then the renderer, the window
        // and the libraries. Left to its unique_ptr, it would be destroyed after this body, when
        // SDL has already quit.
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
    }
    Engine::World world;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Engine::SdlRenderer> drawer;
    Engine::SceneObject* model = nullptr;
};

void BM_DrawMovingFrame(benchmark::State& state) {
    Screen screen;
    float x = 0;
    for (auto _ : state) {
        x = x > 100 ? 0 : x + 2;  // a whole pixel at this size: motion under one draws nothing
        screen.model->GetTransform().SetAnchoredPosition({-420 + x, -800});
        screen.Frame();
    }
}
BENCHMARK(BM_DrawMovingFrame)->Unit(benchmark::kMicrosecond);

void BM_DrawUnchangedFrame(benchmark::State& state) {
    Screen screen;
    for (auto _ : state) screen.Frame();
    // A plain total, not divided by iterations: compare it with the iteration count to see how
    // many frames were skipped.
    state.counters["drawn"] = static_cast<double>(screen.drawer->GetStats().framesDrawn);
}
BENCHMARK(BM_DrawUnchangedFrame)->Unit(benchmark::kMicrosecond);

// A number fading out: its texture is made once and modulated after.
void BM_DrawFadingNumber(benchmark::State& state) {
    Screen screen;
    auto& number = screen.world.CreateObject("Number").AddComponent<Engine::Text>();
    number.SetText("-128");
    float alpha = 1;
    // Taken after the constructor's draw, so the screen's own texts are left out of the count, but
    // before the number is first drawn.
    const auto before = screen.drawer->TextsRasterised();
    for (auto _ : state) {
        // Falls by 0.01 a frame and jumps back to 1 once below 0.05, so the colour changes in
        // every iteration while the string stays "-128".
        alpha = alpha < 0.05f ? 1 : alpha - 0.01f;
        number.SetColor({1, 0.3f, 0.2f, alpha});
        screen.Frame();
    }
    state.counters["rasterised"] = static_cast<double>(screen.drawer->TextsRasterised() - before);
}
BENCHMARK(BM_DrawFadingNumber)->Unit(benchmark::kMicrosecond);

}  // namespace
