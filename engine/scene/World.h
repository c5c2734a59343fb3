#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace Engine {

class Behaviour;
class SceneObject;

// Owns the loaded scenes and runs the frame. World::Frame is the one place that fixes the
// order of a frame:
//   1. input (dispatched by the back end's input hook),
//   2. OnStart of behaviours created since the last frame, in creation order,
//   3. OnUpdate of every active behaviour, in tree order (persistent scene first),
//   4. frame routines whose wait is over,
//   5. tweens,
//   6. destruction of what was marked.
// Rendering and the wait for the next frame belong to the back end.
class World {
  public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& Current();
    static bool HasCurrent();

    Scene& ActiveScene() { return *activeScene; }
    Scene& PersistentScene() { return *persistentScene; }

    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Inserts a detached tree (a built template) under `parent` or as a root of the active
    // scene, then runs the creation steps of its active behaviours.
    SceneObject& Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent);
    void AdoptAll(std::vector<std::unique_ptr<SceneObject>> roots);
    // Marks the object; it is removed at the end of the frame (or after delaySeconds of game time).
    void Destroy(SceneObject& object, float delaySeconds = 0);
    void Destroy(Component& component);
    void DestroyImmediate(SceneObject& object);
    void DestroyImmediate(Component& component);
    // Moves the object's root into the scene that survives scene loads.
    void DontDestroyOnLoad(SceneObject& object);
    // Destroys every object of the active scene and starts a new empty one.
    Scene& ReplaceActiveScene(std::string name);

    // First active component of type T in the loaded scenes, persistent scene first.
    template <class T>
    T* FindObjectOfType() const {
        return dynamic_cast<T*>(FindComponent(&IsComponentOf<T>));
    }
    // Every active component of type T in the loaded scenes, persistent scene first, tree order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> out;
        for (Component* component : FindComponents(&IsComponentOf<T>))
            out.push_back(dynamic_cast<T*>(component));
        return out;
    }
    // Scene object at a path whose first name is a root of a loaded scene ("GameCanvas/PlayerPoint").
    SceneObject* FindObject(std::string_view path) const;

    void Frame(float unscaledSeconds);
    RoutineScheduler& Routines() { return routines; }
    bool InFrame() const { return inFrame; }

    // Step 1 of the frame; the back end installs it.
    void SetInputHook(std::function<void()> hook) { inputHook = std::move(hook); }

    // The set of behaviours to update may have changed (an object or component was added,
    // moved, (de)activated, enabled or destroyed); the update list is rebuilt before next use.
    static void TreeChanged();
    // Counts every change of any world's tree (and every new world), so a cache of what the
    // tree holds is valid while the count stands.
    static std::uint64_t TreeVersion() { return treeVersion; }

    // Lifecycle plumbing used by SceneObject.
    void OnComponentAttached(Component& component);
    void OnActivated(SceneObject& object);

  private:
    // Out of line so that this header needs no scene object.
    Component* FindComponent(ComponentMatch match) const;
    std::vector<Component*> FindComponents(ComponentMatch match) const;
    void RunCreate(Behaviour& behaviour);
    void QueueStart(Behaviour& behaviour);
    void MarkTreeChanged();
    void RunStarts();
    void RunUpdates();
    void CollectUpdates(SceneObject& object);
    void FlushDestroyed();
    void DestroyTree(SceneObject& object);
    void DestroyComponentNow(Component& component);
    template <class F>
    void Guard(const std::string& owner, F&& step);

    std::unique_ptr<Scene> persistentScene;
    std::unique_ptr<Scene> activeScene;
    std::vector<Ref<Behaviour>> pendingStarts;
    // Cached between frames; every change of the tree marks it stale (TreeChanged).
    std::vector<Behaviour*> updateList;
    bool updateListStale = true;
    static std::uint64_t treeVersion;
    struct DelayedDestroy {
        Ref<SceneObject> object;
        double due;
    };
    std::vector<DelayedDestroy> destroyQueue;
    std::vector<Ref<Component>> componentDestroyQueue;
    // Destroyed objects are freed at the end of the frame, so a step walking a snapshot never
    // touches freed memory.
    std::vector<std::unique_ptr<SceneObject>> graveyard;
    std::vector<std::unique_ptr<Component>> componentGraveyard;
    RoutineScheduler routines;
    std::function<void()> inputHook;
    bool inFrame = false;
};

// Shortcuts over World::Current().
SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
void Destroy(SceneObject* object, float delaySeconds = 0);
void Destroy(Component* component);
void DestroyImmediate(SceneObject* object);
void DontDestroyOnLoad(SceneObject* object);

}  // namespace Engine
