/*
 * Reads typed values out of the JSON fields of one component and turns object references into
 * pointers to built objects. Each getter looks its key up through Member: an absent or null field
 * gives the default, nullptr or an empty list, while a value of the wrong kind raises FormatError
 * with the place and key. References go through Resolve, which walks the built objects with
 * ReferencePath::Walk, so the objects must already exist when a reference is read.
 */
#include "engine/scene/TemplateFields.h"

#include <nlohmann/json.hpp>

#include "engine/core/Errors.h"
#include "engine/core/JsonNumbers.h"
#include "engine/scene/ReferencePath.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/TemplateNode.h"

namespace Engine {
namespace {
using Json = nlohmann::ordered_json;

// The pointer must lead to an ordered_json, since the cast cannot check it. A null value counts as
// absent, which is why the getters never see one.
const Json* Member(const void* json, std::string_view key) {
    const Json& j = *static_cast<const Json*>(json);
    auto it = j.find(std::string(key));
    return it == j.end() || it->is_null() ? nullptr : &*it;
}

[[noreturn]] void Wrong(const std::string& where, std::string_view key, const char* expected) {
    throw FormatError(where + ": field '" + std::string(key) + "' must be " + expected);
}

// Two characters as a base-16 number: "80" gives 128. std::stoi throws when it finds no digit, and
// GetColor catches that.
int HexByte(std::string_view s, std::size_t at) {
    return std::stoi(std::string(s.substr(at, 2)), nullptr, 16);
}
}  // namespace

float TemplateFloat(const Json& j, const std::string& where, std::string_view key) {
    if (!j.is_number())
        Wrong(where, key, "numbers");
    // The range is checked before the conversion, because a double such as 1e300 has no finite
    // float to become.
    if (!JsonNumbers::FitsFloat<float>(j))
        Wrong(where, key, "numbers a float can hold");
    return j.get<float>();
}

int TemplateInt(const Json& j, const std::string& where, std::string_view key) {
    // Only whole-number JSON values pass; 3.0 is stored as a floating-point number and is refused.
    if (!j.is_number_integer())
        Wrong(where, key, "an integer");
    if (!JsonNumbers::FitsWhole<int>(j))
        Wrong(where, key, "an integer from -2147483648 to 2147483647");
    return j.get<int>();
}

// Keeps pointers to the JSON and both objects without owning them, so they must outlive this
// reader and the readers GetList makes from it.
TemplateFields::TemplateFields(const void* json_, SceneObject& self_, SceneObject& root_, std::string where_)
    : json(json_), self(&self_), root(&root_), where(std::move(where_)) {}

bool TemplateFields::Has(std::string_view key) const {
    return Member(json, key) != nullptr;
}

int TemplateFields::GetInt(std::string_view key, int defaultValue) const {
    const Json* j = Member(json, key);
    return j ? TemplateInt(*j, where, key) : defaultValue;
}

float TemplateFields::GetFloat(std::string_view key, float defaultValue) const {
    const Json* j = Member(json, key);
    return j ? TemplateFloat(*j, where, key) : defaultValue;
}

bool TemplateFields::GetBool(std::string_view key, bool defaultValue) const {
    const Json* j = Member(json, key);
    if (!j)
        return defaultValue;
    if (!j->is_boolean())
        Wrong(where, key, "true or false");
    return j->get<bool>();
}

std::string TemplateFields::GetString(std::string_view key, std::string defaultValue) const {
    const Json* j = Member(json, key);
    if (!j)
        return defaultValue;
    if (!j->is_string())
        Wrong(where, key, "a string");
    return j->get<std::string>();
}

Vector2 TemplateFields::GetVector2(std::string_view key, Vector2 defaultValue) const {
    const Json* j = Member(json, key);
    if (!j)
        return defaultValue;
    // The length must match exactly; a shorter or longer array is refused, not filled up or cut.
    if (!j->is_array() || j->size() != 2)
        Wrong(where, key, "[x, y]");
    return {TemplateFloat((*j)[0], where, key), TemplateFloat((*j)[1], where, key)};
}

Vector3 TemplateFields::GetVector3(std::string_view key, Vector3 defaultValue) const {
    const Json* j = Member(json, key);
    if (!j)
        return defaultValue;
    if (!j->is_array() || j->size() != 3)
        Wrong(where, key, "[x, y, z]");
    return {TemplateFloat((*j)[0], where, key), TemplateFloat((*j)[1], where, key),
            TemplateFloat((*j)[2], where, key)};
}

Color TemplateFields::GetColor(std::string_view key, Color defaultValue) const {
    const Json* j = Member(json, key);
    if (!j)
        return defaultValue;
    if (j->is_string()) {
        std::string s = j->get<std::string>();
        // Seven characters are "#" and three colour bytes, nine add an alpha byte.
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#')
            Wrong(where, key, "\"#RRGGBB\" or \"#RRGGBBAA\"");
        try {
            // Bytes are scaled to the range 0 to 1: "#FF8000" gives 1, 128/255 (about 0.502) and
            // 0, with alpha 1.
            Color c{HexByte(s, 1) / 255.0f, HexByte(s, 3) / 255.0f, HexByte(s, 5) / 255.0f, 1.0f};
            if (s.size() == 9)
                c.a = HexByte(s, 7) / 255.0f;
            return c;
        } catch (const std::exception&) {
            // Turns the exception from std::stoi into the same FormatError as any other badly
            // written colour.
            Wrong(where, key, "\"#RRGGBB\" or \"#RRGGBBAA\"");
        }
    }
    if (!j->is_array() || (j->size() != 3 && j->size() != 4))
        Wrong(where, key, "[r, g, b, a] or \"#RRGGBB\"");
    // Array components are taken as written, with no division by 255 and no clamping; alpha is 1
    // when only three are given.
    Color c{TemplateFloat((*j)[0], where, key), TemplateFloat((*j)[1], where, key),
            TemplateFloat((*j)[2], where, key), 1.0f};
    if (j->size() == 4)
        c.a = TemplateFloat((*j)[3], where, key);
    return c;
}

std::vector<std::string> TemplateFields::GetStrings(std::string_view key) const {
    std::vector<std::string> out;
    const Json* j = Member(json, key);
    if (!j)
        return out;
    if (!j->is_array())
        Wrong(where, key, "an array of strings");
    for (auto& v : *j) {
        if (!v.is_string())
            Wrong(where, key, "an array of strings");
        out.push_back(v.get<std::string>());
    }
    return out;
}

std::vector<float> TemplateFields::GetFloats(std::string_view key) const {
    std::vector<float> out;
    const Json* j = Member(json, key);
    if (!j)
        return out;
    if (!j->is_array())
        Wrong(where, key, "an array of numbers");
    for (auto& v : *j) out.push_back(TemplateFloat(v, where, key));
    return out;
}

std::vector<TemplateFields> TemplateFields::GetList(std::string_view key) const {
    std::vector<TemplateFields> out;
    const Json* j = Member(json, key);
    if (!j)
        return out;
    if (!j->is_array())
        Wrong(where, key, "an array of objects");
    for (std::size_t i = 0; i < j->size(); ++i) {
        if (!(*j)[i].is_object())
            Wrong(where, key, "an array of objects");
        // Each item keeps the same self and root, so references inside a list still start from the
        // component's object. The place grows with each level, for example "<where>.items[2]".
        out.emplace_back(&(*j)[i], *self, *root,
                         where + "." + std::string(key) + "[" + std::to_string(i) + "]");
    }
    return out;
}

SceneObject* TemplateFields::GetObject(std::string_view key) const {
    const Json* j = Member(json, key);
    if (!j)
        return nullptr;
    // contains() comes before the [] lookup, because reading a missing key from a const JSON
    // object is undefined.
    if (!j->is_object() || !j->contains("ref") || !(*j)["ref"].is_string())
        Wrong(where, key, "{\"ref\": \"path\"}");
    std::string path = (*j)["ref"].get<std::string>();
    SceneObject* found = Resolve(*self, *root, path);
    // A reference that is written but leads nowhere is an error; only an absent or null field
    // gives nullptr.
    if (!found)
        throw FormatError(where + ": reference '" + path + "' names no object");
    return found;
}

std::vector<SceneObject*> TemplateFields::GetObjects(std::string_view key) const {
    std::vector<SceneObject*> out;
    const Json* j = Member(json, key);
    if (!j)
        return out;
    if (!j->is_array())
        Wrong(where, key, "an array of references");
    for (auto& v : *j) {
        // A null item in the list is refused, unlike a null field, so the result holds one object
        // for each item, in order.
        if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string())
            Wrong(where, key, "an array of references");
        std::string path = v["ref"].get<std::string>();
        SceneObject* found = Resolve(*self, *root, path);
        if (!found)
            throw FormatError(where + ": reference '" + path + "' names no object");
        out.push_back(found);
    }
    return out;
}

// From an object B under A, "../C" goes up to A and then down to its child C. An empty path gives
// self.
SceneObject* TemplateFields::Resolve(SceneObject& self, SceneObject& root, std::string_view path) {
    struct ObjectCursor {
        SceneObject* at;
        SceneObject& root;
        void ToRoot() { at = &root; }
        bool Up() {
            // Stepping up from the template's root fails even if that object has a parent, so a
            // reference cannot leave its template.
            at = at == &root ? nullptr : at->Parent();
            return at != nullptr;
        }
        bool Down(std::string_view part) {
            // Walk passes one part without a slash, so Find goes down a single level.
            at = at->Find(part);
            return at != nullptr;
        }
    } cursor{&self, root};
    return ReferencePath::Walk(path, cursor) ? cursor.at : nullptr;
}

}  // namespace Engine
