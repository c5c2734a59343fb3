/*
 * Builds a battle scene with a small window for testing the event dialog and the skill shop, and
 * collects what the battle asks the window to show. The constructor goes from the scene and its
 * event data to the window, the two dialogs and the log, and then starts the run or creates the
 * hero. That order matters: the log has to listen before the run starts, or the first messages
 * would be lost. Tests then act through SetCopper and Click, and LogLines fills up from the
 * CommonUiShow messages on the event bus.
 */
#include "game/Choices/ChoicesFixture.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/scene/ObjectTemplate.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"

namespace ChoicesTest {

using namespace Runtime::BattleLogic::Managers;
using Quenda::Toolkit::Extensions::TransformExtensions;
using Runtime::Data::PlayerPropertyEnum;
using Runtime::EventDefine::UIEventDefine;
using Runtime::WindowLogic::BattleWindowPart::EventDialog;
using Runtime::WindowLogic::BattleWindowPart::SkillShopDialog;

namespace {

// The two dialogs as the battle window lays them out.
const char* windowJson = R"({
  "name": "UIBattle", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]},
  "components": [{"type": "Canvas", "sortingLayer": "Ui"}],
  "children": [{"name": "Dialog", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
    {"name": "EventDialog", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
      {"name": "Visible", "active": false, "children": [
        {"name": "BasePlate", "rect": {"sizeDelta": [960, 1400]}, "children": [
          {"name": "Title", "children": [{"name": "Info", "components": [{"type": "Text"}]}]},
          {"name": "Close", "components": [{"type": "Image"}]},
          {"name": "bg", "children": [
            {"name": "eventInfo", "components": [{"type": "Text"}]},
            {"name": "ScrollView", "rect": {"sizeDelta": [900, 800]},
             "components": [{"type": "ScrollRect", "content": {"ref": "Content"}},
                            {"type": "ScrollList", "itemTemplate": "Selection"}],
             "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]}}]}
          ]}
        ]}
      ]}
    ]},
    {"name": "SkillShopInfo", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, "children": [
      {"name": "Visible", "active": false, "children": [
        {"name": "BasePlate", "rect": {"sizeDelta": [960, 1500]}, "children": [
          {"name": "Title", "children": [{"name": "Info", "components": [{"type": "Text"}]}]},
          {"name": "Close", "components": [{"type": "Image"}]},
          {"name": "bg"},
          {"name": "ScrollView", "rect": {"sizeDelta": [900, 1000]},
           "components": [{"type": "ScrollRect", "content": {"ref": "Content"}},
                          {"type": "ScrollList", "itemTemplate": "SkillCommodity"}],
           "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]}}]},
          {"name": "BtnSkillInfo", "components": [{"type": "Image"}]},
          {"name": "BtnAd", "components": [{"type": "Image"}]}
        ]}
      ]}
    ]}
  ]}]
})";

}  // namespace

// The bus is handed this very object together with its member function, so it should stay at one
// address; the fixture keeps it on the heap.
LogLines::LogLines() {
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*this, &LogLines::OnShow);
}

// One message can feed several lists. Its type is noted first, for any kind of message, and an
// event id is taken whenever the payload is event data; the early return keeps text sent with
// other types out of Lines.
void LogLines::OnShow(const UIEventDefine::InBattleUI::CommonUiShow& m) {
    Shown.push_back(m.BattleUIType);
    // The pointer form of any_cast gives null when the payload is of another type, where the
    // reference form would throw. The type must match exactly, so the text below has to be sent as
    // a std::string and not as a literal.
    if (const auto* data = std::any_cast<Runtime::Data::RandomEvent::RandomEventData>(&m.Ob))
        EventIds.push_back(data->eventId);
    if (m.BattleUIType != UIEventDefine::InBattleUI::BattleUIType::SendMessageInfo)
        return;
    if (const auto* line = std::any_cast<std::string>(&m.Ob))
        Lines.push_back(*line);
}

// Compares whole lines; part of a line is not found.
bool LogLines::Has(const std::string& line) const {
    return std::find(Lines.begin(), Lines.end(), line) != Lines.end();
}

ChoicesFixture::ChoicesFixture(const Runtime::Data::LevelData& level, bool startRun) {
    Battle.CreateScene(level);
    auto& events = BattleEventManager::Instance();
    // The routine is run here so that the event data is loaded before a run can ask for it.
    Battle.RunRoutine(events.LoadAll());
    RoleManager::Instance().AddEnemyData(BattleTest::BattleFixture::MakeEnemy(900, 100000, 1));

    auto tpl = Engine::ObjectTemplate::ParseText("UIBattle.json", windowJson);
    // Instantiated without a parent. Window, Event and Shop are plain pointers into this object,
    // so they are of no use once it is destroyed.
    Window = &tpl->Instantiate(nullptr);
    auto& t = Window->GetTransform();
    // The layout above holds no dialog components; they are put on the objects at these two paths.
    // Those objects are active while their Visible child starts inactive, so the dialogs can take
    // their start step and yet be closed.
    Event = TransformExtensions::FindAdd<EventDialog>(t, "Dialog/EventDialog");
    Shop = TransformExtensions::FindAdd<SkillShopDialog>(t, "Dialog/SkillShopInfo");
    // Must come before StartRun, which may already show an event or write a log line.
    Log = std::make_unique<LogLines>();
    if (startRun)
        Battle.StartRun();
    else
        RoleManager::Instance().InitPlayerRole();
    Battle.World.Step();  // the dialogs' start steps
}

// The manager takes changes, not totals, so the difference is added: with 30 held, asking for 100
// adds 70 and asking for 10 adds -20.
void ChoicesFixture::SetCopper(int copper) {
    BattlePlayerManager::Instance().AddPlayerProperty(PlayerPropertyEnum::Copper, copper - Copper());
}

int ChoicesFixture::Copper() const {
    return BattlePlayerManager::Instance().GetProperty(PlayerPropertyEnum::Copper, 0);
}

// An empty path means root itself. An object that is not found and one without a CButton both end
// in false, as does a button that refuses the click, so a test can assert that a choice is closed
// to the player.
bool ChoicesFixture::Click(Engine::SceneObject& root, const std::string& path) {
    Engine::SceneObject* target = path.empty() ? &root : root.Find(path);
    auto* button = target ? target->GetComponent<Runtime::WindowLogic::Base::CButton>() : nullptr;
    return button && button->Click();
}

}  // namespace ChoicesTest
