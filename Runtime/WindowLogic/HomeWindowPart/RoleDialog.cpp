/*
 * Lets the player browse professions by currentId, which stays apart from the selected role until
 * SelProfession stores it in UserManager. OnStarted runs three Init methods; each looks up its
 * controls and adds a step to refreshAction, and Refresh runs those steps in that order. Showing,
 * selecting and buying end in Refresh, while Left and Right go through Exchange, which refreshes
 * and then runs the steps meant for a page turn only. The model and the property lines are not
 * updated in place but destroyed and built again.
 */
#include "Runtime/WindowLogic/HomeWindowPart/RoleDialog.h"

#include <string>

#include "Runtime/BackgroundLogic/BgManager.h"
#include "Runtime/GameLogic/Managers/PayManager.h"
#include "Runtime/GameLogic/Managers/UserManager.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/IconUtil.h"
#include "Runtime/Utils/TranslateUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "Runtime/WindowLogic/HomeWindowPart/Parts/RolePropertyLine.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::HomeWindowPart::RoleDialog)

namespace Runtime::WindowLogic::HomeWindowPart {

using Base::CButton;
using Data::PlayerPropertyEnum;
using Data::RolePropertyEnum;
using GameLogic::Managers::PayManager;
using GameLogic::Managers::UserManager;
using Quenda::Toolkit::Extensions::TransformExtensions;

namespace {
void RunAll(const std::vector<std::function<void()>>& actions) {
    auto copy = actions;  // a step may rebuild what registered it
    for (auto& action : copy)
        if (action)
            action();
}

// The layer is set object by object, so the walk has to cover the whole subtree and not only its
// root.
void SetLayerRecursive(Engine::SceneObject& object, int layer) {
    object.SetLayer(layer);
    for (auto& child : object.Children()) SetLayerRecursive(*child, layer);
}

// Wraps f so that it runs only while self still refers to a dialog; stored steps and click
// handlers can then be called late without touching a raw this.
template <class F>
std::function<void()> Bind(Engine::Ref<RoleDialog> self, F f) {
    return [self, f] {
        if (self)
            f(*self.Get());
    };
}
}  // namespace

void RoleDialog::OnCreated() {
    userManager = &UserManager::Instance();
    lineTemplate = Utils::AssetsLoadUtil::LoadAsset<Engine::ObjectTemplate>("RoleLine");
}

void RoleDialog::OnStarted() {
    // Browsing starts at the selected role. Nothing is drawn here; the first fill comes with
    // OnShow.
    currentId = userManager->CurrentRoleId();
    InitBtn();
    InitRoleArea();
    InitRoleProperties();
    Engine::Ref<RoleDialog> self(this);
    OnShow.push_back(Bind(self, [](RoleDialog& d) { d.Refresh(); }));
}

void RoleDialog::InitBtn() {
    Engine::SceneObject* content = Dialog();
    if (content)
        selButton =
            Engine::Ref<CButton>(TransformExtensions::FindAdd<CButton>(content->GetTransform(), "Btn"));
    Engine::Ref<RoleDialog> self(this);
    if (selButton) {
        selButton->OnClick().Add(Bind(self, [](RoleDialog& d) { d.SelProfession(); }));
        // Reads the current profession back from UserManager, so it counts on running after the
        // handler above, which stores the browsed id there.
        selButton->OnClick().Add([] {
            if (const auto* profession = UserManager::Instance().CurrentProfessionConfig())
                BackgroundLogic::BgManager::Instance().SetRole(profession->modelKey);
        });
    }
    // The select button shows only while the browsed profession differs from the selected one, so
    // it disappears after its own click.
    refreshAction.push_back(Bind(self, [](RoleDialog& d) {
        if (d.selButton)
            d.selButton->GetSceneObject().SetActive(d.currentId != d.userManager->CurrentRoleId());
    }));
}

void RoleDialog::InitRoleArea() {
    Engine::SceneObject* content = Dialog();
    Engine::SceneObject* area = content ? content->Find("RoleArea") : nullptr;
    Engine::Ref<RoleDialog> self(this);
    if (area) {
        auto& t = area->GetTransform();
        leftButton = Engine::Ref<CButton>(TransformExtensions::FindAdd<CButton>(t, "Left"));
        if (leftButton)
            leftButton->OnClick().Add(Bind(self, [](RoleDialog& d) { d.Left(); }));
        rightButton = Engine::Ref<CButton>(TransformExtensions::FindAdd<CButton>(t, "Right"));
        if (rightButton)
            rightButton->OnClick().Add(Bind(self, [](RoleDialog& d) { d.Right(); }));
        roleName = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "RoleName"));
        role = Engine::Ref<Engine::SceneObject>(area->Find("Role"));
    }
    // Added even when the area is missing, since RefreshRoleArea tests each control before using
    // it.
    refreshAction.push_back(Bind(self, [](RoleDialog& d) { d.RefreshRoleArea(); }));
}

