// The packed form of templates the packer writes into bundles: it builds what the JSON builds, and
// damage is refused as the JSON's is, naming the address.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplatePacking.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using Bytes = std::vector<std::byte>;

// Every kind of value and member a template holds.
const char* windowJson = R"({
  "name": "Window", "layer": -3,
  "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.25, 1], "sizeDelta": [12345.5, 0]},
  "components": [{"type": "Canvas", "sortingLayer": "Ui", "sortingOrder": -7}],
  "children": [
    {"name": "Ok", "rect": {"anchoredPosition": [0, -100], "sizeDelta": [200, 80]},
     "components": [{"type": "Image", "color": "#336699"}, {"type": "Button"}],
     "children": [{"name": "标签", "components": [{"type": "Text", "text": "确定 ✓", "fontSize": 40}]}]},
    {"name": "Volume", "active": false, "transform": {"position": [1, 2, 3], "rotation": [0, 0, 90], "scale": [2, 2]},
     "components": [{"type": "Slider", "maxValue": 10, "value": 4, "wholeNumbers": true,
                     "extra": {"none": null, "big": 18446744073709551615, "list": [1.5, -2, "x", [[]], {}]}}]}
  ]
})";

// Goes through the JSON parser, so the bytes describe a template that was already accepted under
// the address W.
Bytes Packed(const char* json = windowJson) {
    return Engine::ObjectTemplate::ParseText("W", json)->Packed();
}

// Turns the outcome into text the tests can compare. Only a FormatError is caught, so any other
// exception escapes and fails the test. The word "accepted" cannot be mistaken for a refusal that
// begins with "W: ".
std::string RefusalOf(const Bytes& bytes) {
    try {
        Engine::ObjectTemplate::Parse("W", bytes);
    } catch (const Engine::FormatError& error) {
        return error.what();
    }
    return "accepted";
}

// Gives the offset of the first match, so damage can be aimed at a piece of text instead of a
// fixed position. The char is cast to a byte because char may be signed, and UTF-8 text has values
// above 127. A miss records a failure and returns the size of the bytes.
std::size_t Find(const Bytes& bytes, std::string_view text) {
    auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end(),
                          [](std::byte b, char c) { return b == static_cast<std::byte>(c); });
    EXPECT_NE(at, bytes.end()) << text;
    return static_cast<std::size_t>(at - bytes.begin());
}

TEST(TemplatePackingTest, APackedTemplateBuildsWhatItsJsonBuilds) {
    const Bytes packed = Packed();
    ASSERT_TRUE(Engine::TemplatePacking::IsPacked(packed));
    auto unpacked = Engine::ObjectTemplate::Parse("W", packed);
    // Packing what was unpacked gives the same bytes: nothing of the tree was lost on the way.
    EXPECT_EQ(unpacked->Packed(), packed);

    TestWorld test;
    auto& window = unpacked->Instantiate(nullptr);
    EXPECT_EQ(window.Layer(), -3);
    EXPECT_FLOAT_EQ(window.GetTransform().SizeDelta().x, 12345.5f);
    EXPECT_EQ(window.Find("Ok/标签")->GetComponent<Engine::Text>()->GetText(), "确定 ✓");
    // Volume is inactive, yet Find still has to return it.
    auto* volume = window.Find("Volume");
    EXPECT_FALSE(volume->ActiveSelf());
    EXPECT_EQ(volume->GetComponent<Engine::Slider>()->Value(), 4);
    EXPECT_FLOAT_EQ(volume->GetTransform().LocalPosition().z, 3);

    const char* sceneJson = R"({"roots": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}]}]})";
    auto scene = Engine::SceneTemplate::ParseText("S", sceneJson);
    // Scenes are compared as bytes only: packing, reading and packing again must give the same
    // result.
    EXPECT_EQ(Engine::SceneTemplate::Parse("S", scene->Packed())->Packed(), scene->Packed());
}

TEST(TemplatePackingTest, EveryCutOfAPackedTemplateIsRefusedNamingIt) {
    const Bytes packed = Packed();
    // Starts at one byte and stops one short of the full length, so neither the empty input nor
    // the whole template is among the cuts.
    for (std::size_t length = 1; length < packed.size(); ++length) {
        const std::string refusal = RefusalOf(Bytes(packed.begin(), packed.begin() + length));
        ASSERT_EQ(refusal.rfind("W: ", 0), 0u) << "cut at " << length << ": " << refusal;
    }
}

