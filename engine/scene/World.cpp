/*
 * Owns the persistent and the active scene and drives their behaviours through creation, start,
 * update and destruction. Frame sets the order: input, pending starts, updates, routines, tweens,
 * then queued destruction. Destruction has two stages: lifetimes end and OnDestroy runs first,
 * while the memory waits in a graveyard until the end of Frame, so raw pointers held during the
 * frame stay readable. Tree changes set a stale flag that makes RunUpdates rebuild its list.
 * Component steps run inside a guard that logs exceptions, so one failing component does not stop
 * the others.
 */
#include "engine/scene/World.h"

#include <algorithm>
#include <limits>

#include "engine/core/Debug.h"
#include "engine/core/Errors.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/TweenSystem.h"

namespace Engine {
namespace {
// The world constructed last. The destructor clears it only if it still points to the world being
// destroyed, so an older world going away leaves a newer one in place.
World* current = nullptr;

std::string OwnerName(const Component& c) {
    return c.GetSceneObject().Name() + " (" + std::string(c.ComponentTypeName()) + ")";
}

// Runs one step of a component; an exception is logged with the owner's name (built only then).
template <class F>
void GuardStep(const Component& owner, F&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        Debug::LogException(OwnerName(owner), error);
    } catch (...) {
        Debug::Write(LogType::Exception, OwnerName(owner) + ": unknown exception");
    }
}

// Destroy marks only the object named; its descendants are gone with it at the end of the frame.
bool MarkedInHierarchy(const SceneObject& object) {
    for (const SceneObject* o = &object; o; o = o->Parent())
        if (o->IsDestroyMarked())
            return true;
    return false;
}
}  // namespace

World::World()
    : persistentScene(std::make_unique<Scene>("DontDestroyOnLoad")),
      activeScene(std::make_unique<Scene>("Untitled")) {
    current = this;
    MarkTreeChanged();
}

// The version is shared by all worlds, while the stale flag belongs to this one.
void World::MarkTreeChanged() {
    ++treeVersion;
    updateListStale = true;
}

World::~World() {
    // Tear down as a scene change would, so OnDestroy steps run; then free everything.
    for (Scene* scene : {activeScene.get(), persistentScene.get()}) {
        while (!scene->Roots().empty()) DestroyImmediate(*scene->Roots().back());
    }
    // Routines and tweens are dropped before the graveyards free the objects they may still refer
    // to.
    routines.Clear();
    TweenSystem::Instance().KillAll();
    graveyard.clear();
    componentGraveyard.clear();
    if (current == this)
        current = nullptr;
}

// Searches the persistent scene before the active one and skips roots already marked for
// destruction; returns null when nothing matches.
Component* World::FindComponent(ComponentMatch match) const {
    for (Scene* scene : {persistentScene.get(), activeScene.get()})
        for (auto& root : scene->Roots())
            if (!root->IsDestroyMarked())
                if (Component* found = root->FindInChildren(match, false))
                    return found;
    return nullptr;
}

std::vector<Component*> World::FindComponents(ComponentMatch match) const {
    std::vector<Component*> out;
    for (Scene* scene : {persistentScene.get(), activeScene.get()})
        for (auto& root : scene->Roots())
            if (!root->IsDestroyMarked())
                root->FindAllInChildren(match, out, false);
    return out;
}

std::uint64_t World::treeVersion = 0;

// Static, so it works without a world at hand: the version still grows when none is running, and
// only the stale flag needs one.
void World::TreeChanged() {
    ++treeVersion;
    if (current)
        current->updateListStale = true;
}

World& World::Current() {
    if (!current)
        throw InvalidOperationError("No world is running.");
    return *current;
}

bool World::HasCurrent() {
    return current != nullptr;
}

template <class F>
void World::Guard(const std::string& owner, F&& step) {
    try {
        step();
    } catch (const std::exception& error) {
        Debug::LogException(owner, error);
    } catch (...) {
        Debug::Write(LogType::Exception, owner + ": unknown exception");
    }
}