void RoleDialog::InitRoleProperties() {
    if (Engine::SceneObject* content = Dialog())
        propertyArea = Engine::Ref<Engine::ScrollRect>(
            TransformExtensions::FindGet<Engine::ScrollRect>(content->GetTransform(), "PropertyArea"));
    Engine::Ref<RoleDialog> self(this);
    refreshAction.push_back(Bind(self, [](RoleDialog& d) { d.RefreshRoleProperties(); }));
}

void RoleDialog::RefreshRoleArea() {
    const auto* config = userManager->GetProfessionConfigOfId(currentId);
    if (!config)
        return;  // a profession without its record (content that failed to load) shows nothing
    auto model = Utils::AssetsLoadUtil::LoadAsset<Engine::ObjectTemplate>(config->modelKey);
    if (roleName)
        roleName->SetText(config->professionName);
    if (!role)
        return;
    auto& world = Engine::World::Current();
    // The old model goes before the new one is checked, so a failed load leaves the place empty
    // instead of showing the previous profession's model under the new name.
    for (auto& child : role->Children()) world.Destroy(*child);
    if (!model)
        return;  // the loader has reported it
    // The new model takes the layer of the object that holds it, whatever layer its template was
    // made with.
    SetLayerRecursive(model->Instantiate(role.Get()), role->Layer());
}

void RoleDialog::RefreshRoleProperties() {
    Engine::SceneObject* content = propertyArea ? propertyArea->Content() : nullptr;
    if (!content)
        return;
    auto& world = Engine::World::Current();
    for (auto& child : content->Children()) world.Destroy(*child);
    if (!lineTemplate)
        return;  // the loader has reported it

    // data supplies the values shown as current, upgrade the amount one purchase adds. Without an
    // upgrade record, or without an entry for a property, the line reads +0.
    UserManager::ProfessionConfig data = userManager->CreateProfessionDataCalculateOfId(currentId);
    const auto* upgrade = userManager->GetProfessionUpgradeConfigOfId(currentId);
    const float lineHeight = lineTemplate->RootSize().y;
    int index = 0;
    Engine::Ref<RoleDialog> self(this);
    auto addLine = [&](std::string icon, int cost, std::string property, std::string add,
                       std::function<void()> buy) {
        // index counts the lines placed so far and is raised here: with a height of 60 the lines
        // sit at 0, -60 and -120.
        Engine::SceneObject& line = lineTemplate->Instantiate(content);
        // Lines stack downwards from the top of the content.
        line.GetTransform().SetAnchoredPosition({0, -lineHeight * static_cast<float>(index++)});
        auto& part = line.AddComponent<Parts::RolePropertyLine>();
        part.Set(cost, std::move(property), std::move(add), std::move(buy));
        part.SetIcon(std::move(icon));
    };
    for (const auto& c : data.propertyConfigs) {
        const auto* step = upgrade ? upgrade->GetProperty(c.propertyEnum) : nullptr;
        // Copied out of the loop because the buy handler is called long after data, a local, is
        // gone.
        RolePropertyEnum e = c.propertyEnum;
        addLine(Utils::IconUtil::PropertyIcon(e), PayManager::GetRoleCostAmountOfId(currentId, e),
                Utils::TranslateUtil::Translate(e, ":" + Utils::TranslateUtil::Value(e, c.value)),
                "+" + Utils::TranslateUtil::Value(e, step ? step->value : 0),
                Bind(self, [e](RoleDialog& d) { d.BuyProperty(e); }));
    }
    // index runs on from the loop above, so the player properties follow below the role properties
    // in the same list.
    for (const auto& b : data.beans) {
        const auto* step = upgrade ? upgrade->GetPlayerProperty(b.playerProperty) : nullptr;
        PlayerPropertyEnum e = b.playerProperty;
        addLine(Utils::IconUtil::PropertyIcon(e), PayManager::GetRoleCostAmountOfId(currentId, e),
                Utils::TranslateUtil::Translate(e, ":" + std::to_string(b.value)),
                "+" + std::to_string(step ? step->value : 0),
                Bind(self, [e](RoleDialog& d) { d.BuyProperty(e); }));
    }

    auto& t = content->GetTransform();
    // The content grows to fit its lines and keeps its width: three lines of height 60 make it 180
    // high.
    t.SetSizeDelta({t.SizeDelta().x, lineHeight * static_cast<float>(index)});
    // This method runs on every refresh, so the flag keeps the step from being added again each
    // time. The step belongs to exchangeAction because a page turn should start at the top, while
    // a purchase, which only refreshes, leaves the list where the player scrolled it.
    if (!scrollsToTop) {
        scrollsToTop = true;
        exchangeAction.push_back(Bind(self, [](RoleDialog& d) {
            if (Engine::SceneObject* list = d.propertyArea ? d.propertyArea->Content() : nullptr) {
                auto& listTransform = list->GetTransform();
                listTransform.SetAnchoredPosition({listTransform.AnchoredPosition().x, 0});
            }
        }));
    }
}

