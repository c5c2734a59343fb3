/*
 * Keeps a scroll rect's content filled with a wanted number of children, stacked from the top.
 * Those children are the list itself: no separate count or item array is kept, so whatever else is
 * parented to the content counts as an item too. Reset trims or adds children and then runs
 * Layout, while Count and Item read the content directly. A missing scroll rect or content ends in
 * the exception thrown by ContentOf.
 */
#include "engine/ui/ScrollList.h"

#include <stdexcept>

#include "engine/assets/AssetPackage.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/Errors.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/scene/World.h"
#include "engine/ui/ScrollRect.h"

ENGINE_REGISTER_COMPONENT(Engine::ScrollList)

namespace Engine {

ScrollRect* ScrollList::Scroll() const {
    return GetSceneObject().GetComponent<ScrollRect>();
}

namespace {
SceneObject& ContentOf(const ScrollList& list) {
    ScrollRect* scroll = list.Scroll();
    if (!scroll || !scroll->Content())
        throw NullReferenceError("ScrollList on '" + list.Name() + "' needs a ScrollRect with a content");
    return *scroll->Content();
}
}  // namespace

int ScrollList::Count() const {
    return static_cast<int>(ContentOf(*this).ChildCount());
}

SceneObject& ScrollList::Item(int index) const {
    SceneObject& content = ContentOf(*this);
    if (index < 0 || index >= static_cast<int>(content.ChildCount()))
        throw std::out_of_range("ScrollList item " + std::to_string(index) + " of " +
                                std::to_string(content.ChildCount()));
    return content.Child(static_cast<std::size_t>(index));
}

void ScrollList::Reset(int count) {
    SceneObject& content = ContentOf(*this);
    World& world = World::Current();
    // Removal must be immediate, since the loop waits for ChildCount to drop. Taking the last
    // child leaves the indices of the others unchanged.
    while (static_cast<int>(content.ChildCount()) > count)
        world.DestroyImmediate(content.Child(content.ChildCount() - 1));
    // The name is looked up when the list first has to grow, and the result stays in `item`. A
    // template that is already set takes precedence over the name.
    if (static_cast<int>(content.ChildCount()) < count && !item && !itemName.empty()) {
        // A template named in the layout: from the asset package, else the built-in resources.
        if (auto package = AssetSystem::DefaultPackage(); package && package->Contains(itemName))
            item = std::dynamic_pointer_cast<const ObjectTemplate>(package->LoadAssetSync(itemName));
        if (!item)
            item = Resources::Load(itemName);
    }
    if (static_cast<int>(content.ChildCount()) < count && !item)
        throw NullReferenceError("ScrollList on '" + Name() + "' has no item template");
    while (static_cast<int>(content.ChildCount()) < count) item->Instantiate(&content);
    Layout();
}

// Runs from Reset alone, so a new spacing or a changed item height shows after the next Reset.
void ScrollList::Layout() {
    SceneObject& content = ContentOf(*this);
    float y = 0;
    for (std::size_t i = 0; i < content.ChildCount(); ++i) {
        auto& t = content.Child(i).GetTransform();
        // Items hang from the content's top edge, one under the other.
        t.SetAnchors({t.AnchorMin().x, 1}, {t.AnchorMax().x, 1});
        t.SetPivot({t.Pivot().x, 1});
        t.SetAnchoredPosition({t.AnchoredPosition().x, -y});
        // Three items 40 high with spacing 10 sit at 0, -50 and -100, and y ends at 150.
        y += t.SizeDelta().y + spacing;
    }
    auto& c = content.GetTransform();
    // Takes back the spacing added after the last item (150 becomes 140); an empty list gets
    // height 0.
    c.SetSizeDelta({c.SizeDelta().x, y > 0 ? y - spacing : 0});
}

void ScrollList::Configure(const TemplateFields& fields) {
    itemName = fields.GetString("itemTemplate", itemName);
    spacing = fields.GetFloat("spacing", spacing);
}

}  // namespace Engine
