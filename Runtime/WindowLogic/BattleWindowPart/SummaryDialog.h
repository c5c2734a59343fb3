#pragma once
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/WindowLogic/Base/BaseDialog.h"
#include "Runtime/WindowLogic/Base/CButton.h"

namespace Runtime::WindowLogic::BattleWindowPart {

// The end of a run on one panel: its outcome and coin reward, the seed, why a lost run was lost,
// and the way home. A won run has its moment: the hero cheers, the coins count up to the reward
// and the win sound plays, with the level it unlocked.
class SummaryDialog : public Base::BaseDialog {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "SummaryDialog")

    void HandleMessage(const EventDefine::UIEventDefine::InBattleUI::SummaryDialogShow& m);
    void Back();
    void Double();
    // The way home: the summary has no close button.
    Base::CButton* MainButton() const override { return backButton.Get(); }

    static constexpr float CountSeconds = 1.0f;
    // The panel's column, in canvas units: where its first line under the reward starts, the gap
    // between lines, and what the panel holds below its last line (the way home and the margins
    // of the title and content).
    static constexpr float FirstLineTop = 285, LineGap = 20, BelowLines = 390;
    // The why-lost box: its line height in font sizes, and its margins above and below the text.
    static constexpr float WhyLineHeight = 1.3f, WhyPadding = 50;

    int Amount() const { return amout; }
    Engine::Text* TxtAmount() const { return txtAmount.Get(); }
    Base::CButton* BackButton() const { return backButton.Get(); }

  protected:
    void OnCreated() override;
    void OnUpdate() override;

  private:
    void ShowRun(bool defeat);
    void Celebrate();
    void ShowAmount(int shown);
    void LayOut();

    int amout = 0;
    Engine::Ref<Engine::Text> txtAmount;
    Engine::Ref<Base::CButton> doubleButton, backButton;
    // The run's seed and, after a defeat, why the run was lost (the recorded run).
    Engine::Ref<Engine::Text> txtSeed, txtWhyLost;
    Engine::Ref<Engine::SceneObject> whyLost;
    Engine::Ref<Engine::Text> txtUnlock;
    // The highest level open when the run began: a win that raises it unlocked a level.
    int maxLevelAtStart = 0;
    float counted = -1;  // seconds of the count so far, or below 0 when no count runs
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
