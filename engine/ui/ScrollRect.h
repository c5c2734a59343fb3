#pragma once
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/ListenerList.h"

namespace Engine {

// A viewport over a taller content rect that scrolls vertically (drag and wheel). A vertical
// normalized position of 1 shows the top of the content, 0 its bottom.
class ScrollRect : public Behaviour {
  public:
    ENGINE_COMPONENT("Engine", "ScrollRect")

    SceneObject* Content() const { return content.Get(); }
    SceneObject* Viewport() const { return viewport ? viewport.Get() : &GetSceneObject(); }
    void SetContent(SceneObject* object);
    void SetViewport(SceneObject* object);

    float ContentHeight() const;
    float ViewportHeight() const;
    // How far the content can move: its height beyond the viewport's, never negative.
    float ScrollableHeight() const;

    float VerticalNormalizedPosition() const;
    // Clamped to [0, 1]; listeners hear a real change only.
    void SetVerticalNormalizedPosition(float position);
    // Moves the content by `units` canvas units (positive shows what is further down), as a drag
    // or a wheel step does.
    void ScrollBy(float units);
    ListenerList<Vector2>& OnValueChanged() { return onValueChanged; }

    void Configure(const TemplateFields& fields) override;

  private:
    void MoveContentBottomTo(float bottom);

    Ref<SceneObject> content;
    Ref<SceneObject> viewport;
    ListenerList<Vector2> onValueChanged;
};

}  // namespace Engine
