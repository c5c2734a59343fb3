/*
 * Checks the limits that sprite sheets and page images are held to when they are parsed. Sheets
 * are given as JSON text and images as a hand-made PNG header, so the tests need no files and no
 * asset package. Good input is read back field by field, and bad input has to end in a
 * FormatError.
 */
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/SpriteSheetAsset.h"
#include "engine/assets/TextureAsset.h"
#include "engine/core/Errors.h"

namespace {

// The span views the string's bytes without copying them, so json has to live through the call.
// The temporaries passed below do, as they last to the end of the full expression.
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

    // Each fragment here completes a sprite that is otherwise valid, so it alone causes the
    // refusal. In the second list sums matter too: x 4000 and width 200 are each below 4096 but
    // reach 4200, and a border of 9 does not fit a width of 8.
    for (const char* bad : {R"("pivot": [0.5])", R"("border": [1, 2, 3])", R"("border": [1, 2, 3, -4])",
                            R"("image": 3)", R"("opaque": 1)"})
        EXPECT_THROW(
            Parse(
                std::string(R"({"image": "p", "sprites": [{"name": "A", "x": 0, "y": 0, "w": 1, "h": 1, )") +
                bad + "}]}"),
            Engine::FormatError)
            << bad;
    // Numbers no packed sheet holds: they would overflow the renderer's sums or place nothing.
    for (const char* bad :
         {R"("x": 2147483647, "y": 0, "w": 2147483647, "h": 1)", R"("x": 4000, "y": 0, "w": 200, "h": 1)",
          R"("x": 0, "y": 0, "w": 1, "h": 4097)", R"("x": 0, "y": 0, "w": 8, "h": 8, "pivot": [1e300, 0])",
          R"("x": 0, "y": 0, "w": 8, "h": 8, "border": [2147483647, 0, 0, 0])",
          R"("x": 0, "y": 0, "w": 8, "h": 8, "border": [9, 0, 0, 0])"})
        EXPECT_THROW(Parse(std::string(R"({"image": "p", "sprites": [{"name": "A", )") + bad + "}]}"),
                     Engine::FormatError)
            << bad;
}

TEST(SpriteSheetTest, AnImageHeaderClaimingMoreThanAPageIsRefusedBeforeDecoding) {
    // Builds 24 bytes: the signature, the chunk length 13 and IHDR, then width and height, with no
    // pixel data after them. Accepting this means the size is judged from the header alone.
    auto png = [](std::uint32_t w, std::uint32_t h) {
        std::vector<std::byte> bytes;
        for (int b : std::initializer_list<int>{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I',
                                                'H', 'D', 'R'})
            bytes.push_back(std::byte(b));
        // PNG stores numbers high byte first, so 4096 (0x1000) becomes 00 00 10 00.
        for (std::uint32_t v : {w, h})
            for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(std::byte((v >> shift) & 0xFF));
        return bytes;
    };
    EXPECT_NO_THROW(Engine::TextureAsset::Parse("page", png(4096, 1024)));
    for (auto [w, h] : {std::pair{60000u, 60000u}, {4097u, 1u}, {0u, 10u}})
        EXPECT_THROW(Engine::TextureAsset::Parse("page", png(w, h)), Engine::FormatError) << w << "x" << h;
    auto notPng = png(10, 10);
    notPng[1] = std::byte('J');
    EXPECT_THROW(Engine::TextureAsset::Parse("page", notPng), Engine::FormatError);
    // Ten bytes end before the width, so the length has to be checked before the size is read.
    EXPECT_THROW(Engine::TextureAsset::Parse("page", std::span(notPng).first(10)), Engine::FormatError);
}

}  // namespace
