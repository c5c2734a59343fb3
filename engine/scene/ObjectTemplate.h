#pragma once
#include <cstddef>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/Asset.h"
#include "engine/core/Vector.h"

namespace Engine {

class SceneObject;
struct TemplateNode;

// An object template: a tree of scene objects with their transforms and components, read from
// JSON or from its packed form. Parsing checks everything it can (JSON syntax, member kinds, component names, reference
// paths, nesting depth) and fails with FormatError naming the file and the place.
class ObjectTemplate : public Asset {
  public:
    // Deepest nesting of objects a template (or a scene) may have; deeper ones are refused.
    static constexpr std::size_t MaxDepth = 256;
    // Deepest nesting of JSON arrays and objects: each object level takes two, with room left
    // for component fields.
    static constexpr std::size_t MaxNesting = 2 * MaxDepth + 32;

    ObjectTemplate(std::string address, std::unique_ptr<TemplateNode> root);
    ~ObjectTemplate() override;

    static std::shared_ptr<ObjectTemplate> Parse(const std::string& address,
                                                 std::span<const std::byte> bytes);
    static std::shared_ptr<ObjectTemplate> ParseText(const std::string& address, std::string_view text);
    // The packed form the packer writes into bundles (TemplatePacking); Parse reads either.
    std::vector<std::byte> Packed() const;

    const std::string& RootName() const;
    // The root's rect size as the template gives it (its sizeDelta).
    Vector2 RootSize() const;
    std::size_t RootChildCount() const;
    // A new instance under `parent` (nullptr: a root of the active scene), named `name` when
    // it is not empty. Creation steps run once the whole tree is built and configured.
    SceneObject& Instantiate(SceneObject* parent, std::string name = {}) const;
    // Builds the tree outside every scene and runs each component's set-up from its fields, then
    // drops it: a field of the wrong kind fails here (in the packer) instead of in the game. No
    // creation step runs.
    void CheckFields() const;

  private:
    std::unique_ptr<TemplateNode> root;
};

// A scene: its root objects. Loading it replaces the active scene.
class SceneTemplate : public Asset {
  public:
    SceneTemplate(std::string address, std::vector<std::unique_ptr<TemplateNode>> roots);
    ~SceneTemplate() override;

    static std::shared_ptr<SceneTemplate> Parse(const std::string& address, std::span<const std::byte> bytes);
    static std::shared_ptr<SceneTemplate> ParseText(const std::string& address, std::string_view text);
    std::vector<std::byte> Packed() const;

    // Destroys the active scene's objects (those kept across loads stay) and builds this one.
    void Load() const;
    // As ObjectTemplate::CheckFields, for every root.
    void CheckFields() const;

  private:
    std::vector<std::unique_ptr<TemplateNode>> roots;
};

// Shortcut: template->Instantiate(parent, name).
SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent, std::string name = {});

}  // namespace Engine
