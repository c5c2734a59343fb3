// Drawing only the rectangles that changed: two drawers follow one world on SDL's software
// renderer, each into a picture of its own, one drawing only what changed and the other every
// changed frame whole. After every frame the two pictures must be the same to the last pixel.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/SpriteLibrary.h"
#include "engine/backend/sdl/FontLocator.h"
#include "engine/backend/sdl/SdlRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "support/ContentPackage.h"
#include "support/TestWorld.h"

namespace {

using Redraw = Engine::SdlRenderer::Redraw;
// Half of the 1080 x 1920 units the canvas is laid out in, so a window pixel is two units and a
// move by an odd number of units lands on half a pixel.
constexpr int Width = 540, Height = 960;

// One drawer and the picture it draws into.
struct Picture {
    // The software renderer draws into the surface's own memory, where the test can read the
    // pixels. Size, format and font are the same for both drawers, so the redraw mode is the one
    // thing that can make their pictures differ.
    Picture(Redraw redraw, int w, int h) {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        drawer = std::make_unique<Engine::SdlRenderer>(renderer, Engine::FontLocator::FindCjkFont(), redraw);
    }
    // The drawer goes first because it works on the renderer, and the renderer before the surface
    // it draws into. Members are destroyed only after this body, so the drawer has to be reset by
    // hand.
    ~Picture() {
        drawer.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<Engine::SdlRenderer> drawer;
};

// Holds one world and the two pictures drawn from it. A test changes the world through the
// pointers below and calls Frame, which draws both pictures and compares them.
class SdlChangedRectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Must come before SDL_Init, which picks the driver. The last argument keeps a driver
        // already set in the environment.
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        ASSERT_EQ(TTF_Init(), 0);
        InitContentPackage(test, Engine::PlayMode::Offline);
        ASSERT_TRUE(Engine::SpriteLibrary::Ready());
        Open(Width, Height);
        canvas = &test.World().CreateObject("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        // A fight's frame: opaque sky and panel, landscape scrolling between them, a model,
        // the hit-point bar over it, a number rising, a log under a scroll view's clip.
        Add(*canvas, "Sky", {0, 384}, {1080, 1152}, "bg1_0");
        far = &Add(*canvas, "Far", {0, 200}, {1080, 300}, "bg1_1");
        near = &Add(*canvas, "Near", {0, 60}, {1080, 260}, "bg1_2");
        // The sky spans heights 960 down to -192 and the panel -192 down to -960, so together they
        // cover the frame. Recolouring both therefore changes all of it.
        Add(*canvas, "Panel", {0, -576}, {1080, 768}, "bg1_4");
        model = &Add(*canvas, "Model", {-200, 40}, {220, 260}, "Unit000_Body");
        face = &Add(model->GetSceneObject(), "Face", {0, 60}, {120, 100}, "Unit000_Face");
        shadow = &Add(*canvas, "Shadow", {200, -80}, {240, 60}, "GroundShadow");
        spark = &Add(*canvas, "Spark", {180, 80}, {160, 160}, "HitSpark");
        bar = &Add(*canvas, "Bar", {-200, 260}, {300, 40}, "BarFrame");
        // The empty sprite name leaves this image a plain fill of its colour. As a child of the
        // bar it moves along with it.
        fill = &Add(bar->GetSceneObject(), "Fill", {0, 0}, {280, 24}, "");
        fill->SetColor({0.8f, 0.1f, 0.1f, 1});
        number = &AddText(*canvas, "Number", {180, 200}, "-128");
        number->SetOutline({0, 0, 0, 1}, 2);
        auto& log = canvas->CreateChild("Log");
        log.GetTransform().SetIsRect(true);
        log.GetTransform().SetAnchoredPosition({0, -600});
        log.GetTransform().SetSizeDelta({900, 300});
        auto& content = log.CreateChild("Content");
        content.GetTransform().SetIsRect(true);
        // The content is twice as tall as the log's 300 units, so part of the lines always lies
        // outside the view.
        content.GetTransform().SetSizeDelta({900, 600});
        log.AddComponent<Engine::ScrollRect>().SetContent(&content);
        scroll = &log.GetComponent<Engine::ScrollRect>()->GetSceneObject();
        for (int i = 0; i < 8; ++i)
            lines.push_back(&AddText(content, ("Line" + std::to_string(i)).c_str(),
                                     {0, static_cast<float>(250 - i * 70)}, "第" + std::to_string(i) + "回合"));
        button = &Add(*canvas, "Button", {300, -900}, {300, 100}, "ButtonGold");
        // Draws the starting picture, so that what a test draws next comes from its own changes.
        Frame();
    }
    // The drawers must be gone before the font and video libraries they use are shut down.
    void TearDown() override {
        partial.reset();
        whole.reset();
        TTF_Quit();
        SDL_Quit();
    }
    static Engine::Image& Add(Engine::SceneObject& parent, const char* name, Engine::Vector2 at, Engine::Vector2 size,
                              const char* sprite) {
        auto& o = parent.CreateChild(name);
        o.GetTransform().SetIsRect(true);
        o.GetTransform().SetAnchoredPosition(at);
        o.GetTransform().SetSizeDelta(size);
        auto& image = o.AddComponent<Engine::Image>();
        if (*sprite)
            image.SetSpriteName(sprite);
        return image;
    }
    static Engine::Text& AddText(Engine::SceneObject& parent, const char* name, Engine::Vector2 at,
                                 const std::string& text) {
        auto& o = parent.CreateChild(name);
        o.GetTransform().SetIsRect(true);
        o.GetTransform().SetAnchoredPosition(at);
        o.GetTransform().SetSizeDelta({600, 60});
        auto& t = o.AddComponent<Engine::Text>();
        t.SetText(text);
        t.SetFontSize(40);
        return t;
    }
    // Replaces both drawers, so their counters start again at zero. References taken earlier from
    // GetStats or Changed die with the old drawers.
    void Open(int w, int h) {
        partial = std::make_unique<Picture>(Redraw::ChangedRects, w, h);
        whole = std::make_unique<Picture>(Redraw::Whole, w, h);
    }
    // Draws the frame with both drawers and compares the pictures; returns whether it was drawn.
    bool Frame() {
        const int w = partial->surface->w, h = partial->surface->h;
        const bool drawn = partial->drawer->Draw(test.World(), w, h, false);
        const bool drawnWhole = whole->drawer->Draw(test.World(), w, h, false);
        // The whole drawer may draw when the partial one finds no pixel to change, but not the
        // other way round. In that case too the pictures are compared, which catches a change
        // wrongly skipped.
        EXPECT_TRUE(drawnWhole || !drawn) << "frame " << frames;
        ++frames;
        // SDL queues drawing commands, so both renderers are flushed before the surfaces are read.
        if (drawnWhole && SDL_RenderFlush(partial->renderer) == 0 && SDL_RenderFlush(whole->renderer) == 0)
            ExpectSamePictures();
        return drawn;
    }
    void ExpectSamePictures() {
        const auto* a = static_cast<const Uint32*>(partial->surface->pixels);
        const auto* b = static_cast<const Uint32*>(whole->surface->pixels);
        const int w = partial->surface->w, h = partial->surface->h;
        int differ = 0, firstX = -1, firstY = -1;
        // With 32-bit pixels a row is w values long, so y * w + x finds the pixel. The first
        // difference in reading order is kept for the message, and the rest are only counted.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (a[y * w + x] != b[y * w + x] && differ++ == 0)
                    firstX = x, firstY = y;
        EXPECT_EQ(differ, 0) << "frame " << frames << ": first at " << firstX << "," << firstY;
    }
    void Move(Engine::Image& image, Engine::Vector2 by) {
        auto& t = image.GetTransform();
        t.SetAnchoredPosition(t.AnchoredPosition() + by);
    }
    // The offset is a fraction of the texture's width: a step of 0.013 moves a layer 1080 units
    // wide by about 14 units, or 7 window pixels.
    void Scroll(float by) {
        for (Engine::Image* layer : {far, near}) layer->SetTextureOffset({layer->TextureOffset().x + by, 0});
    }