SceneObject& World::CreateObject(std::string name, SceneObject* parent) {
    if (parent)
        return parent->CreateChild(std::move(name));
    return activeScene->AddRoot(std::make_unique<SceneObject>(std::move(name)));
}

// Takes ownership of a tree built beforehand. Its behaviours get OnCreate here only if the object
// is active and in a scene; otherwise that waits for a later OnActivated.
SceneObject& World::Adopt(std::unique_ptr<SceneObject> object, SceneObject* parent) {
    SceneObject& added =
        parent ? parent->AdoptChild(std::move(object)) : activeScene->AddRoot(std::move(object));
    if (added.ActiveInHierarchy() && added.GetScene())
        OnActivated(added);
    return added;
}

// All roots join the scene before the first is activated, so an OnCreate can already find the
// other roots. The Refs are checked because one root's OnCreate may destroy another.
void World::AdoptAll(std::vector<std::unique_ptr<SceneObject>> roots) {
    std::vector<Ref<SceneObject>> added;
    for (auto& r : roots) added.emplace_back(&activeScene->AddRoot(std::move(r)));
    for (auto& ref : added)
        if (ref)
            OnActivated(*ref);
}

void World::Destroy(SceneObject& object, float delaySeconds) {
    if (object.IsDestroyed())
        return;
    // Minus infinity makes an undelayed request due at the next flush whatever the clock says. A
    // delay of 2 asked for at time 10 is due at 12.
    double due =
        delaySeconds > 0 ? Time::TimeSinceStart() + delaySeconds : -std::numeric_limits<double>::infinity();
    // Only an undelayed request marks the object now; a delayed one goes on starting and updating
    // until its time comes.
    if (delaySeconds <= 0) {
        object.destroyMarked = true;
        MarkTreeChanged();
    }
    destroyQueue.push_back({Ref<SceneObject>(&object), due});
}

void World::Destroy(Component& component) {
    if (component.IsDestroyed())
        return;
    component.destroyMarked = true;
    MarkTreeChanged();
    componentDestroyQueue.push_back(Ref<Component>(&component));
}

// OnDestroy runs only for a behaviour whose OnCreate was begun, and before the lifetime ends, so
// the component still counts as alive inside it. Routines are stopped afterwards, which also
// catches those OnDestroy starts.
void World::DestroyComponentNow(Component& component) {
    if (component.IsDestroyed())
        return;
    component.destroyMarked = true;
    MarkTreeChanged();
    if (auto* behaviour = dynamic_cast<Behaviour*>(&component); behaviour && behaviour->created)
        GuardStep(component, [&] { behaviour->OnDestroy(); });
    routines.StopAllOf(&component);
    component.lifetime.End();
}

// Works from the leaves up: children go before the object's own components, both from last to
// first, and the object's own lifetime ends last.
void World::DestroyTree(SceneObject& object) {
    MarkTreeChanged();
    object.destroyMarked = true;
    for (std::size_t i = object.children.size(); i-- > 0;) DestroyTree(*object.children[i]);
    for (std::size_t i = object.components.size(); i-- > 0;) DestroyComponentNow(*object.components[i]);
    object.lifetime.End();
}

void World::DestroyImmediate(SceneObject& object) {
    if (object.IsDestroyed())
        return;
    DestroyTree(object);
    // Detach and keep the memory until the end of the frame.
    if (SceneObject* parent = object.parent) {
        auto& siblings = parent->children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& c) { return c.get() == &object; });
        if (it != siblings.end()) {
            // Ownership moves to the graveyard before the erase; erasing first would free the
            // object while callers may still hold it.
            graveyard.push_back(std::move(*it));
            siblings.erase(it);
        }
    } else if (object.scene) {
        graveyard.push_back(object.scene->ReleaseRoot(object));
    }
}

