// The dialog base, pooled tips, the one-line tip and the Chinese property names.
#include <gtest/gtest.h>

#include "Runtime/Utils/SimpleTip.h"
#include "Runtime/Utils/TipUtil.h"
#include "Runtime/Utils/TranslateUtil.h"
#include "Runtime/WindowLogic/Base/BaseDialog.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/core/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/Text.h"
#include "support/TestWorld.h"

namespace {

using namespace Runtime::Utils;
using Runtime::Data::PlayerPropertyEnum;
using Runtime::Data::RolePropertyEnum;

// Looks at the whole parent chain, so a button that is active itself but sits in a hidden dialog
// counts as not visible. Null counts as not visible too.
bool Visible(Engine::Component* c) {
    return c && c->GetSceneObject().ActiveInHierarchy();
}

// Every registered dialog, built on the base's fixed children alone, closes by its close button
// when it shows one: a derived dialog cannot leave the button without its listener.
TEST(BaseDialogTest, EveryDerivedDialogClosesByItsCloseButton) {
    using Runtime::WindowLogic::Base::BaseDialog;
    std::vector<std::string> dialogs;
    {
        // The scan has its own scope so that its world is gone before the loop below makes others.
        // The created components are temporary; just the names are kept.
        TestWorld scan;
        for (const std::string& name : Engine::ComponentRegistry::Names())
            if (dynamic_cast<BaseDialog*>(Engine::ComponentRegistry::Create(name).get()))
                dialogs.push_back(name);
    }
    // Guards against a hollow pass: with an empty list the loop below would test nothing.
    EXPECT_GE(dialogs.size(), 10u) << "every dialog class is registered";
    for (const std::string& name : dialogs) {
        SCOPED_TRACE(name);
        TestWorld test;
        // The children are built before the dialog is added, so they exist whenever the base looks
        // them up. Their names and nesting must match the base's fixed layout.
        Engine::SceneObject& root = test.World().CreateObject("Dialog");
        Engine::SceneObject& plate = root.CreateChild("Visible").CreateChild("BasePlate");
        plate.CreateChild("bg");
        plate.CreateChild("Title").CreateChild("Info").AddComponent<Engine::Text>();
        plate.CreateChild("Close");
        // The unchecked cast relies on the dynamic_cast above, which let through just the names
        // that create a BaseDialog.
        auto& dialog = static_cast<BaseDialog&>(root.AddComponent(Engine::ComponentRegistry::Create(name)));
        test.Step();
        dialog.Show();
        ASSERT_TRUE(dialog.IsShown());
        ASSERT_NE(dialog.CloseBtn(), nullptr);
        if (!dialog.CloseBtn()->IsActiveAndEnabled())
            continue;  // a dialog left only by its own buttons hides the close button
        dialog.CloseBtn()->Click();
        test.Step();
        EXPECT_FALSE(dialog.IsShown());
    }
}

TEST(TipTest, EachTipHasItsOwnPooledDialogAndButtonsRunCallerActionsThenReturnIt) {
    TestWorld test;
    std::vector<std::string> calls;
    TipProperty first("标题", "内容");
    // The first tip has a release action but no back action, the second a confirm action but no
    // release. Each click therefore adds exactly one entry to calls, which shows whose action ran.
    first.HasConfirm = false;
    first.ReleaseAction = [&] { calls.push_back("release1"); };
    TipUtil::TipDialog* a = TipUtil::Tip(first);
    TipProperty second("再问", "确定吗");
    second.ConfirmAction = [&] { calls.push_back("confirm2"); };
    // Requested while the first tip is still open, so the pool must not hand out the same dialog.
    TipUtil::TipDialog* b = TipUtil::Tip(second);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_FALSE(Visible(a->ConfirmButton()));
    EXPECT_TRUE(Visible(a->BackButton()));
    EXPECT_EQ(a->TitleText()->GetText(), "标题");
    EXPECT_EQ(b->InfoText()->GetText(), "确定吗");

    b->ConfirmButton()->Click();
    EXPECT_EQ(calls, std::vector<std::string>{"confirm2"});
    EXPECT_FALSE(b->Visible()->ActiveSelf()) << "returned to the pool";
    EXPECT_TRUE(a->Visible()->ActiveSelf()) << "the other tip is untouched";

    a->BackButton()->Click();  // no back action: only the return and the caller's release
    EXPECT_EQ(calls, (std::vector<std::string>{"confirm2", "release1"}));

    // Both dialogs are back in the pool, and the test leaves open which one is reused. If it is
    // the first, its confirm button was hidden, so the new tip has to show it again.
    TipUtil::TipDialog* again = TipUtil::Tip(TipProperty("三", "四"));
    EXPECT_TRUE(again == a || again == b) << "taken from the pool";
    EXPECT_TRUE(Visible(again->ConfirmButton()) && Visible(again->BackButton()));
    EXPECT_EQ(again->ConfirmButton()->GetSceneObject().GetComponentInChildren<Engine::Text>()->GetText(),
              "确认");
}

TEST(SimpleTipTest, HidesAfterASecondOfGameTimeAndIsRemadeAfterASceneChange) {
    TestWorld test;
    SimpleTip::Show("广告未加载中!");
    SimpleTip* tip = SimpleTip::Instance();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->TipText()->GetText(), "广告未加载中!");
    // At scale 0 no game time passes, so 120 steps must not hide the tip. At scale 1, 62 steps are
    // just over a second if there are 60 steps a second.
    Engine::Time::SetTimeScale(0);
    test.Step(120);
    EXPECT_TRUE(tip->GetSceneObject().ActiveSelf()) << "paused time keeps it up";
    Engine::Time::SetTimeScale(1);
    test.Step(62);
    EXPECT_FALSE(tip->GetSceneObject().ActiveSelf());
    // The tip goes with its scene and Instance() becomes null, so the pointer kept above must not
    // be used from here on.
    test.World().ReplaceActiveScene("next");
    EXPECT_EQ(SimpleTip::Instance(), nullptr);
    SimpleTip::Show("再来");
    EXPECT_NE(SimpleTip::Instance(), nullptr);
}

TEST(TranslateUtilTest, NamesPropertiesInChinese) {
    // The second argument is appended as it stands, so the caller supplies the colon and the
    // space.
    EXPECT_EQ(TranslateUtil::Translate(RolePropertyEnum::Hp, ": "), "生命值: ");
    EXPECT_EQ(TranslateUtil::Translate(RolePropertyEnum::HpRecover, ""), "生命恢复");
    // Ties the number 42 to its name, as the last check does with 9: renumbering either enum value
    // fails here.
    EXPECT_EQ(TranslateUtil::Translate(static_cast<RolePropertyEnum>(42), ":"), "暴击伤害:");
    EXPECT_EQ(TranslateUtil::Translate(PlayerPropertyEnum::CopperAdd, ""), "财富成长");
    EXPECT_EQ(TranslateUtil::Translate(static_cast<PlayerPropertyEnum>(9), ""), "技能展示数量");
}

}  // namespace
