#pragma once
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/ComponentRegistry.h"

namespace Engine {

class ObjectTemplate;
class ScrollRect;

// A list view on a scroll rect: reset it to a number of items and reach the i-th item, which is
// the i-th child of the content. Items are copies of an item template, stacked from the top with
// a spacing; the content grows to hold them.
class ScrollList : public Behaviour {
  public:
    ENGINE_COMPONENT("Engine", "ScrollList")

    void SetItemTemplate(std::shared_ptr<const ObjectTemplate> itemTemplate) {
        item = std::move(itemTemplate);
    }
    const std::string& ItemTemplateName() const { return itemName; }
    void SetSpacing(float units) { spacing = units; }

    // Keeps the first `count` items (making new ones from the template) and removes the rest.
    void Reset(int count);
    int Count() const;
    SceneObject& Item(int index) const;
    ScrollRect* Scroll() const;

    void Configure(const TemplateFields& fields) override;

  private:
    void Layout();

    std::shared_ptr<const ObjectTemplate> item;
    std::string itemName;
    float spacing = 10;
};

}  // namespace Engine
