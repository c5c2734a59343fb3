#pragma once
#include <vector>

namespace Engine {

class SceneObject;
class World;

// The order the window draws in, shared by the renderer and the pointer so what is seen on top
// is what takes the press: canvases by sorting layer, then sorting order (ties in tree order);
// objects outside any canvas (world space: models, floating numbers, effects) just before the
// first "Ui" canvas. Within a tree a parent draws before its children, and a nested canvas
// draws in its own turn rather than inside its parent.
class DrawOrder {
  public:
    // The trees to draw, back to front.
    static std::vector<SceneObject*> Roots(World& world);
    // Whether a child is drawn as part of its parent's tree (not a nested canvas).
    static bool InParentTree(const SceneObject& child);

  private:
    static std::vector<SceneObject*> Search(World& world);
};

}  // namespace Engine
