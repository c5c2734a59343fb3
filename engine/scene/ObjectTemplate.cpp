/*
 * Turns template and scene bytes into trees of TemplateNode, and those trees into scene objects.
 * Text passes CheckNesting, the JSON parser and ParseNode, while packed bytes go through
 * TemplatePacking; both ways then meet in ValidateRefs. Building takes two passes: Build creates
 * objects and components and queues their set-up, then BuildConfigured runs the queue, so a
 * component can refer to an object that comes after it. The stored tree is only read while
 * building, so one template can be instantiated many times.
 */
#include "engine/scene/ObjectTemplate.h"

#include <algorithm>

#include "engine/assets/AssetKindRegistry.h"
#include "engine/core/Errors.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/ReferencePath.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateFields.h"
#include "engine/scene/TemplateNode.h"
#include "engine/scene/TemplatePacking.h"
#include "engine/scene/World.h"

namespace Engine {
namespace {

using Json = nlohmann::ordered_json;

// The middle part is left out when where is empty, as for faults of the whole text.
[[noreturn]] void Fail(const std::string& address, const std::string& where, const std::string& message) {
    throw FormatError(address + ": " + (where.empty() ? "" : where + ": ") + message);
}

// Line and column of a byte offset, for messages a person can follow.
std::string Place(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Parsing, copying and checking a template recurse over its JSON, so nesting is bounded before
// anything else reads it (ObjectTemplate::MaxNesting).
void CheckNesting(const std::string& address, std::string_view text) {
    // The limit is 2 * 256 + 32 = 544: 544 brackets open at once pass and a 545th fails.
    constexpr std::size_t MaxNesting = ObjectTemplate::MaxNesting;
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // A backslash skips the character after it, so an escaped quote does not end the
            // string and the brackets behind it stay uncounted.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > MaxNesting)
                Fail(address, Place(text, i),
                     "nested deeper than " + std::to_string(MaxNesting) + " JSON levels");
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
}

Json ParseJson(const std::string& address, std::string_view text) {
    CheckNesting(address, text);
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The parser counts bytes from 1, so 1 is taken off to get an offset. This handler must
        // come before the one for Json::exception, the base class, which would otherwise catch
        // syntax errors without their place.
        Fail(address, Place(text, error.byte > 0 ? error.byte - 1 : 0),
             std::string("malformed JSON: ") + error.what());
    } catch (const Json::exception& error) {
        // A number too large for a double ("1E400") is reported as out of range, without a place.
        Fail(address, "", std::string("malformed JSON: ") + error.what());
    }
}

float Number(const Json& j, const std::string& address, const std::string& where, const char* member) {
    return TemplateFloat(j, address + ": " + where, member);
}

Vector2 Vec2(const Json& j, const std::string& address, const std::string& where, const char* member) {
    if (!j.is_array() || j.size() != 2)
        Fail(address, where, std::string("'") + member + "' must be [x, y]");
    return {Number(j[0], address, where, member), Number(j[1], address, where, member)};
}

Vector3 Vec3(const Json& j, const std::string& address, const std::string& where, const char* member) {
    // Two numbers are enough and leave z at 0: [3, 4] becomes (3, 4, 0). This holds for scale as
    // well as for position and rotation.
    if (!j.is_array() || (j.size() != 3 && j.size() != 2))
        Fail(address, where, std::string("'") + member + "' must be [x, y, z]");
    return {Number(j[0], address, where, member), Number(j[1], address, where, member),
            j.size() == 3 ? Number(j[2], address, where, member) : 0.0f};
}

// The document is taken apart: each component's fields are moved out of it, not copied.
std::unique_ptr<TemplateNode> ParseNode(Json& j, const std::string& address,
                                        const std::string& parentPath, std::size_t depth) {
    if (!j.is_object())
        Fail(address, parentPath, "an object must be a JSON object");
    // The root has depth 1, so 256 levels pass and the 257th fails. CheckNesting alone would let
    // more through: an object and its children array take two JSON levels, so 544 levels leave
    // room for 272 nested objects in a template.
    if (depth > ObjectTemplate::MaxDepth)
        Fail(address, parentPath.size() > 120 ? parentPath.substr(0, 120) + "…" : parentPath,
             "objects nest deeper than " + std::to_string(ObjectTemplate::MaxDepth) + " levels");
    auto node = std::make_unique<TemplateNode>();
    if (!j.contains("name") || !j["name"].is_string())
        Fail(address, parentPath, "an object needs a string 'name'");
    node->name = j["name"].get<std::string>();
    std::string where = parentPath.empty() ? node->name : parentPath + "/" + node->name;
    for (auto& [key, value] : j.items()) {
        if (key == "name")
            continue;
        if (key == "active") {
            if (!value.is_boolean())
                Fail(address, where, "'active' must be true or false");
            node->active = value.get<bool>();
        } else if (key == "layer") {
            node->layer = TemplateInt(value, address + ": " + where, "layer");
        } else if (key == "rect" || key == "transform") {
            if (!value.is_object())
                Fail(address, where, "'" + key + "' must be an object");
            // Both keys take the same fields and differ only in this flag; if an object has both,
            // the later one decides.
            node->isRect = key == "rect";
            for (auto& [field, v] : value.items()) {
                if (field == "anchorMin")
                    node->anchorMin = Vec2(v, address, where, "anchorMin");
                else if (field == "anchorMax")
                    node->anchorMax = Vec2(v, address, where, "anchorMax");
                else if (field == "pivot")
                    node->pivot = Vec2(v, address, where, "pivot");
                else if (field == "anchoredPosition")
                    node->anchoredPosition = Vec2(v, address, where, "anchoredPosition");
                else if (field == "sizeDelta")
                    node->sizeDelta = Vec2(v, address, where, "sizeDelta");
                else if (field == "position")
                    node->position = Vec3(v, address, where, "position");
                else if (field == "rotation")
                    node->rotation = Vec3(v, address, where, "rotation");
                else if (field == "scale")
                    node->scale = Vec3(v, address, where, "scale");
                else
                    Fail(address, where, "unknown " + key + " member '" + field + "'");
            }
        } else if (key == "components") {
            if (!value.is_array())
                Fail(address, where, "'components' must be an array");
            for (auto& c : value) {
                if (!c.is_object() || !c.contains("type") || !c["type"].is_string())
                    Fail(address, where, "a component needs a string 'type'");
                std::string type = c["type"].get<std::string>();
                // An unknown name fails at load, not at instantiation. The registry has no way to
                // remove a name, so Create in Build will find it.
                if (!ComponentRegistry::IsRegistered(type))
                    Fail(address, where, "unknown component type '" + type + "'");
                // The type has been copied out by now, so the component's JSON can be moved whole.
                // Removing "type" leaves just the set-up fields for Configure.
                Json fields = std::move(c);
                fields.erase("type");
                node->components.push_back(
                    {type, std::move(fields), address + ": " + where + " (" + type + ")"});
            }
        } else if (key == "children") {
            if (!value.is_array())
                Fail(address, where, "'children' must be an array");
            for (auto& child : value) node->children.push_back(ParseNode(child, address, where, depth + 1));
        } else {
            Fail(address, where, "unknown member '" + key + "'");
        }
    }
    return node;
}

// Reference paths are checked against the template's own tree, so a broken one is found at load.
const TemplateNode* ResolveNode(const std::vector<const TemplateNode*>& stack, std::string_view path) {
    struct NodeCursor {
        // The nodes from the root down to the current one. This is a copy, so walking a path
        // leaves the caller's stack as it was.
        std::vector<const TemplateNode*> at;
        void ToRoot() { at.resize(1); }
        bool Up() {
            // The root is never popped, so a path that climbs past it fails and back() stays
            // valid.
            if (at.size() <= 1)
                return false;
            at.pop_back();
            return true;
        }
        bool Down(std::string_view part) {
            // Only direct children are compared, and if siblings share a name the first one is
            // taken.
            for (auto& child : at.back()->children)
                if (child->name == part) {
                    at.push_back(child.get());
                    return true;
                }
            return false;
        }
    } cursor{stack};
    return ReferencePath::Walk(path, cursor) ? cursor.at.back() : nullptr;
}

void CheckRefs(const Json& value, const std::vector<const TemplateNode*>& stack, const std::string& address,
               const std::string& where) {
    // Only an object whose single member is "ref" counts as a reference. With a second member
    // beside it, it is ordinary data and its values are searched in turn.
    if (value.is_object() && value.size() == 1 && value.contains("ref")) {
        if (!value["ref"].is_string())
            Fail(address, where, "a reference must be {\"ref\": \"path\"}");
        std::string path = value["ref"].get<std::string>();
        if (!ResolveNode(stack, path))
            Fail(address, where, "reference '" + path + "' names no object");
        return;
    }
    if (value.is_array() || value.is_object())
        for (auto& v : value) CheckRefs(v, stack, address, where);
}

void ValidateRefs(const TemplateNode& node, std::vector<const TemplateNode*>& stack,
                  const std::string& address, const std::string& path) {
    // The node goes on the stack before its components are checked, because the walk starts at the
    // object that holds the component. For Root/Panel/Icon the stack is Root, Panel, Icon.
    stack.push_back(&node);
    std::string where = path.empty() ? node.name : path + "/" + node.name;
    for (auto& c : node.components) CheckRefs(c.fields, stack, address, where + " (" + c.type + ")");
    for (auto& child : node.children) ValidateRefs(*child, stack, address, where);
    stack.pop_back();
}

// A set-up call put off until the tree is complete. The pointers own nothing: component and object
// belong to the tree being built, entry to the template's node.
struct PendingConfigure {
    Component* component;
    const TemplateNode::ComponentSpec* entry;
    SceneObject* object;
};

std::unique_ptr<SceneObject> Build(const TemplateNode& node, std::vector<PendingConfigure>& pending) {
    auto object = std::make_unique<SceneObject>(node.name);
    object->SetActive(node.active);
    object->SetLayer(node.layer);
    Transform& t = object->GetTransform();
    t.SetIsRect(node.isRect);
    if (node.isRect) {
        t.SetAnchors(node.anchorMin, node.anchorMax);
        t.SetPivot(node.pivot);
        t.SetSizeDelta(node.sizeDelta);
        // A rect takes x and y from anchoredPosition and only z from position: [10, 20] with a
        // position of [1, 2, 5] gives (10, 20, 5).
        t.SetLocalPosition({node.anchoredPosition.x, node.anchoredPosition.y, node.position.z});
    } else {
        t.SetLocalPosition(node.position);
    }
    t.SetLocalRotation(node.rotation);
    t.SetLocalScale(node.scale);
    for (auto& entry : node.components) {
        Component& c = object->AddComponent(ComponentRegistry::Create(entry.type));
        // Configure is not called yet, because its fields may refer to a sibling or child that has
        // not been built.
        pending.push_back({&c, &entry, object.get()});
    }
    for (auto& child : node.children) {
        std::unique_ptr<SceneObject> built = Build(*child, pending);
        // Adopting moves the owning pointer, not the object, so the addresses already queued for
        // this subtree stay valid.
        object->AdoptChild(std::move(built));
    }
    return object;
}

std::unique_ptr<SceneObject> BuildConfigured(const TemplateNode& node, const std::string& name) {
    std::vector<PendingConfigure> pending;
    std::unique_ptr<SceneObject> root = Build(node, pending);
    // Only the root is renamed, and before any Configure runs, so a component that reads the name
    // sees the instance's own.
    if (!name.empty())
        root->SetName(name);
    // The queue holds an object's components before those of its children, and siblings follow in
    // template order.
    for (auto& p : pending)
        p.component->Configure(TemplateFields(&p.entry->fields, *p.object, *root, p.entry->where));
    return root;
}

// The initialiser is there for its effect, registering the loaders of both asset kinds; the value
// true is just something to store.
const bool registeredKinds = [] {
    AssetKindRegistry::Register("Template", [](const std::string& address, std::span<const std::byte> bytes) {
        return std::static_pointer_cast<Asset>(ObjectTemplate::Parse(address, bytes));
    });
    AssetKindRegistry::Register("Scene", [](const std::string& address, std::span<const std::byte> bytes) {
        return std::static_pointer_cast<Asset>(SceneTemplate::Parse(address, bytes));
    });
    return true;
}();

std::string_view AsText(std::span<const std::byte> bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

}  // namespace

ObjectTemplate::ObjectTemplate(std::string address, std::unique_ptr<TemplateNode> rootNode)
    : Asset(std::move(address), "Template"), root(std::move(rootNode)) {}
// Defined here because unique_ptr needs the full TemplateNode to delete it, and the header only
// declares the type.
ObjectTemplate::~ObjectTemplate() = default;

std::shared_ptr<ObjectTemplate> ObjectTemplate::Parse(const std::string& address,
                                                      std::span<const std::byte> bytes) {
    if (!TemplatePacking::IsPacked(bytes))
        return ParseText(address, AsText(bytes));
    auto roots = TemplatePacking::Unpack(address, TemplatePacking::What::Template, bytes);
    std::vector<const TemplateNode*> stack;
    ValidateRefs(*roots.front(), stack, address, "");
    return std::make_shared<ObjectTemplate>(address, std::move(roots.front()));
}

std::shared_ptr<ObjectTemplate> ObjectTemplate::ParseText(const std::string& address, std::string_view text) {
    (void)registeredKinds;
    Json j = ParseJson(address, text);
    auto node = ParseNode(j, address, "", 1);
    std::vector<const TemplateNode*> stack;
    ValidateRefs(*node, stack, address, "");
    return std::make_shared<ObjectTemplate>(address, std::move(node));
}

std::vector<std::byte> ObjectTemplate::Packed() const {
    // Wraps the single root as a list of one, since Pack takes a list of roots for scenes too.
    return TemplatePacking::Pack(TemplatePacking::What::Template, std::span(&root, 1));
}

const std::string& ObjectTemplate::RootName() const {
    return root->name;
}

Vector2 ObjectTemplate::RootSize() const {
    return root->sizeDelta;
}

std::size_t ObjectTemplate::RootChildCount() const {
    return root->children.size();
}

SceneObject& ObjectTemplate::Instantiate(SceneObject* parent, std::string name) const {
    // The tree is complete before Adopt is called, so an exception from a Configure destroys it
    // without the world having seen any of it.
    return World::Current().Adopt(BuildConfigured(*root, name), parent);
}

void ObjectTemplate::CheckFields() const {
    // The result is discarded, so the tree is destroyed at the end of the statement.
    BuildConfigured(*root, {});
}

SceneTemplate::SceneTemplate(std::string address, std::vector<std::unique_ptr<TemplateNode>> rootNodes)
    : Asset(std::move(address), "Scene"), roots(std::move(rootNodes)) {}
SceneTemplate::~SceneTemplate() = default;

std::shared_ptr<SceneTemplate> SceneTemplate::Parse(const std::string& address,
                                                    std::span<const std::byte> bytes) {
    if (!TemplatePacking::IsPacked(bytes))
        return ParseText(address, AsText(bytes));
    auto roots = TemplatePacking::Unpack(address, TemplatePacking::What::Scene, bytes);
    for (auto& root : roots) {
        // Each root gets its own empty stack, so a reference can reach only objects under the same
        // root, not another root of the scene.
        std::vector<const TemplateNode*> stack;
        ValidateRefs(*root, stack, address, "");
    }
    return std::make_shared<SceneTemplate>(address, std::move(roots));
}

std::vector<std::byte> SceneTemplate::Packed() const {
    return TemplatePacking::Pack(TemplatePacking::What::Scene, roots);
}

std::shared_ptr<SceneTemplate> SceneTemplate::ParseText(const std::string& address, std::string_view text) {
    Json j = ParseJson(address, text);
    if (!j.is_object() || !j.contains("roots") || !j["roots"].is_array())
        Fail(address, "", "a scene needs an array 'roots'");
    std::vector<std::unique_ptr<TemplateNode>> roots;
    for (auto& r : j["roots"]) {
        roots.push_back(ParseNode(r, address, "", 1));
        std::vector<const TemplateNode*> stack;
        ValidateRefs(*roots.back(), stack, address, "");
    }
    return std::make_shared<SceneTemplate>(address, std::move(roots));
}

void SceneTemplate::Load() const {
    World& world = World::Current();
    // Done before the new roots are handed over, so they join the new scene and not the one being
    // cleared.
    world.ReplaceActiveScene(Name());
    // Build every root first, so creation steps see the whole scene.
    std::vector<std::unique_ptr<SceneObject>> built;
    for (auto& r : roots) built.push_back(BuildConfigured(*r, {}));
    world.AdoptAll(std::move(built));
}

void SceneTemplate::CheckFields() const {
    for (auto& r : roots) BuildConfigured(*r, {});
}

SceneObject& Instantiate(const ObjectTemplate& objectTemplate, SceneObject* parent, std::string name) {
    return objectTemplate.Instantiate(parent, std::move(name));
}

}  // namespace Engine