void RoleDialog::Refresh() {
    RunAll(refreshAction);
}

// The refresh has to come first: it builds the new list, and on its first full run it also
// registers the scroll step that is run next.
void RoleDialog::Exchange() {
    Refresh();
    RunAll(exchangeAction);
}

void RoleDialog::SelProfession() {
    userManager->SetCurrentRoleId(currentId);
    Refresh();
}

// Ids run from 1 to ProfessionCount and wrap at both ends: with 4 professions, Left from 1 goes to
// 4 and Right from 4 goes to 1.
void RoleDialog::Left() {
    currentId = currentId <= 1 ? userManager->ProfessionCount() : currentId - 1;
    Exchange();
}

void RoleDialog::Right() {
    currentId = currentId >= userManager->ProfessionCount() ? 1 : currentId + 1;
    Exchange();
}

// Pays first and raises the level only if the coins were taken, so a refused payment changes
// nothing here. At level 2 a purchase stores 3.
void RoleDialog::BuyProperty(RolePropertyEnum e) {
    int level = userManager->GetProfessionUpgradeDataOfId(currentId).RoleAdditionalDic.At(e);
    // The coins and the level become durable together, at the list's flush.
    if (!userManager->TryCost(PayManager::GetRoleCostAmountOfId(currentId, e), false))
        return;
    userManager->GetProfessionUpgradeDataOfId(currentId).RoleAdditionalDic.At(e) = level + 1;
    userManager->SaveUserRoleData();
    // The redraw destroys the line whose button led here, so nothing after it may use that line.
    Refresh();
}

// The same steps on PlayerAdditionalDic; the type of e picks the overload. A change to the order
// of paying, raising and saving belongs in both.
void RoleDialog::BuyProperty(PlayerPropertyEnum e) {
    int level = userManager->GetProfessionUpgradeDataOfId(currentId).PlayerAdditionalDic.At(e);
    // The coins and the level become durable together, at the list's flush.
    if (!userManager->TryCost(PayManager::GetRoleCostAmountOfId(currentId, e), false))
        return;
    userManager->GetProfessionUpgradeDataOfId(currentId).PlayerAdditionalDic.At(e) = level + 1;
    userManager->SaveUserRoleData();
    Refresh();
}

}  // namespace Runtime::WindowLogic::HomeWindowPart
