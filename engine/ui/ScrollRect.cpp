#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFields.h"

ENGINE_REGISTER_COMPONENT(Engine::ScrollRect)

namespace Engine {

void ScrollRect::SetContent(SceneObject* object) {
    content = Ref<SceneObject>(object);
}

void ScrollRect::SetViewport(SceneObject* object) {
    viewport = Ref<SceneObject>(object);
}

float ScrollRect::ContentHeight() const {
    return content ? content->GetTransform().CanvasRect().height : 0;
}
float ScrollRect::ViewportHeight() const {
    return Viewport()->GetTransform().CanvasRect().height;
}
float ScrollRect::ScrollableHeight() const {
    return std::max(0.0f, ContentHeight() - ViewportHeight());
}

// Positions are measured between the bottom edges of the content and the viewport, so a content
// anchored at the top (a list) or at the bottom (a log) scrolls alike.
float ScrollRect::VerticalNormalizedPosition() const {
    if (!content)
        return 0;
    float contentBottom = content->GetTransform().CanvasRect().y;
    float viewBottom = Viewport()->GetTransform().CanvasRect().y;
    float scrollable = ScrollableHeight();
    if (scrollable <= 0)
        return viewBottom > contentBottom ? 1.0f : 0.0f;
    return std::clamp((viewBottom - contentBottom) / scrollable, 0.0f, 1.0f);
}

void ScrollRect::SetVerticalNormalizedPosition(float position) {
    if (!content)
        return;
    float viewBottom = Viewport()->GetTransform().CanvasRect().y;
    MoveContentBottomTo(viewBottom - std::clamp(position, 0.0f, 1.0f) * ScrollableHeight());
}

void ScrollRect::ScrollBy(float units) {
    if (!content)
        return;
    MoveContentBottomTo(content->GetTransform().CanvasRect().y + units);
}

void ScrollRect::MoveContentBottomTo(float bottom) {
    // A content that fits its viewport stays where its anchors put it (a short list at the top),
    // or a tap on it would pin it to the bottom and miss what was under the pointer.
    if (ScrollableHeight() <= 0)
        return;
    float viewBottom = Viewport()->GetTransform().CanvasRect().y;
    float clamped = std::clamp(bottom, viewBottom - ScrollableHeight(), viewBottom);
    auto& t = content->GetTransform();
    float delta = clamped - t.CanvasRect().y;
    if (delta == 0)
        return;
    Vector2 p = t.AnchoredPosition();
    t.SetAnchoredPosition({p.x, p.y + delta});
    onValueChanged.Invoke(Name() + " (ScrollRect)", Vector2{0, VerticalNormalizedPosition()});
}

void ScrollRect::Configure(const TemplateFields& fields) {
    content = Ref<SceneObject>(fields.GetObject("content"));
    if (fields.Has("viewport"))
        viewport = Ref<SceneObject>(fields.GetObject("viewport"));
}

}  // namespace Engine
