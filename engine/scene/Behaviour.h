#pragma once
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"

namespace Engine {

// A component with lifecycle steps. The world calls them; a subclass never calls its base's
// step. OnCreate runs when the component is attached to an active object (otherwise at the
// object's first activation), OnStart once before its first frame step, OnUpdate every frame
// while active and enabled, OnDestroy once when it is destroyed (only if OnCreate ran).
class Behaviour : public Component {
  public:
    bool Enabled() const { return enabled; }
    void SetEnabled(bool on);
    bool IsActiveAndEnabled() const;

    // Runs the routine at once up to its first wait; it then resumes from the routine step of
    // the frame, and ends when this behaviour is destroyed.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

  protected:
    virtual void OnCreate() {}
    virtual void OnStart() {}
    // The base step only notes that this behaviour has none, so the world stops calling it.
    virtual void OnUpdate() { updatesNothing = true; }
    virtual void OnDestroy() {}

  private:
    friend class World;
    friend class SceneObject;
    bool enabled = true;
    bool created = false;
    bool started = false;
    bool startQueued = false;
    bool updatesNothing = false;
};

}  // namespace Engine
