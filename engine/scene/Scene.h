#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class SceneObject;

// The roots of one loaded scene. The world holds the active scene and the scene of objects
// kept across scene loads.
class Scene {
  public:
    explicit Scene(std::string name);
    ~Scene();
    const std::string& Name() const { return name; }
    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots; }
    // Takes ownership of a new root at the end of the root list.
    SceneObject& AddRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& object);
    SceneObject* FindRoot(const std::string& rootName) const;

  private:
    std::string name;
    std::vector<std::unique_ptr<SceneObject>> roots;
};

}  // namespace Engine
