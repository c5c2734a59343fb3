#pragma once
#include <memory>
#include <string>

#include "Runtime/WindowLogic/Base/TooltipSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector.h"
#include "engine/scene/ComponentRegistry.h"
#include "toolkit/SingletonUtils/SingletonComponent.h"

namespace Engine {
class ObjectTemplate;
class Text;
}  // namespace Engine

namespace Runtime::WindowLogic::Base {

// The one tooltip panel. Holding the pointer down on a control with a TooltipSource (a touch)
// or resting a mouse over it opens the panel with the source's content, next to the pointer and
// always inside the screen. Releasing closes a held tooltip (and the long press clicks nothing);
// a press elsewhere closes any tooltip. An open tooltip follows its source: its text is asked for
// again every frame (a purchase shows at once), and it closes when the source is hidden (its
// dialog closed), moves (a list scrolled under it) or lies under a tip or a video, which no
// tooltip ever covers.
class TooltipManager : public Quenda::Toolkit::SingletonUtils::SingletonComponent<TooltipManager> {
  public:
    ENGINE_COMPONENT("Runtime.WindowLogic.Base", "TooltipManager")

    static constexpr float HoldSeconds = 0.4f;
    static constexpr float HoverSeconds = 0.6f;
    static constexpr float Width = 640;
    static constexpr float Margin = 10;

    bool IsDestroyOnLoad() const override { return false; }

    // Opens the panel with the source's content next to a canvas point (the pointer, or the
    // highlighted control), unless something covers the source.
    void Show(TooltipSource& source, Engine::Vector2 pointer);
    void Hide();
    TooltipSource* ShownFor() const { return shownFor.Get(); }
    bool Shown() const;
    Engine::SceneObject* Panel() const { return panel.Get(); }

    // The panel's height for a body text, from its lines as they wrap at the panel's width.
    static float HeightFor(const std::string& body);
    // Where the panel's bottom centre goes for a pointer: above it, or below it near the top,
    // moved as little as needed to stay inside the 1080 x 1920 canvas.
    static Engine::Vector2 PlaceFor(Engine::Vector2 pointer, float height);

  protected:
    void OnUpdate() override;

  private:
    bool EnsurePanel();
    void Lay(const TooltipContent& content);
    // Whether the shown source is still what the player sees; refreshes its text when it is.
    bool FollowSource();
    static bool Covered(const TooltipSource& source);

    std::shared_ptr<Engine::ObjectTemplate> panelTemplate;
    Engine::Ref<Engine::SceneObject> panel;
    Engine::Ref<Engine::Text> title, body;
    Engine::Ref<TooltipSource> current, quiet, shownFor;
    Engine::Vector2 shownAt, sourceAt;
    std::string shownTitle, shownBody;
    bool byPress = false;
    Engine::Vector2 pressedAt;
    bool dragged = false;
    float waited = 0;
};

}  // namespace Runtime::WindowLogic::Base