// The component is unlinked from its owner even if its lifetime had already ended, since only
// DestroyComponentNow returns early in that case.
void World::DestroyImmediate(Component& component) {
    DestroyComponentNow(component);
    SceneObject& owner = component.GetSceneObject();
    auto& list = owner.components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        componentGraveyard.push_back(std::move(*it));
        list.erase(it);
    }
}

// Scenes own whole trees, so naming a child moves its topmost ancestor with everything below it. A
// root that is already persistent, or in no scene, is left alone.
void World::DontDestroyOnLoad(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent) root = root->parent;
    if (root->scene == persistentScene.get() || !root->scene)
        return;
    persistentScene->AddRoot(root->scene->ReleaseRoot(*root));
    MarkTreeChanged();
}

// Old objects run their OnDestroy while their scene still exists; the persistent scene is not
// touched.
Scene& World::ReplaceActiveScene(std::string name) {
    while (!activeScene->Roots().empty()) DestroyImmediate(*activeScene->Roots().back());
    activeScene = std::make_unique<Scene>(std::move(name));
    MarkTreeChanged();
    return *activeScene;
}

// For "A/B/C" the root is "A" and "B/C" is looked up below it. The active scene comes first,
// unlike in FindComponent, and the persistent one is tried if the rest of the path is not found
// there.
SceneObject* World::FindObject(std::string_view path) const {
    std::size_t slash = path.find('/');
    std::string rootName(path.substr(0, slash));
    for (Scene* scene : {activeScene.get(), persistentScene.get()}) {
        if (SceneObject* root = scene->FindRoot(rootName)) {
            if (slash == std::string_view::npos)
                return root;
            if (SceneObject* found = root->Find(path.substr(slash + 1)))
                return found;
        }
    }
    return nullptr;
}

// A behaviour attached to an inactive object is not created yet; OnActivated does that later.
void World::OnComponentAttached(Component& component) {
    if (component.behaviour && component.GetSceneObject().ActiveInHierarchy())
        RunCreate(*component.behaviour);
}

void World::OnActivated(SceneObject& object) {
    if (!object.active || object.IsDestroyed())
        return;
    // Snapshot: creation steps may add components or children.
    std::vector<Ref<Component>> list;
    for (auto& c : object.components) list.emplace_back(c.get());
    for (auto& ref : list) {
        auto* behaviour = dynamic_cast<Behaviour*>(ref.Get());
        if (!behaviour)
            continue;
        // OnCreate runs once per behaviour. One that was created but whose start was skipped, for
        // example while inactive, is queued again here.
        if (!behaviour->created)
            RunCreate(*behaviour);
        else if (!behaviour->started && !behaviour->startQueued)
            QueueStart(*behaviour);
    }
    std::vector<Ref<SceneObject>> kids;
    for (auto& c : object.children) kids.emplace_back(c.get());
    for (auto& kid : kids)
        if (kid)
            OnActivated(*kid);
}

void World::RunCreate(Behaviour& behaviour) {
    // Set before the call, so an activation triggered from inside OnCreate does not run it twice,
    // and one that throws is not retried. The Ref is needed because OnCreate may destroy its own
    // behaviour.
    behaviour.created = true;
    Ref<Behaviour> alive(&behaviour);
    GuardStep(behaviour, [&] { behaviour.OnCreate(); });
    if (alive)
        QueueStart(behaviour);
}

void World::QueueStart(Behaviour& behaviour) {
    behaviour.startQueued = true;
    pendingStarts.emplace_back(&behaviour);
}

void World::RunStarts() {
    std::vector<Ref<Behaviour>> batch;
    // Swapping empties the queue first, so behaviours queued by an OnStart wait for the next frame
    // and do not disturb this loop.
    batch.swap(pendingStarts);
    for (auto& ref : batch) {
        Behaviour* b = ref.Get();
        if (!b)
            continue;
        // Cleared before the checks below, so a behaviour skipped here can be queued again by
        // OnActivated.
        b->startQueued = false;
        if (b->started || !b->IsActiveAndEnabled() || b->destroyMarked ||
            MarkedInHierarchy(b->GetSceneObject()))
            continue;
        b->started = true;
        // RunUpdates follows in the same frame, and the stale list lets it pick up this behaviour
        // at once.
        MarkTreeChanged();
        GuardStep(*b, [&] { b->OnStart(); });
    }
}

