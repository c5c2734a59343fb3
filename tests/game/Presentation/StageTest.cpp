// Every hero of the shipped professions against every shipped model, as the battle stages them:
// nobody covers the other's body or bar, at home or when one strikes the other, and both bars
// stay on screen. The models are read from the content, so a model added there is covered.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "Runtime/BattleLogic/Roles/AnimationObject.h"
#include "Runtime/BattleLogic/Stage/ModelStaging.h"
#include "Runtime/BattleLogic/Stage/StageLayout.h"
#include "engine/ui/Image.h"
#include "game/Presentation/PresentationFixture.h"

namespace {

namespace fs = std::filesystem;
using Runtime::BattleLogic::Roles::AnimationObject;
using Runtime::BattleLogic::Stage::ModelStaging;
using Runtime::BattleLogic::Stage::StageLayout;
using Box = StageLayout::Box;

nlohmann::json ReadJson(const fs::path& file) {
    std::ifstream in(file);
    return nlohmann::json::parse(in);
}

std::vector<std::string> ModelKeys() {
    std::vector<std::string> keys;
    for (const auto& file : fs::directory_iterator(fs::path(TEST_SOURCE_DIR) / "content/templates/models"))
        if (file.path().extension() == ".json")
            keys.push_back(file.path().stem().string());
    std::sort(keys.begin(), keys.end());
    return keys;
}

std::vector<std::string> HeroKeys() {
    std::vector<std::string> keys;
    for (const auto& file :
         fs::directory_iterator(fs::path(TEST_SOURCE_DIR) / "content/data/ProfessionConfig"))
        keys.push_back(ReadJson(file.path())["modelKey"].get<std::string>());
    std::sort(keys.begin(), keys.end());
    return keys;
}

// What the window draws of a model: every visible picture but its shadow on the ground.
Box Drawn(const Engine::SceneObject& model) {
    constexpr float inf = std::numeric_limits<float>::infinity();
    Box box{inf, -inf, inf, -inf};
    std::vector<Engine::Image*> images;
    model.GetComponentsInChildren(images);
    for (const Engine::Image* image : images) {
        if (image->GetColor().a <= 0 || image->GetSceneObject().Name() == "Shadow")
            continue;
        const auto place = image->GetTransform().CanvasPlacement();
        const float c = std::abs(std::cos(place.angle * 3.14159265f / 180)),
                    s = std::abs(std::sin(place.angle * 3.14159265f / 180));
        const float w = (place.size.x * c + place.size.y * s) / 2,
                    h = (place.size.x * s + place.size.y * c) / 2;
        box = {std::min(box.left, place.centre.x - w), std::max(box.right, place.centre.x + w),
               std::min(box.bottom, place.centre.y - h), std::max(box.top, place.centre.y + h)};
    }
    return box;
}

float Height(const Box& box) { return box.top - box.bottom; }

// The scale a fight's pair shares: the stage's when both fit, the largest that fits when not,
// and never a hero under a fifth of the screen; an enemy too wide even then shrinks alone.
TEST(StageLayoutTest, APairSharesTheLargestScaleThatFitsWithTheHeroAFifthOfTheScreenAtLeast) {
    using Extent = Runtime::BattleLogic::Stage::ModelExtent;
    const Extent hero{60, 70, 0, 250};
    struct Case {
        const char* what;
        Extent enemy;
        float scale;
    };
    const Case cases[] = {
        {"fits at the stage's scale", {100, 100, 0, 300}, StageLayout::ModelScale},
        {"too wide: both smaller", {150, 230, 0, 400}, 920.0f / 510},
        {"too tall: both smaller", {100, 100, 0, 500}, StageLayout::MaxModelHeight / 500},
        {"far too wide: the hero at its smallest", {300, 400, 0, 400}, 384.0f / 250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const float scale = StageLayout::FightScale(hero, c.enemy);
        EXPECT_NEAR(scale, c.scale, 1e-4f);
        const StageLayout::Place h = StageLayout::PlaceHero(hero, scale);
        const StageLayout::Place e = StageLayout::PlaceEnemy(c.enemy, h);
        EXPECT_GE(h.extent.Height(), StageLayout::MinHeroHeight - 0.01f);
        EXPECT_GE(e.x - e.extent.front - (h.x + h.extent.front), StageLayout::MinGap - 0.01f);
        EXPECT_LE(e.x + e.extent.back, StageLayout::HalfWidth - StageLayout::EdgeRoom + 0.01f);
        if (c.scale < 384.0f / 250 + 1e-3f)
            EXPECT_LT(e.scale, h.scale) << "only the enemy shrinks further";
        else
            EXPECT_EQ(e.scale, h.scale);
    }
}

class StageTest : public PresentationTest {
  protected:
    void SetUp() override {
        PresentationTest::SetUp();
        // The points stand where the battle scene puts them: on the ground line.
        const auto scene = ReadJson(fs::path(TEST_SOURCE_DIR) / "content/scenes/scene battle.json");
        for (const auto& root : scene["roots"])
            for (const auto& point : root.value("children", nlohmann::json::array())) {
                const auto at = point["rect"]["anchoredPosition"];
                GameCanvas()
                    .Find(point["name"].get<std::string>())
                    ->GetTransform()
                    .SetAnchoredPosition({at[0].get<float>(), at[1].get<float>()});
            }
        groundY = GameCanvas().Find("PlayerPoint")->GetTransform().AnchoredPosition().y;
        const auto window = ReadJson(fs::path(TEST_SOURCE_DIR) / "content/templates/windows/UIBattle.json");
        for (const auto& child : window["children"][0]["children"])
            if (child["name"] == "Background")
                panelTop = -960 + child["rect"]["sizeDelta"][1].get<float>();
    }

    // The two bars over the models as they stand now.
    std::pair<Box, Box> Bars(const Engine::SceneObject& hero, const Engine::SceneObject& enemy) const {
        const float tallest = std::max(hero.GetComponent<AnimationObject>()->Extent().top,
                                       enemy.GetComponent<AnimationObject>()->Extent().top);
        auto bar = [tallest](const Engine::SceneObject& model, bool isHero) {
            return StageLayout::BarBox(
                StageLayout::BarCentre(model.GetTransform().CanvasPivot(), tallest, isHero));
        };
        return {bar(hero, true), bar(enemy, false)};
    }

    // Nobody covers the other's body or bar; both bars on screen, above the bottom panel.
    void ExpectApart(const Engine::SceneObject& hero, const Engine::SceneObject& enemy,
                     const char* moment) const {
        SCOPED_TRACE(moment);
        const Box h = Drawn(hero), e = Drawn(enemy);
        const auto [heroBar, enemyBar] = Bars(hero, enemy);
        EXPECT_FALSE(h.Overlaps(e)) << "bodies " << h.right << " / " << e.left;
        EXPECT_FALSE(heroBar.Overlaps(enemyBar));
        EXPECT_FALSE(e.Overlaps(heroBar)) << "the enemy covers the hero's bar";
        EXPECT_FALSE(h.Overlaps(enemyBar)) << "the hero covers the enemy's bar";
        for (const Box& bar : {heroBar, enemyBar}) {
            EXPECT_GE(bar.left, -540.0f);
            EXPECT_LE(bar.right, 540.0f);
            EXPECT_GE(bar.bottom, panelTop);
            EXPECT_LE(bar.top, 960.0f);
        }
    }

    float groundY = 0, panelTop = -960;
};

TEST_F(StageTest, EveryHeroAndEveryModelStandApartStrikeWithoutCoveringAndKeepTheirBarsOnScreen) {
    const std::vector<std::string> heroes = HeroKeys(), models = ModelKeys();
    ASSERT_FALSE(heroes.empty());
    ASSERT_GE(models.size(), 17u);
    for (const std::string& heroKey : heroes)
        for (const std::string& enemyKey : models) {
            SCOPED_TRACE(heroKey + " against " + enemyKey);
            Engine::SceneObject& hero = LoadModel(heroKey, *GameCanvas().Find("PlayerPoint"));
            Engine::SceneObject& enemy = LoadModel(enemyKey, *GameCanvas().Find("EnemyPoint"));
            const float drawnRatio = Height(Drawn(enemy)) / Height(Drawn(hero));
            StageLayout::Place heroPlace = ModelStaging::StandHero(hero);
            ModelStaging::StandEnemy(enemy, &hero, heroPlace);
            auto& heroModel = *hero.GetComponent<AnimationObject>();
            auto& enemyModel = *enemy.GetComponent<AnimationObject>();
            enemyModel.FaceLeft(true);

            const Box h = Drawn(hero), e = Drawn(enemy);
            EXPECT_GE(Height(h), 0.2f * 1920 - 1) << "the hero stands a fifth of the screen tall";
            // Size shows threat: the stage keeps the enemy's height against the hero's. Only an
            // enemy too big beside a hero at its smallest is drawn smaller, and then it fills
            // its room or stands as tall as the stage allows.
            EXPECT_LE(Height(e) / Height(h), 1.001f * drawnRatio);
            if (Height(e) / Height(h) < 0.999f * drawnRatio) {
                EXPECT_NEAR(Height(h), StageLayout::MinHeroHeight, 1) << "drawn " << drawnRatio;
                const bool fillsRoom = std::abs(e.left - h.right - StageLayout::MinGap) < 1 &&
                                       std::abs(e.right - (StageLayout::HalfWidth - StageLayout::EdgeRoom)) < 1;
                const bool tallest = std::abs(e.top - groundY - StageLayout::MaxModelHeight) < 0.01f * Height(e);
                EXPECT_TRUE(fillsRoom || tallest) << e.left - h.right << " apart, " << Height(e) << " tall";
            }
            EXPECT_NEAR(h.bottom, groundY, 0.08f * (h.top - h.bottom)) << "on the ground";
            EXPECT_GE(e.left - h.right, StageLayout::MinGap - 1) << "room between them";
            EXPECT_GE(h.left, -540.0f);
            EXPECT_LE(e.right, 540.0f) << "the enemy whole on screen";
            ExpectApart(hero, enemy, "at home");

            // Each strikes the other where the stage says it stops: touching, not covering.
            auto strikeAt = [](AnimationObject& attacker, bool isHero, AnimationObject& target) {
                const float x = StageLayout::StrikeX(attacker.Extent(), isHero, target.Extent(),
                                                     target.GetTransform().CanvasPivot().x);
                auto& t = attacker.GetTransform();
                const float pointX = t.Parent()->AnchoredPosition().x;
                t.SetAnchoredPosition({x - pointX, 0});
            };
            strikeAt(heroModel, true, enemyModel);
            const Box heroStrikes = Drawn(hero);
            EXPECT_GT(heroStrikes.right, Drawn(enemy).left - 2 * StageLayout::StrikeGap) << "within reach";
            ExpectApart(hero, enemy, "the hero strikes");
            hero.GetTransform().SetAnchoredPosition({heroModel.HomeX(), 0});
            strikeAt(enemyModel, false, heroModel);
            ExpectApart(hero, enemy, "the enemy strikes");

            test.World().Destroy(hero);
            test.World().Destroy(enemy);
            test.Step();
        }
}

}  // namespace
