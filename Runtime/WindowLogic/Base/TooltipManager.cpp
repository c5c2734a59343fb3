#include "Runtime/WindowLogic/Base/TooltipManager.h"

#include <algorithm>
#include <cmath>

#include "Runtime/GameLogic/ThirdInterface/RewardVideoOverlay.h"
#include "Runtime/Utils/AssetsLoadUtil.h"
#include "Runtime/Utils/LogUtil.h"
#include "Runtime/Utils/TipUtil.h"
#include "engine/core/Time.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/PointerInput.h"
#include "engine/ui/Text.h"
#include "toolkit/Extensions/TransformExtensions.h"

ENGINE_REGISTER_COMPONENT(Runtime::WindowLogic::Base::TooltipManager)

namespace Runtime::WindowLogic::Base {

using Quenda::Toolkit::Extensions::TransformExtensions;

namespace {
constexpr float BodyFont = 32, LineHeight = BodyFont * 1.3f, TextWidth = TooltipManager::Width - 40;
constexpr float Chrome = 96 + 16;  // title and margins around the body
constexpr float HalfWidth = 540, HalfHeight = 960, Gap = 60;
// A source that moves further than this (its list scrolled) no longer is where its tooltip points.
constexpr float MovedFar = 2;

// The nearest source at or above the object under the pointer.
TooltipSource* SourceOf(Engine::SceneObject* object) {
    // The pointer keeps what it last rested on until it moves: a hidden one shows nothing.
    if (!object || !object->ActiveInHierarchy())
        return nullptr;
    // A source whose Content is empty is passed over and the search goes on to its parents, so
    // OnUpdate can call Content without testing it.
    for (; object; object = object->Parent())
        if (auto* source = object->GetComponent<TooltipSource>(); source && source->Content)
            return source;
    return nullptr;
}
}  // namespace

// Estimates the height from character widths instead of measuring the font, wrapping each line at
// TextWidth. An empty line still counts as one, so an empty text gives 112 + 41.6 = 153.6.
float TooltipManager::HeightFor(const std::string& text) {
    int lines = 0;
    float width = 0;
    auto endLine = [&] {
        lines += std::max(1, static_cast<int>(std::ceil(width / TextWidth)));
        width = 0;
    };
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == '\n') {
            endLine();
            ++i;
            continue;
        }
        // Wide (CJK) characters take a whole em, the rest about half of one.
        const std::size_t length = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The lead byte of a UTF-8 character gives its length: "a" adds 17.6 and the three-byte
        // "中" adds 32, together 49.6.
        width += length >= 3 ? BodyFont : BodyFont * 0.55f;
        i += length;
    }
    endLine();
    return Chrome + static_cast<float>(lines) * LineHeight;
}

Engine::Vector2 TooltipManager::PlaceFor(Engine::Vector2 pointer, float height) {
    // Capping the height keeps the lower bound of the last clamp from exceeding its upper one,
    // which std::clamp requires.
    height = std::min(height, 2 * (HalfHeight - Margin));
    const float half = Width / 2;
    const float x = std::clamp(pointer.x, -HalfWidth + Margin + half, HalfWidth - Margin - half);
    // y is the panel's lower edge. It goes above the pointer unless the top would pass the margin:
    // with the pointer at 800 and a height of 200, the top would be 1060, so y becomes 800 - 60 -
    // 200 = 540 before the clamp.
    float y = pointer.y + Gap;
    if (y + height > HalfHeight - Margin)
        y = pointer.y - Gap - height;
    y = std::clamp(y, -HalfHeight + Margin, HalfHeight - Margin - height);
    return {x, y};
}

bool TooltipManager::EnsurePanel() {
    if (panel)
        return true;
    if (!panelTemplate)
        panelTemplate = Utils::AssetsLoadUtil::LoadAsset<Engine::ObjectTemplate>("Tooltip");
    if (!panelTemplate) {
        Utils::LogUtil::Log<TooltipManager>("没有提示框模板 Tooltip", Engine::LogType::Error);
        return false;
    }
    auto& root = panelTemplate->Instantiate(nullptr);
    Engine::World::Current().DontDestroyOnLoad(root);
    panel = Engine::Ref<Engine::SceneObject>(root.Find("Panel"));
    if (!panel)
        return false;
    auto& t = panel->GetTransform();
    title = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "Title"));
    body = Engine::Ref<Engine::Text>(TransformExtensions::FindGet<Engine::Text>(t, "Body"));
    return true;
}