// An inactive or marked object cuts off its whole subtree. Parents enter the list before their
// children, which fixes the update order.
void World::CollectUpdates(SceneObject& object) {
    if (!object.active || object.destroyMarked)
        return;
    for (auto& c : object.components) {
        Behaviour* b = c->behaviour;
        if (b && b->started && b->enabled && !b->destroyMarked && !b->updatesNothing)
            updateList.push_back(b);
    }
    for (auto& child : object.children) CollectUpdates(*child);
}

void World::RunUpdates() {
    if (updateListStale) {
        // Cleared before the updates run, so a change made by an OnUpdate sets it again and the
        // list is rebuilt next frame, never under the running loop.
        updateListStale = false;
        updateList.clear();
        for (Scene* scene : {persistentScene.get(), activeScene.get()})
            for (auto& root : scene->Roots()) CollectUpdates(*root);
    }
    // Destroyed objects stay in the graveyard until the frame ends, so the pointers stay valid.
    bool foundIdle = false;
    for (Behaviour* b : updateList) {
        if (b->IsDestroyed() || !b->enabled)
            continue;
        GuardStep(*b, [&] { b->OnUpdate(); });
        foundIdle = foundIdle || b->updatesNothing;
    }
    // Most behaviours have no frame step: after their first call they leave the list.
    if (foundIdle)
        std::erase_if(updateList, [](const Behaviour* b) { return b->updatesNothing; });
}

void World::FlushDestroyed() {
    // The queues are moved out first because an OnDestroy may call Destroy; those new requests
    // stay queued for the next flush.
    auto components = std::move(componentDestroyQueue);
    componentDestroyQueue.clear();
    for (auto& ref : components)
        if (Component* c = ref.Get())
            DestroyImmediate(*c);
    double now = Time::TimeSinceStart();
    std::vector<DelayedDestroy> later;
    auto queue = std::move(destroyQueue);
    destroyQueue.clear();
    for (auto& entry : queue) {
        SceneObject* o = entry.object.Get();
        if (!o)
            continue;
        if (entry.due <= now)
            DestroyImmediate(*o);
        else
            later.push_back(std::move(entry));
    }
    // Requests added during the loop join the ones not yet due; assigning later without this would
    // lose them.
    for (auto& entry : destroyQueue) later.push_back(std::move(entry));
    destroyQueue = std::move(later);
}

void World::Frame(float unscaledSeconds) {
    Time::BeginFrame(unscaledSeconds);
    inFrame = true;
    if (inputHook)
        Guard("Input", inputHook);
    RunStarts();
    RunUpdates();
    routines.ResumeAll();
    TweenSystem::Instance().Advance(Time::DeltaTime(), Time::UnscaledDeltaTime());
    FlushDestroyed();
    Input::EndFrame();
    // Freed last, after every step that may hold raw pointers. The update list may still name
    // freed behaviours, but their destruction marked it stale, so it is rebuilt before its next
    // use.
    graveyard.clear();
    componentGraveyard.clear();
    inFrame = false;
}

// The free functions from here on forward to the current world and throw if none is running; those
// taking a pointer ignore null before asking for a world.
SceneObject& CreateObject(std::string name, SceneObject* parent) {
    return World::Current().CreateObject(std::move(name), parent);
}
void Destroy(SceneObject* object, float delaySeconds) {
    if (object)
        World::Current().Destroy(*object, delaySeconds);
}
void Destroy(Component* component) {
    if (component)
        World::Current().Destroy(*component);
}
void DestroyImmediate(SceneObject* object) {
    if (object)
        World::Current().DestroyImmediate(*object);
}
void DontDestroyOnLoad(SceneObject* object) {
    if (object)
        World::Current().DontDestroyOnLoad(*object);
}

}  // namespace Engine
