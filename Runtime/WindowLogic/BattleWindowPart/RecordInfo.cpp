/*
 * Lists the battle's records as one line of text per name, in a panel that a button folds and
 * unfolds. An UpdateRecord message brings the whole set of records: names already listed get new
 * text in place, new names take a line from an object pool, and an empty set returns all lines to
 * it. The map from name to pooled line is the shared state, and its count also decides where the
 * next line hangs. OnCreate has to build the pool before it subscribes, since the message handler
 * draws from it.
 */
#include "Runtime/WindowLogic/BattleWindowPart/RecordInfo.h"

#include <cmath>
#include <cstdlib>

#include "Runtime/BattleLogic/Managers/RecordingManager.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/WindowLogic/Base/CButton.h"
#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "toolkit/EventUtils/TypeEventSystem.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::RecordInfo)
ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::BattleWindowPart::RecordInfo::MessageInfo)

namespace Runtime::WindowLogic::BattleWindowPart {

using EventDefine::UIEventDefine;
using Quenda::Toolkit::Extensions::TransformExtensions;

void RecordInfo::MessageInfo::OnCreate() {
    text = Engine::Ref<Engine::Text>(GetSceneObject().GetComponentInChildren<Engine::Text>(true));
}

void RecordInfo::MessageInfo::SetText(const std::string& t) {
    // Lines made while the panel is folded are not created yet; their text is found now.
    if (!text)
        OnCreate();
    if (text)
        text->SetText(t);
}

RecordInfo::RecordInfo() = default;
RecordInfo::~RecordInfo() = default;

void RecordInfo::OnCreate() {
    scrollRect = Engine::Ref<Engine::ScrollRect>(
        TransformExtensions::FindGet<Engine::ScrollRect>(GetTransform(), "bg/Scroll View"));
    showPoint = Engine::Ref<Engine::SceneObject>(GetSceneObject().Find("bg"));
    placeholder = Engine::Ref<Engine::SceneObject>(GetSceneObject().Find("bg/Empty"));
    buttonImage = Engine::Ref<Engine::Image>(
        TransformExtensions::FindGetInChildren<Engine::Image>(GetTransform(), "Button"));
    button =
        Engine::Ref<Base::CButton>(TransformExtensions::FindAdd<Base::CButton>(GetTransform(), "Button"));
    if (button) {
        Engine::Ref<RecordInfo> self(this);
        button->OnClick().Add([self] {
            if (self)
                self->ExchangeShow();
        });
    }
    Engine::Ref<Engine::ScrollRect> scroll = scrollRect;
    // The pool creates a line only when it has no spare one; taking and releasing merely switch
    // the line's object on and off. The template is loaded with the first line and kept for later
    // ones, and a failed load throws, as no line could be made without it.
    objectPool = std::make_unique<Engine::ObjectPool<PooledLine>>(
        [this, scroll] {
            if (!lineTemplate)
                lineTemplate = Utils::AssetsLoadUtil::LoadAsset<Engine::ObjectTemplate>("Record");
            if (!lineTemplate)
                throw Engine::NullReferenceError("RecordInfo: no line template \"Record\"");
            // Without a scroll content the lines hang directly under this object.
            Engine::SceneObject* parent = scroll && scroll->Content() ? scroll->Content() : &GetSceneObject();
            auto& object = lineTemplate->Instantiate(parent);
            auto pooled = std::make_unique<PooledLine>();
            pooled->line = Engine::Ref<MessageInfo>(&object.AddComponent<MessageInfo>());
            return pooled;
        },
        [](PooledLine& p) {
            if (p.line)
                p.line->GetSceneObject().SetActive(true);
        },
        [](PooledLine& p) {
            if (p.line)
                p.line->GetSceneObject().SetActive(false);
        },
        Engine::ObjectPool<PooledLine>::Callback{}, true, 10, 10000);
    Quenda::Toolkit::EventUtils::TypeEventSystem::Instance()
        .Subscribe<UIEventDefine::InBattleUI::CommonUiShow>(*this, &RecordInfo::ReceiveMessage);
}

void RecordInfo::OnStart() {
    if (showPoint)
        showPoint->SetActive(false);
}

void RecordInfo::ExchangeShow() {
    show = !show;
    if (showPoint)
        showPoint->SetActive(show);
    // A turn still under way is stopped first, otherwise two tweens would write the arrow's angle
    // at once. The new turn starts from wherever the arrow stands.
    if (tweener)
        tweener->Kill();
    if (!buttonImage)
        return;
    Engine::SceneObject& arrow = buttonImage->GetSceneObject();
    Engine::Transform* t = &arrow.GetTransform();
    const float from = t->LocalRotation().z;
    // Unfolded, the arrow rests at -90 degrees, folded at -180. From an angle of 180 to -90 the
    // difference is -270, which becomes +90 below, so the tween ends at 270: the same direction,
    // reached by a quarter turn instead of three.
    const float target = show ? -90.0f : -180.0f;
    // The shortest way round: a turn of at most half a circle.
    float delta = std::fmod(target - from, 360.0f);
    if (delta > 180.0f)
        delta -= 360.0f;
    if (delta < -180.0f)
        delta += 360.0f;
    // The callbacks keep a bare pointer to the arrow's transform, so the arrow's lifetime is
    // passed along for the tween to observe.
    Engine::Tween& tween = Engine::TweenSystem::Instance().Add(
        std::make_unique<Engine::Tween>([t] { return t->LocalRotation().z; },
                                        [t](float z) {
                                            auto r = t->LocalRotation();
                                            t->SetLocalRotation({r.x, r.y, z});
                                        },
                                        from + delta, 0.5f, arrow.GetLifetime().Observe()));
    tweener = Engine::Ref<Engine::Tween>(&tween);
}

void RecordInfo::ReceiveMessage(const UIEventDefine::InBattleUI::CommonUiShow& m) {
    if (m.BattleUIType != UIEventDefine::InBattleUI::BattleUIType::UpdateRecord)
        return;
    // The pointer form of any_cast gives null for a payload of another type instead of throwing,
    // so a wrong message is logged and the list stays as it was.
    const auto* records = std::any_cast<BattleLogic::Managers::RecordingManager::Records>(&m.Ob);
    if (!records) {
        Engine::Debug::LogAssertion("dictionary != null");
        return;
    }
    if (placeholder)
        placeholder->SetActive(records->Empty());
    if (records->Empty()) {
        // Lines are released before the map is cleared, because the map holds the only pointers by
        // which this code can hand them back.
        for (auto& [name, pooled] : messageInfos) objectPool->Release(*pooled);
        messageInfos.Clear();
        return;
    }
    for (const auto& [name, value] : *records) {
        // Records are shown without their sign: -35 under a name reads "name: 35". The value is
        // widened before abs, so even the lowest 32-bit integer has a positive counterpart.
        const std::string text = name + ": " + std::to_string(std::abs(static_cast<long long>(value)));
        if (PooledLine** shown = messageInfos.Find(name)) {
            if ((*shown)->line)
                (*shown)->line->SetText(text);
            continue;
        }
        PooledLine& pooled = objectPool->Get();
        MessageInfo* line = pooled.line.Get();
        // The line's object may be gone although its pool entry remains; the entry goes back and
        // this name is left out for this message.
        if (!line) {
            objectPool->Release(pooled);
            continue;
        }
        line->SetText(text);
        auto& t = line->GetTransform();
        if (scrollRect && scrollRect->Content())
            line->GetSceneObject().SetParent(scrollRect->Content());
        // Lines hang from the content's top edge, 50 units apart, across its whole width.
        t.SetAnchors({0, 1}, {1, 1});
        t.SetPivot({0.5f, 1});
        t.SetSizeDelta({0, 50});
        // The count is taken before this line is added, so the first hangs at 0, the second at -50
        // and the third at -100. Lines are not removed singly, which keeps these places free of
        // gaps and overlaps.
        t.SetAnchoredPosition({0, -50.0f * static_cast<float>(messageInfos.Count())});
        t.SetLocalScale({1, 1, 1});
        messageInfos.Add(name, &pooled);
    }
}

// Gives null both for a name that is not listed and for one whose line object no longer exists.
RecordInfo::MessageInfo* RecordInfo::Line(const std::string& recordName) const {
    PooledLine* const* pooled = messageInfos.Find(recordName);
    return pooled && (*pooled)->line ? (*pooled)->line.Get() : nullptr;
}

}  // namespace Runtime::WindowLogic::BattleWindowPart
