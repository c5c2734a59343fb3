#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFields.h"

ENGINE_REGISTER_COMPONENT(Engine::ScrollRect)

namespace Engine {

float ScrollRect::ContentHeight() const {
    return content ? content->GetTransform().CanvasRect().height : 0;
}
float ScrollRect::ViewportHeight() const {
    return Viewport()->GetTransform().CanvasRect().height;
}
float ScrollRect::ScrollableHeight() const {
    return std::max(0.0f, ContentHeight() - ViewportHeight());
}

float ScrollRect::VerticalNormalizedPosition() const {
    float scrollable = ScrollableHeight();
    if (!content || scrollable <= 0)
        return 1;
    float y = content->GetTransform().AnchoredPosition().y;
    return std::clamp(1 - y / scrollable, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    SetContentY((1 - std::clamp(position, 0.0f, 1.0f)) * ScrollableHeight());
}

void ScrollRect::ScrollBy(float units) {
    if (!content)
        return;
    SetContentY(content->GetTransform().AnchoredPosition().y + units);
}

void ScrollRect::SetContentY(float y) {
    if (!content)
        return;
    auto& t = content->GetTransform();
    float clamped = std::clamp(y, 0.0f, ScrollableHeight());
    Vector2 p = t.AnchoredPosition();
    if (p.y == clamped)
        return;
    t.SetAnchoredPosition({p.x, clamped});
    onValueChanged.Invoke(Name() + " (ScrollRect)", Vector2{0, VerticalNormalizedPosition()});
}

void ScrollRect::Configure(const TemplateFields& fields) {
    content = Ref<SceneObject>(fields.GetObject("content"));
    if (fields.Has("viewport"))
        viewport = Ref<SceneObject>(fields.GetObject("viewport"));
}

}  // namespace Engine
