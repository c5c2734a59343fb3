/*
 * Splits text with colour tags into runs and compares them with the expected text and colour of
 * each, covering nested, unclosed and malformed tags.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"

namespace {

using Engine::Color;
using TextRun = Engine::Text::Run;

TEST(TextRunsTest, ColourTagsCutTheTextIntoRunsOfTheirColour) {
    // The channels are the tags' hex bytes over 255: F0, 8A and 2C are 240, 138 and 44.
    const Color white{1, 1, 1, 1}, orange{240 / 255.0f, 138 / 255.0f, 44 / 255.0f, 1},
        blue{74 / 255.0f, 143 / 255.0f, 224 / 255.0f, 1};
    // A closing tag returns to the colour outside it, so c is orange again after the blue b. A
    // five digit colour or a stray closing tag stays in the text as written.
    struct Case {
        const char* rich;
        std::vector<TextRun> runs;
    } cases[] = {
        {"plain", {{"plain", white}}},
        {"我使用<color=#F08A2C>烈焰斩</color>造成", {{"我使用", white}, {"烈焰斩", orange}, {"造成", white}}},
        {"<color=#F08A2C>a<color=#4A8FE0>b</color>c</color>d",
         {{"a", orange}, {"b", blue}, {"c", orange}, {"d", white}}},
        {"<color=#F08A2C>unclosed", {{"unclosed", orange}}},
        {"<color=#F08A2>bad</color>", {{"<color=#F08A2>bad</color>", white}}},
        {"a</color>b", {{"a</color>b", white}}},
        {"", {}},
    };
    for (auto& c : cases) EXPECT_EQ(Engine::Text::ColorRuns(c.rich, white), c.runs) << c.rich;

    // The text's alpha carries over to tagged runs, so a fading line fades whole.
    auto faded = Engine::Text::ColorRuns("<color=#F08A2C>x</color>", {1, 1, 1, 0.5f});
    ASSERT_EQ(faded.size(), 1u);
    EXPECT_FLOAT_EQ(faded[0].color.a, 0.5f);
}

}  // namespace
