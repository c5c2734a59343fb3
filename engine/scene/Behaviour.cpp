/*
 * Forwards a behaviour's enabling and routine calls to the current world and its routine
 * scheduler.
 */
#include "engine/scene/Behaviour.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"

namespace Engine {

void Behaviour::SetEnabled(bool on) {
    if (enabled != on) World::TreeChanged();
    enabled = on;
    // A behaviour that has started, or is already queued to start, is not reported again.
    if (on && created && !started && !startQueued && World::HasCurrent())
        World::Current().OnActivated(GetSceneObject());
}

bool Behaviour::IsActiveAndEnabled() const {
    return enabled && !IsDestroyed() && GetSceneObject().ActiveInHierarchy();
}

RoutineHandle Behaviour::StartRoutine(Routine routine) {
    std::string owner = Name() + " (" + std::string(ComponentTypeName()) + ")";
    // Passing this as the host key is what lets StopAllRoutines find the routine later.
    return World::Current().Routines().Start(std::move(routine), GetLifetime().Observe(), this,
                                             std::move(owner));
}

void Behaviour::StopRoutine(RoutineHandle handle) {
    World::Current().Routines().Stop(handle);
}
void Behaviour::StopAllRoutines() {
    World::Current().Routines().StopAllOf(this);
}

}  // namespace Engine
