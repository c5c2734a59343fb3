// The window's drawing on SDL's software renderer and dummy video driver, over the shipped
// atlases: what makes it draw a frame again and what does not.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SpriteAsset.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/backend/sdl/SdlScaleCache.h"
#include "engine/backend/sdl/SdlTextCache.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "support/ContentPackage.h"
#include "support/TestWorld.h"

namespace {

class SdlRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        window = SDL_CreateWindow("test", 0, 0, 540, 960, 0);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        ASSERT_NE(renderer, nullptr) << SDL_GetError();
        drawer = std::make_unique<Engine::SdlRenderer>(renderer, Engine::FontLocator::FindCjkFont());
        InitContentPackage(test, Engine::PlayMode::Offline);
        ASSERT_TRUE(Engine::SpriteLibrary::Ready());
        canvas = &test.World().CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        layer = &Add(*canvas, "Layer", {0, 0}, {1080, 390});
        layer->SetSprite(Engine::SpriteLibrary::Find("bg1_1"));
        layer->SetTextureOffset({0.25f, 0});  // scrolling already, as a layer is
        hud = &Add(*canvas, "Hud", {0, -600}, {400, 100});
        ASSERT_TRUE(Draw(true));
    }
    void TearDown() override {
        drawer.reset();
        if (renderer)
            SDL_DestroyRenderer(renderer);
        if (window)
            SDL_DestroyWindow(window);
        TTF_Quit();
        SDL_Quit();
    }
    static Engine::Image& Add(Engine::SceneObject& canvas, const char* name, Engine::Vector2 at,
                              Engine::Vector2 size) {
        auto& o = canvas.CreateChild(name);
        o.GetTransform().SetIsRect(true);
        o.GetTransform().SetAnchoredPosition(at);
        o.GetTransform().SetSizeDelta(size);
        return o.AddComponent<Engine::Image>();
    }
    bool Draw(bool force = false) { return drawer->Draw(test.World(), 540, 960, force); }
    void Scroll(float by) { layer->SetTextureOffset({layer->TextureOffset().x + by, 0}); }

    TestWorld test;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Engine::SdlRenderer> drawer;
    Engine::SceneObject* canvas = nullptr;
    Engine::Image* layer = nullptr;
    Engine::Image* hud = nullptr;
};

TEST_F(SdlRendererTest, ScenerySlowerThanAFrameIsDrawnLessOftenAndAnythingElseAtOnce) {
    EXPECT_TRUE(drawer->GetStats().missingPictures.empty());
    // A quarter of a pixel: the picture on whole pixels is the same.
    Scroll(0.5f / 1080);
    EXPECT_FALSE(Draw());
    EXPECT_EQ(drawer->GetStats().framesUnchanged, 1u);

    // Scenery that moved waits for its next turn...
    Scroll(0.01f);
    EXPECT_FALSE(Draw());
    EXPECT_EQ(drawer->GetStats().framesDeferred, 1u);
    // ...but a change to anything else is drawn at once, with the scenery where it is now.
    hud->SetColor({1, 0, 0, 1});
    EXPECT_TRUE(Draw());

    Scroll(0.01f);
    EXPECT_FALSE(Draw());
    SDL_Delay(1000 / Engine::SdlRenderer::SceneryFramesPerSecond + 10);
    EXPECT_TRUE(Draw());
    // A window that must be drawn (resized, uncovered) is drawn whatever moved.
    Scroll(0.01f);
    EXPECT_TRUE(Draw(true));
}

TEST_F(SdlRendererTest, AStretchedSpriteLooksTheSameFromItsScaledCopy) {
    // Drawn twice at one size, the third frame comes from the copy scaled once.
    auto& panel = Add(*canvas, "Panel", {0, 400}, {600, 300});
    panel.SetSprite(Engine::SpriteLibrary::Find("bg1_4"));
    auto centre = [&] {
        Uint32 pixel = 0;
        SDL_Rect at{270, 280, 1, 1};  // the middle of the panel in window pixels
        SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return pixel;
    };
    ASSERT_TRUE(Draw(true));
    EXPECT_EQ(drawer->GetStats().scaledCopies, 0u);
    const Uint32 stretched = centre();
    ASSERT_TRUE(Draw(true));
    ASSERT_TRUE(Draw(true));
    EXPECT_EQ(drawer->GetStats().scaledCopies, 1u);
    const Uint32 copied = centre();
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(static_cast<int>(stretched >> shift & 0xFF), static_cast<int>(copied >> shift & 0xFF), 40)
            << "channel at bit " << shift;
}