    TestWorld test;
    std::unique_ptr<Picture> partial, whole;
    Engine::SceneObject* canvas = nullptr;
    Engine::SceneObject* scroll = nullptr;
    // These objects belong to the world in test, so the pointers hold as long as the fixture does.
    Engine::Image *far = nullptr, *near = nullptr, *model = nullptr, *face = nullptr, *shadow = nullptr,
                  *spark = nullptr, *bar = nullptr, *fill = nullptr, *button = nullptr;
    Engine::Text* number = nullptr;
    std::vector<Engine::Text*> lines;
    int frames = 0;
};

TEST_F(SdlChangedRectsTest, EveryFrameDrawnInPartIsTheFrameDrawnWhole) {
    // A reference, so later reads see the counters as they stand after the newest frame.
    const auto& stats = partial->drawer->GetStats();
    // Each step changes the world as a frame of the game does; the pictures are compared after it.
    const std::vector<std::pair<const char*, std::function<void(int)>>> steps{
        {"a model walks, its bar follows",
         [&](int k) {
             // Steps of 3, 6 and 9 units are 1.5, 3 and 4.5 window pixels, so both whole and half
             // pixel positions occur.
             Move(*model, {static_cast<float>(k % 3 + 1) * 3, 0});
             Move(*bar, {static_cast<float>(k % 3 + 1) * 3, 0});
         }},
        {"the bar drains", [&](int k) { fill->GetTransform().SetSizeDelta({280.0f - static_cast<float>(k) * 17, 24}); }},
        {"a number rises and fades",
         [&](int k) {
             // Over ten frames the number climbs 63 units while its alpha falls from 1 to 0.19, so
             // its old place has to be restored each time.
             number->GetTransform().SetAnchoredPosition({180, 200.0f + static_cast<float>(k) * 7});
             number->SetColor({1, 0.3f, 0.2f, 1.0f - static_cast<float>(k) * 0.09f});
         }},
        {"the number reads anew", [&](int k) { number->SetText("-" + std::to_string(100 + k * 11)); }},
        {"a spark turns and grows",
         [&](int k) {
             // A turned picture reaches beyond its upright rectangle, so the redrawn area has to
             // cover its corners before and after the turn. By the last step it stands at 207
             // degrees and 1.63 times its size.
             spark->GetTransform().SetLocalRotation({0, 0, static_cast<float>(k) * 23});
             spark->GetTransform().SetLocalScale({1 + static_cast<float>(k) * 0.07f, 1 + static_cast<float>(k) * 0.07f, 1});
         }},
        {"the model turns round and back", [&](int k) { model->GetTransform().SetLocalRotation({0, k % 2 ? 180.0f : 0, 0}); }},
        {"the shadow comes and goes", [&](int k) { shadow->GetSceneObject().SetActive(k % 2 == 0); }},
        {"the face is drawn over the body, then under it",
         [&](int k) { face->GetSceneObject().SetSiblingIndex(k % 2 ? 0 : 1); }},
        {"the log scrolls under its clip",
         [&](int k) {
             auto* content = scroll->GetComponent<Engine::ScrollRect>();
             // The position runs 0, 1/3, 2/3, 1 and then jumps back to 0, so both small steps and
             // a move over the full travel are drawn.
             content->SetVerticalNormalizedPosition(static_cast<float>(k % 4) / 3);
         }},
        {"the button grows (nine slices) and dims",
         [&](int k) {
             button->GetTransform().SetSizeDelta({300.0f + static_cast<float>(k) * 13, 100});
             button->SetColor({1, 1, 1, 1.0f - static_cast<float>(k % 3) * 0.3f});
         }},
        {"the landscape scrolls while the model walks",
         [&](int k) {
             // The model's move makes the frame due at once, so the landscape is drawn along with
             // it instead of waiting for its own turn.
             Scroll(0.013f);
             Move(*model, {-static_cast<float>(k + 1) * 2, 0});
         }},
        {"a number passes over pictures at rest drawn stretched, turned and mirrored",
         [&](int k) {
             if (k == 0) {
                 // Drawn once at a new size, then a frame without change: no scaled copy yet.
                 shadow->GetTransform().SetSizeDelta({250, 70});
                 spark->GetTransform().SetLocalRotation({0, 0, 30});
                 model->GetTransform().SetLocalRotation({0, 180, 0});
                 Frame();
                 Frame();
             }
             // Earlier steps left the number tinted and nearly transparent. Made opaque white
             // again, it crosses from (-420, 100) to (210, -98), uncovering pictures that did not
             // change themselves.
             number->SetColor({1, 1, 1, 1});
             number->GetTransform().SetAnchoredPosition(
                 {-420 + static_cast<float>(k) * 70, 100 - static_cast<float>(k) * 22});
         }},
        {"everything at once",
         [&](int k) {
             Scroll(0.007f);
             Move(*model, {4, 0});
             Move(*bar, {4, 0});
             // The alpha runs 0, 0.25, 0.5, 0.75, 1 and starts over, so the number also vanishes
             // and returns while everything around it moves.
             number->SetColor({1, 1, 1, static_cast<float>(k % 5) / 4});
             lines[static_cast<std::size_t>(k % 8)]->SetText("第" + std::to_string(k) + "击");
             spark->GetTransform().SetLocalRotation({0, 0, static_cast<float>(k) * 41});
         }},
    };
    // The steps share one world and are not undone, so each starts from what the one before left,
    // and their order matters.
    for (const auto& [what, step] : steps) {
        SCOPED_TRACE(what);
        for (int k = 0; k < 10; ++k) {
            step(k);
            Frame();
        }
        EXPECT_FALSE(Frame()) << "a frame where nothing changed draws nothing";
    }
    // Thirteen steps of ten frames make 130 frames, so the bound asks for nearly half of them to
    // be drawn in part.
    EXPECT_GT(stats.framesPartial, 60u) << "most of these frames change only a part";
    // Only scenery moved: drawn when its turn comes, still in part.
    Scroll(0.02f);
    // Waits a little longer than one scenery interval; drawn sooner, a frame in which only scenery
    // moved would be put off and Frame would return false.
    SDL_Delay(1000 / Engine::SdlRenderer::SceneryFramesPerSecond + 10);
    // Copied by value, because stats changes with the next frame.
    const auto before = stats.framesPartial;
    EXPECT_TRUE(Frame());
    EXPECT_EQ(stats.framesPartial, before + 1);
}

// A window of another shape letterboxes the frame; the changed rectangles stay inside it.
TEST_F(SdlChangedRectsTest, ALetterboxedFrameDrawnInPartIsTheFrameDrawnWhole) {
    // The frame is 9 by 16. At 700 x 1000 it is 562.5 pixels wide, leaving about 69 on either
    // side; at 480 x 1000 it is about 853 high, leaving about 73 above and below.
    for (auto [w, h] : {std::pair{700, 1000}, std::pair{480, 1000}}) {
        Open(w, h);
        Frame();
        for (int k = 0; k < 12; ++k) {
            Move(*model, {5, 0});
            Move(*bar, {5, 0});
            number->SetText(std::to_string(k));
            spark->GetTransform().SetLocalRotation({0, 0, static_cast<float>(k) * 17});
            if (k % 4 == 0)
                Scroll(0.01f);
            Frame();
        }
        EXPECT_GT(partial->drawer->GetStats().framesPartial, 8u) << w << " x " << h;
        const int left = static_cast<int>(std::lround(partial->drawer->OffsetX()));
        const int top = static_cast<int>(std::lround(partial->drawer->OffsetY()));
        // An empty list stands for a frame presented whole, and the loop below would then check
        // nothing.
        ASSERT_FALSE(partial->drawer->Changed().empty());
        for (const SDL_Rect& r : partial->drawer->Changed()) {
            EXPECT_GE(r.x, left);
            // The bars on opposite sides are equally wide, so the same offset bounds the far edge.
            EXPECT_LE(r.x + r.w, w - left);
            EXPECT_GE(r.y, top);
            EXPECT_LE(r.y + r.h, h - top);
        }
    }
}

TEST_F(SdlChangedRectsTest, ASmallChangeDrawsAndPresentsOnlyItsRectanglesAndALargeOneDrawsWhole) {
    const auto& stats = partial->drawer->GetStats();
    const auto& changed = partial->drawer->Changed();
    // Two frames at rest: the stretched pictures are drawn from their scaled copies from now on.
    Move(*model, {2, 0});
    Frame();
    Frame();
    // The shadow lies well below the number, so their changes stay two separate rectangles. Moving
    // 10 units shifts it by 5 window pixels.
    Move(*shadow, {10, 0});
    number->SetText("-7");
    ASSERT_TRUE(Frame());
    ASSERT_EQ(changed.size(), 2u) << "the shadow's and the number's";
    // A twentieth of the frame is 25920 pixels; the moved shadow needs about 125 x 30 of them.
    EXPECT_LT(stats.areaDrawn, static_cast<std::uint64_t>(Width * Height / 20));
    // A line of the log moves out of its view, then on outside it: the second move touches no
    // pixel, and nothing is drawn or presented.
    lines[3]->GetTransform().SetAnchoredPosition({0, -3000});
    // Leaving the view still has to be drawn, because the line must be erased where it stood.
    EXPECT_TRUE(Frame());
    lines[3]->GetTransform().SetAnchoredPosition({0, -3100});
    EXPECT_FALSE(Frame());
    // The sky and the panel change colour: the whole frame is drawn, and presented whole.
    for (const char* name : {"Sky", "Panel"}) canvas->Find(name)->GetComponent<Engine::Image>()->SetColor({0.9f, 0.9f, 1, 1});
    ASSERT_TRUE(Frame());
    // The list is empty although a frame was drawn: that means the whole window is to be
    // presented. What tells it from a frame with nothing to do is Frame's return value.
    EXPECT_TRUE(changed.empty());
    EXPECT_EQ(stats.areaDrawn, static_cast<std::uint64_t>(Width * Height));
    // The reference never draws in part.
    EXPECT_EQ(whole->drawer->GetStats().framesPartial, 0u);
}

}  // namespace
