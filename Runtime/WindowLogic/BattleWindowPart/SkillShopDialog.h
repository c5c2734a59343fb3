#pragma once
#include <functional>
#include <vector>

#include "Runtime/Data/Skills/SkillData.h"
#include "Runtime/EventDefine/UIEventDefine.h"
#include "Runtime/WindowLogic/Base/BaseDialog.h"

namespace Engine {
class ScrollList;
}

namespace Runtime::WindowLogic::BattleWindowPart {

class SkillCommodity;

// The shop after a won fight: one card per offered skill, a redraw per rewarded video, a look
// at the hero's skills. Closing saves the run and plays the next node 7000 ms later.
class SkillShopDialog : public Base::BaseDialog {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.BattleWindowPart", "SkillShopDialog")

    static constexpr int NextDelayMs = 7000;

    SkillShopDialog();

    void OnShowSkillShop(const EventDefine::UIEventDefine::InBattleUI::CommonUiShow& message);
    // The summary ends the run: the shop goes and opens no more, without moving the run on.
    void OnSummary(const EventDefine::UIEventDefine::InBattleUI::SummaryDialogShow& message);
    void AddCard(int shopPriceCoefficient, Engine::SceneObject& t, const Data::Skills::SkillData& skillData);
    void Refresh();
    void Clear();
    void CloseDialog() override;

    const std::vector<Engine::Ref<SkillCommodity>>& SkillCardInfos() const { return skillCardInfos; }
    Engine::ScrollList* ScrollView() const { return scrollView.Get(); }
    Base::CButton* SkillInfo() const { return skillInfo.Get(); }
    Base::CButton* RefreshButton() const { return refresh.Get(); }

  protected:
    void OnCreated() override;
    void OnStarted() override;

  private:
    std::function<void()> nextAction;
    bool runOver = false;
    std::vector<Engine::Ref<SkillCommodity>> skillCardInfos;
    Engine::Ref<Engine::ScrollList> scrollView;
    Engine::Ref<Base::CButton> skillInfo;
    Engine::Ref<Base::CButton> refresh;
};

}  // namespace Runtime::WindowLogic::BattleWindowPart
