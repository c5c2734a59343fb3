/*
 * Builds the back-to-front list of trees by sorting the enabled canvases and slotting the
 * world-space roots in among them. Roots answers from function-local statics shared by all callers
 * and runs Search again only when the world or the tree version differs, so anything that affects
 * the order must call World::TreeChanged.
 */
#include "engine/ui/DrawOrder.h"

#include <algorithm>

#include "engine/scene/SceneObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Canvas.h"

namespace Engine {

std::vector<SceneObject*> DrawOrder::Roots(World& world) {
    // Finding the canvases walks the whole tree; the answer stands until the tree changes.
    static const World* cachedWorld = nullptr;
    static std::uint64_t cachedVersion = 0;
    static std::vector<SceneObject*> cached;
    if (cachedWorld != &world || cachedVersion != World::TreeVersion()) {
        cached = Search(world);
        cachedWorld = &world;
        cachedVersion = World::TreeVersion();
    }
    // Returned by value, so a caller can keep walking its list while a later call rebuilds the
    // cache.
    return cached;
}

std::vector<SceneObject*> DrawOrder::Search(World& world) {
    std::vector<Canvas*> canvases = world.FindObjectsOfType<Canvas>();
    std::erase_if(canvases, [](Canvas* c) { return !c->Enabled(); });
    // The sort must be stable: canvases equal in layer and order keep the tree order in which they
    // were found.
    std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) {
        int ra = Canvas::SortingLayerRank(a->SortingLayerName()),
            rb = Canvas::SortingLayerRank(b->SortingLayerName());
        return ra != rb ? ra < rb : a->SortingOrder() < b->SortingOrder();
    });
    std::vector<SceneObject*> worldRoots;
    for (Scene* scene : {&world.PersistentScene(), &world.ActiveScene()})
        for (auto& root : scene->Roots())
            if (!root->IsDestroyMarked() && !root->GetComponent<Canvas>())
                worldRoots.push_back(root.get());

    const int uiRank = Canvas::SortingLayerRank("Ui");
    std::vector<SceneObject*> roots;
    roots.reserve(canvases.size() + worldRoots.size());
    bool worldPlaced = false;
    for (Canvas* canvas : canvases) {
        // World roots go in once, ahead of the first canvas ranked "Ui" or higher: canvases on bg,
        // Game and Ui give bg, Game, world roots, Ui.
        if (!worldPlaced && Canvas::SortingLayerRank(canvas->SortingLayerName()) >= uiRank) {
            roots.insert(roots.end(), worldRoots.begin(), worldRoots.end());
            worldPlaced = true;
        }
        roots.push_back(&canvas->GetSceneObject());
    }
    // Without a "Ui" canvas the world roots come last, in front of every canvas.
    if (!worldPlaced)
        roots.insert(roots.end(), worldRoots.begin(), worldRoots.end());
    return roots;
}

bool DrawOrder::InParentTree(const SceneObject& child) {
    return !child.GetComponent<Canvas>();
}

}  // namespace Engine