TEST_F(SdlRendererTest, AColourOrAlphaChangeOfADrawnSpriteIsDrawn) {
    for (Engine::Color colour : {Engine::Color{1, 0, 0, 1}, Engine::Color{1, 0, 0, 0.5f}}) {
        hud->SetColor(colour);
        EXPECT_TRUE(Draw()) << "alpha " << colour.a;
        EXPECT_FALSE(Draw());
    }
}

// SDL may give a freed texture's address to the next one made: the text cache tells of every
// texture it frees, and the scale cache then holds no copy a new texture there would be drawn from.
TEST_F(SdlRendererTest, ATextureTheTextCacheFreesTakesItsScaledCopiesWithIt) {
    Engine::SdlScaleCache scaled(renderer);
    std::vector<SDL_Texture*> freed;
    Engine::SdlTextCache texts(renderer, Engine::FontLocator::FindCjkFont(), [&](SDL_Texture* texture) {
        freed.push_back(texture);
        scaled.Forget(texture);
    });
    Engine::SdlTextCache::Key key;
    key.text = "铜币";
    key.pixels = 20;
    const Engine::SdlTextCache::Entry* entry = texts.Get(key, 1);
    ASSERT_TRUE(entry && entry->texture);
    SDL_Texture* texture = entry->texture;
    const SDL_Rect source{0, 0, entry->width, entry->height};
    const int w = entry->width * 2, h = entry->height * 2;
    EXPECT_EQ(scaled.Get(texture, source, w, h, 1), nullptr) << "a size seen once";
    ASSERT_NE(scaled.Get(texture, source, w, h, 2), nullptr);

    for (int i = 0; i < 512; ++i) {  // enough texts for the cache to trim the ones not drawn
        key.text = std::to_string(i);
        texts.Get(key, 3);
    }
    texts.Trim(200);
    ASSERT_NE(std::find(freed.begin(), freed.end(), texture), freed.end());
    // A texture made at the same address, drawn at the same size, is scaled anew.
    EXPECT_EQ(scaled.Get(texture, source, w, h, 201), nullptr);
}

TEST_F(SdlRendererTest, OnlyWhatOpaquePicturesLeaveUncoveredIsCleared) {
    auto pixel = [&](int x, int y) {
        Uint32 value = 0;
        SDL_Rect at{x, y, 1, 1};
        SDL_RenderReadPixels(renderer, &at, SDL_PIXELFORMAT_ARGB8888, &value, 4);
        return value & 0xFFFFFF;
    };
    const Uint32 cleared = 0x0C0E14, white = 0xFFFFFF;
    const auto& stats = drawer->GetStats();
    // Two opaque fills meeting edge to edge cover the frame: nothing is cleared.
    auto& upper = Add(*canvas, "Upper", {0, 480}, {1080, 960});
    auto& lower = Add(*canvas, "Lower", {0, -480}, {1080, 960});
    upper.SetColor({1, 1, 1, 1});
    lower.SetColor({1, 1, 1, 1});
    ASSERT_TRUE(Draw(true));
    EXPECT_EQ(stats.partialClears, 1u);
    EXPECT_EQ(pixel(270, 480), white);
    // A gap between them is cleared before the frame is drawn, and only the gap.
    hud->GetSceneObject().SetActive(false);
    layer->GetSceneObject().SetActive(false);
    upper.GetTransform().SetSizeDelta({1080, 900});
    ASSERT_TRUE(Draw(true));
    EXPECT_EQ(stats.partialClears, 2u);
    EXPECT_EQ(pixel(270, 10), cleared) << "the strip the upper fill no longer covers";
    EXPECT_EQ(pixel(270, 20), white);
    // A see-through one covers nothing: the whole window is cleared.
    lower.SetColor({1, 1, 1, 0.5f});
    ASSERT_TRUE(Draw(true));
    EXPECT_EQ(stats.partialClears, 3u) << "the upper fill still spares its rows";
    upper.SetColor({1, 1, 1, 0.5f});
    ASSERT_TRUE(Draw(true));
    EXPECT_EQ(stats.partialClears, 3u);
    // In a wider window the frame is covered but its letterbox is cleared.
    upper.SetColor({1, 1, 1, 1});
    lower.SetColor({1, 1, 1, 1});
    upper.GetTransform().SetSizeDelta({1080, 960});
    ASSERT_TRUE(drawer->Draw(test.World(), 540, 1000, true));
    EXPECT_EQ(pixel(270, 5), cleared);
    EXPECT_EQ(pixel(270, 500), white);
}

}  // namespace
