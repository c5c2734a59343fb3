#include <gtest/gtest.h>

#include <span>
#include <string>

#include "engine/assets/SpriteSheetAsset.h"
#include "engine/core/Errors.h"

namespace {

std::shared_ptr<Engine::SpriteSheetAsset> Parse(const std::string& json) {
    return Engine::SpriteSheetAsset::Parse(
        "Icons", std::span(reinterpret_cast<const std::byte*>(json.data()), json.size()));
}

TEST(SpriteSheetTest, SpritesKeepTheirPivotBorderPageAndOpacity) {
    auto sheet = Parse(R"({"image": "Icons_page0", "sprites": [
        {"name": "Coin", "x": 2, "y": 2, "w": 64, "h": 64, "pivot": [0.5, 0]},
        {"name": "Panel", "x": 70, "y": 2, "w": 120, "h": 90, "border": [20, 10, 20, 30], "image": "Icons_page1",
         "opaque": true}]})");
    ASSERT_EQ(sheet->Sprites.size(), 2u);
    auto& coin = *sheet->Sprites[0];
    EXPECT_EQ(coin.TextureAddress, "Icons_page0");
    EXPECT_EQ(coin.Pivot, (Engine::Vector2{0.5f, 0}));
    EXPECT_FALSE(coin.Border.Any());
    EXPECT_FALSE(coin.Opaque) << "blended unless the sheet says otherwise";
    auto& panel = *sheet->Sprites[1];
    EXPECT_EQ(panel.TextureAddress, "Icons_page1") << "a sprite on another page names it";
    EXPECT_EQ(panel.Pivot, (Engine::Vector2{0.5f, 0.5f})) << "the centre by default";
    EXPECT_EQ(panel.Border, (Engine::SpriteBorder{20, 10, 20, 30}));
    EXPECT_TRUE(panel.Opaque);

    for (const char* bad : {R"("pivot": [0.5])", R"("border": [1, 2, 3])", R"("border": [1, 2, 3, -4])",
                            R"("image": 3)", R"("opaque": 1)"})
        EXPECT_THROW(
            Parse(
                std::string(R"({"image": "p", "sprites": [{"name": "A", "x": 0, "y": 0, "w": 1, "h": 1, )") +
                bad + "}]}"),
            Engine::FormatError)
            << bad;
}

}  // namespace
