/*
 * Writes the defeat notice into the dialog's title on start, and does nothing when there is no
 * title.
 */
#include "Runtime/WindowLogic/BattleWindowPart/DefeatDialog.h"

#include "engine/ui/Text.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::DefeatDialog)

namespace Runtime::WindowLogic::BattleWindowPart {

void DefeatDialog::OnStarted() {
    if (TitleTxt())
        TitleTxt()->SetText("游戏失败");
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
