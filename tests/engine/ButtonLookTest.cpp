/*
 * Runs two buttons, one with its own pressed and disabled sprites and one without, through a table
 * of pressed and interactable flags. Each row sets both flags, because the same two objects serve
 * several rows and keep the state of the row before. LookOf then gets the image's sprite name and
 * an orange tint, and the look it returns is compared with the row.
 */
#include <gtest/gtest.h>

#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Button.h"
#include "support/TestWorld.h"

namespace {

TEST(ButtonLookTest, PressedAndDisabledButtonsShowTheirSpritesOrADarkerAndAGreyTint) {
    TestWorld test;
    auto& withSprites = Engine::ObjectTemplate::ParseText("A.json", R"({"name": "A", "components": [
        {"type": "Image", "sprite": "Btn"},
        {"type": "Button", "pressedSprite": "BtnDown", "disabledSprite": "BtnOff"}]})")
                            ->Instantiate(nullptr);
    auto& plain = Engine::ObjectTemplate::ParseText("B.json", R"({"name": "B", "components": [
        {"type": "Image", "sprite": "Btn"}, {"type": "Button"}]})")
                      ->Instantiate(nullptr);
    // The plain button's tints follow from this orange. Pressed multiplies it by 0.7, so 0.9 gives
    // 0.63. Disabled matches 0.8 * (0.3 * 0.9 + 0.59 * 0.6 + 0.11 * 0.2) = 0.5168 in all three
    // channels.
    const Engine::Color orange{0.9f, 0.6f, 0.2f, 1};
    struct Case {
        Engine::SceneObject* object;
        bool pressed, interactable;
        std::string sprite;
        Engine::Color tint;
    } cases[] = {
        {&withSprites, false, true, "", orange},
        {&withSprites, true, true, "BtnDown", orange},
        {&withSprites, false, false, "BtnOff", orange},
        {&withSprites, true, false, "BtnOff", orange},  // a disabled button never looks pressed
        {&plain, true, true, "", {0.63f, 0.42f, 0.14f, 1}},
        {&plain, false, false, "", {0.5168f, 0.5168f, 0.5168f, 1}},
    };
    for (auto& c : cases) {
        auto& button = *c.object->GetComponent<Engine::Button>();
        button.SetPressed(c.pressed);
        button.SetInteractable(c.interactable);
        auto look = button.LookOf("Btn", orange);
        EXPECT_EQ(look.sprite, c.sprite) << c.object->Name() << c.pressed << c.interactable;
        EXPECT_NEAR(look.tint.r, c.tint.r, 1e-4f) << c.object->Name() << c.pressed << c.interactable;
        EXPECT_NEAR(look.tint.b, c.tint.b, 1e-4f) << c.object->Name() << c.pressed << c.interactable;
    }
}

}  // namespace
