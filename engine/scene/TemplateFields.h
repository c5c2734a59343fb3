#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Vector.h"

namespace Engine {

class SceneObject;

// The set-up fields of one component in a template. References to other objects are written
// {"ref": "path"}: a child path from the component's object, ".." steps up, a leading "/"
// starts at the template's root. A field of the wrong kind raises FormatError naming the place.
class TemplateFields {
  public:
    TemplateFields(const void* json, SceneObject& self, SceneObject& root, std::string where);

    bool Has(std::string_view key) const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;
    std::string GetString(std::string_view key, std::string defaultValue = {}) const;
    Vector2 GetVector2(std::string_view key, Vector2 defaultValue = {}) const;
    Vector3 GetVector3(std::string_view key, Vector3 defaultValue = {}) const;
    Color GetColor(std::string_view key, Color defaultValue = {}) const;
    std::vector<std::string> GetStrings(std::string_view key) const;
    std::vector<float> GetFloats(std::string_view key) const;
    // A list of nested objects, each read with the same accessors (places named key[i]).
    std::vector<TemplateFields> GetList(std::string_view key) const;
    // The referenced object; nullptr when the field is absent or null.
    SceneObject* GetObject(std::string_view key) const;
    std::vector<SceneObject*> GetObjects(std::string_view key) const;
    template <class T>
    T* GetComponent(std::string_view key) const;

    const std::string& Where() const { return where; }

    // Resolves a reference path as described above (nullptr when it names nothing).
    static SceneObject* Resolve(SceneObject& self, SceneObject& root, std::string_view path);

  private:
    const void* json;
    SceneObject* self;
    SceneObject* root;
    std::string where;
};

}  // namespace Engine

#include "engine/scene/SceneObject.h"

template <class T>
T* Engine::TemplateFields::GetComponent(std::string_view key) const {
    SceneObject* o = GetObject(key);
    return o ? o->GetComponent<T>() : nullptr;
}