TEST(TemplatePackingTest, DamageIsRefusedWithWhatIsWrong) {
    const Bytes packed = Packed();
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* expected;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Bytes 4 and 5 are fixed places for the version and the kind; the other places are found
    // through nearby text. The count case overwrites the length byte in front of "Window". 0xFF
    // gives 127 and says that another byte follows, which is 'W' (87), so the count reads as 127 +
    // 87 * 128 = 11263, far more than the bytes left.
    const Case cases[] = {
        {"version", [](Bytes& b) { b[4] = std::byte{9}; }, "W: damaged packed template at byte 4: version 9"},
        {"a scene's bytes", [](Bytes& b) { b[5] = std::byte{1}; }, "a scene where a template belongs"},
        {"a byte past the end", [](Bytes& b) { b.push_back(std::byte{0}); }, "bytes after its end"},
        {"component type", [&](Bytes& b) { b[Find(packed, "Slider") + 5] = std::byte{'!'}; },
         "W: Window/Volume: unknown component type 'Slide!'"},
        {"not a float",
         [&](Bytes& b) {
             // Steps over the 6 letters of the name, then 1 + 4 bytes and eight four-byte floats,
             // 43 bytes in all, to land on the first number of sizeDelta. A change to the packed
             // layout before that field moves this offset.
             auto at = b.begin() + static_cast<std::ptrdiff_t>(Find(packed, "Window") + 6 + 1 + 4 + 4 * 8);
             std::memcpy(&*at, &nan, sizeof nan);
         },
         "W: Window: field 'sizeDelta' must be numbers a float can hold"},
        {"text not UTF-8", [&](Bytes& b) { b[Find(packed, "确定")] = std::byte{0xFF}; }, "text that is not UTF-8"},
        {"a count past the end", [&](Bytes& b) { b[Find(packed, "Window") - 1] = std::byte{0xFF}; },
         "a count of 11263 with"},
    };
    for (const Case& c : cases) {
        // Every case damages a fresh copy, and offsets are searched in the untouched bytes, so
        // cases do not affect one another.
        Bytes damaged = packed;
        c.damage(damaged);
        EXPECT_NE(RefusalOf(damaged).find(c.expected), std::string::npos) << c.name << ": " << RefusalOf(damaged);
    }
    // Any byte changed anywhere either still reads as a template or is refused by name.
    for (std::size_t at = 0; at < packed.size(); ++at)
        for (std::uint8_t flip : {0x01, 0x80, 0xFF}) {
            Bytes damaged = packed;
            // None of the three masks is zero, so the byte really changes: the lowest bit, the
            // highest bit or all eight. The highest bit can make a one-byte count run on into the
            // next byte.
            damaged[at] ^= std::byte{flip};
            const std::string refusal = RefusalOf(damaged);
            // Acceptance is a valid outcome here, since a changed letter in a name still reads as
            // a template.
            ASSERT_TRUE(refusal == "accepted" || refusal.rfind("W: ", 0) == 0) << at << ": " << refusal;
        }
}

// Reading recurses, so nesting is bounded as in the JSON: a deep value is refused, not a crash.
TEST(TemplatePackingTest, NestingIsLimitedAsInTheJson) {
    // The 400 nested arrays sit in a member of the component, and the JSON parser still accepts
    // that depth.
    const std::string json = R"({"name": "W", "components": [{"type": "Text", "x": )" + std::string(400, '[') +
                             std::string(400, ']') + "}]}";
    Bytes packed = Packed(json.c_str());
    EXPECT_EQ(RefusalOf(packed), "accepted");
    // Each [ is packed as an array tag and a count of one; 200 more levels than the JSON allows.
    Bytes levels;
    for (int i = 0; i < 200; ++i) levels.insert(levels.end(), {std::byte{7}, std::byte{1}});
    // Finds the first ten levels in a row, which is where the nested arrays start. The extra
    // levels go in front of them, each holding the next as its one element, so the bytes stay well
    // formed and only the depth is wrong: 200 + 400 = 600 levels, over the limit of 544.
    const auto at = std::search(packed.begin(), packed.end(), levels.begin(), levels.begin() + 20);
    packed.insert(at, levels.begin(), levels.end());
    EXPECT_NE(RefusalOf(packed).find("values nested deeper than 544 levels"), std::string::npos)
        << RefusalOf(packed);
}

}  // namespace