bool TooltipManager::Covered(const TooltipSource& source) {
    if (GameLogic::ThirdInterface::RewardVideoOverlay::Showing())
        return true;
    // Tips are modal: only a tooltip of the tip's own controls may show.
    for (Utils::TipUtil::TipDialog* tip : Utils::TipUtil::OpenTips()) {
        const Engine::SceneObject* visible = tip->Visible();
        if (!visible || !visible->ActiveInHierarchy())
            continue;
        bool inside = false;
        for (const Engine::SceneObject* o = &source.GetSceneObject(); o && !inside; o = o->Parent())
            inside = o == visible;
        if (!inside)
            return true;
    }
    return false;
}

void TooltipManager::Lay(const TooltipContent& content) {
    shownTitle = content.Title;
    shownBody = content.Body;
    if (title)
        title->SetText(content.Title);
    if (body)
        body->SetText(content.Body);
    const float height = HeightFor(content.Body);
    auto& t = panel->GetTransform();
    t.SetSizeDelta({Width, height});
    const Engine::Vector2 at = PlaceFor(shownAt, height);
    t.SetAnchoredPosition({at.x, at.y});
}

void TooltipManager::Show(TooltipSource& source, Engine::Vector2 pointer) {
    if (!source.Content || !source.GetSceneObject().ActiveInHierarchy() || Covered(source) || !EnsurePanel())
        return;
    shownFor = Engine::Ref<TooltipSource>(&source);
    shownAt = pointer;
    sourceAt = source.GetTransform().CanvasPivot();
    Lay(source.Content());
    panel->SetActive(true);
}

void TooltipManager::Hide() {
    shownFor.Reset();
    if (panel)
        panel->SetActive(false);
}

bool TooltipManager::Shown() const {
    return panel && panel->ActiveSelf();
}

bool TooltipManager::FollowSource() {
    TooltipSource* source = shownFor.Get();
    if (!source || !source->Content || !source->GetSceneObject().ActiveInHierarchy() || Covered(*source))
        return false;
    const Engine::Vector2 at = source->GetTransform().CanvasPivot();
    if (std::abs(at.x - sourceAt.x) + std::abs(at.y - sourceAt.y) > MovedFar)
        return false;
    TooltipContent content = source->Content();
    if (content.Title != shownTitle || content.Body != shownBody)
        Lay(content);
    return true;
}

void TooltipManager::OnUpdate() {
    // A tooltip that no longer matches what is on screen closes, and stays closed until the
    // pointer moves on to another source.
    if (Shown() && !FollowSource()) {
        Hide();
        quiet = current;
    }
    auto* pointer = Engine::PointerInput::Current();
    if (!pointer)
        return;
    const bool pressing = pointer->PressedTarget() != nullptr;
    TooltipSource* source = SourceOf(pressing ? pointer->PressedTarget() : pointer->Hovered());
    if (source != current.Get() || pressing != byPress) {
        // A held tooltip stays closed after its release until the pointer moves on.
        quiet = byPress && !pressing && source == current.Get() ? current : Engine::Ref<TooltipSource>();
        Hide();
        current = Engine::Ref<TooltipSource>(source);
        byPress = pressing;
        pressedAt = pointer->Position();
        dragged = false;
        waited = 0;
    }
    // A press that moves is a drag of a list, not a hold, until it is released.
    const Engine::Vector2 p = pointer->Position();
    if (pressing &&
        std::abs(p.x - pressedAt.x) + std::abs(p.y - pressedAt.y) >= Engine::PointerInput::DragThreshold)
        dragged = true;
    if (pressing && dragged && !Shown())
        return;
    if (!source || Shown() || (!pressing && source == quiet.Get()))
        return;
    waited += Engine::Time::UnscaledDeltaTime();
    if (waited < (pressing ? HoldSeconds : HoverSeconds))
        return;
    Show(*source, pointer->Position());
    if (pressing && Shown())
        pointer->CancelClick();
}

}  // namespace Runtime::WindowLogic::Base
