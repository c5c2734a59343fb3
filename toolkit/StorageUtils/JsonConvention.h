#pragma once
// The JSON form of stored objects and data records: compact text, members in declaration order,
// enumeration values as integers (read from integers or member names), OrderedMap as an object
// keyed by the enumeration member name or the integer in decimal, vectors as arrays, empty
// pointers and optionals as null, no type information. The reader skips members it does not
// know and leaves missing members at the value the type's constructor gave them.
//
// This is the one header outside the engine that includes the JSON library. A record's header
// needs only <nlohmann/json_fwd.hpp>; its .cpp includes this header:
//
//   // LevelData.h
//   #include <nlohmann/json_fwd.hpp>
//   namespace Runtime::Data {
//   struct LevelData {
//       int Id = 0;
//       std::vector<LevelNode> Nodes;
//   };
//   QUENDA_JSON_DECLARE(LevelData);
//   }
//
//   // LevelData.cpp
//   #include "toolkit/StorageUtils/JsonConvention.h"
//   namespace Runtime::Data {
//   QUENDA_JSON_DEFINE(LevelData, Id, Nodes);   // fields in declaration order
//   }
//
// Both macros go at namespace scope in the record's own namespace, so lookup by argument finds
// the functions. Enumerations opt in to reading member names with ENGINE_ENUM_NAMES, declared
// right after the enumeration so that every conversion of it sees the names.
#include <charconv>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/EnumNames.h"
#include "engine/core/Errors.h"
#include "engine/core/JsonNumbers.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/StorageUtils/JsonConverter.h"

#define QUENDA_JSON_DECLARE(Type)                                              \
    void to_json(nlohmann::ordered_json& quendaJson, const Type& quendaValue); \
    void from_json(const nlohmann::ordered_json& quendaJson, Type& quendaValue);

#define QUENDA_JSON_TO_MEMBER(field) quendaJson[#field] = quendaValue.field;
#define QUENDA_JSON_FROM_MEMBER(field)                             \
    if (auto it = quendaJson.find(#field); it != quendaJson.end()) \
        ::Quenda::Toolkit::StorageUtils::Detail::ReadMember(*it, quendaValue.field, #field);

#define QUENDA_JSON_DEFINE(Type, ...)                                                   \
    void to_json(nlohmann::ordered_json& quendaJson, const Type& quendaValue) {         \
        quendaJson = nlohmann::ordered_json::object();                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUENDA_JSON_TO_MEMBER, __VA_ARGS__))   \
    }                                                                                   \
    void from_json(const nlohmann::ordered_json& quendaJson, Type& quendaValue) {       \
        ::Quenda::Toolkit::StorageUtils::Detail::RequireObject(quendaJson, #Type);      \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(QUENDA_JSON_FROM_MEMBER, __VA_ARGS__)) \
    }

namespace Quenda::Toolkit::StorageUtils {

namespace Detail {

inline void RequireObject(const Json& json, std::string_view typeName) {
    if (!json.is_object())
        throw Engine::FormatError("Cannot read a JSON " + std::string(json.type_name()) + " as " +
                                  std::string(typeName) + ": an object was expected.");
}

// A value that does not fit the field it is read into, with the path of that field inside the
// record ("levelNodes[2].nodeIds[0]: ...").
class FieldError : public Engine::FormatError {
  public:
    FieldError(std::string path, std::string problem)
        : Engine::FormatError(path + ": " + problem), path(std::move(path)), problem(std::move(problem)) {}
    const std::string& Path() const { return path; }
    const std::string& Problem() const { return problem; }

  private:
    std::string path;
    std::string problem;
};

// Numbers are read strictly (engine/core/JsonNumbers.h says why).
template <class N>
N WholeNumber(const Json& json) {
    if (!json.is_number_integer())
        throw Engine::FormatError(json.dump() + " is not a whole number.");
    if (!Engine::JsonNumbers::FitsWhole<N>(json))
        throw Engine::FormatError(json.dump() + " is out of range (" +
                                  std::to_string(std::numeric_limits<N>::min()) + " to " +
                                  std::to_string(std::numeric_limits<N>::max()) + ").");
    return json.get<N>();
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <class T>
void ReadValue(const Json& json, T& value) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!json.is_boolean())
            throw Engine::FormatError(json.dump() + " is not true or false.");
        value = json.get<bool>();
    } else if constexpr (std::is_integral_v<T>) {
        value = WholeNumber<T>(json);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!json.is_number())
            throw Engine::FormatError(json.dump() + " is not a number.");
        if (!Engine::JsonNumbers::FitsFloat<T>(json))
            throw Engine::FormatError(json.dump() + " is out of range.");
        value = json.get<T>();
    } else if constexpr (IsVector<T>::value) {
        if (!json.is_array())
            throw Engine::FormatError("Cannot read a JSON " + std::string(json.type_name()) +
                                      " as a list: an array was expected.");
        value.clear();
        for (std::size_t i = 0; i < json.size(); ++i) {
            typename T::value_type item{};
            try {
                ReadValue(json[i], item);
            } catch (const FieldError& error) {
                throw FieldError(
                    "[" + std::to_string(i) + "]" + (error.Path().starts_with('[') ? "" : ".") + error.Path(),
                    error.Problem());
            } catch (const std::exception& error) {
                throw FieldError("[" + std::to_string(i) + "]", error.what());
            }
            value.push_back(std::move(item));
        }
    } else {
        json.get_to(value);
    }
}

// One member of a record; a failure names the member's path.
template <class T>
void ReadMember(const Json& json, T& value, const char* field) {
    try {
        ReadValue(json, value);
    } catch (const FieldError& error) {
        throw FieldError(field + std::string(error.Path().starts_with('[') ? "" : ".") + error.Path(),
                         error.Problem());
    } catch (const std::exception& error) {
        throw FieldError(field, error.what());
    }
}

template <class N>
N ParseDecimal(std::string_view text) {
    N value{};
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty())
        throw Engine::FormatError("'" + std::string(text) + "' is not a whole number in range.");
    return value;
}

// A member name, or the integer value in decimal.
template <class E>
E EnumFromText(std::string_view text) {
    if constexpr (Engine::NamedEnum<E>) {
        if (auto member = Engine::EnumFromString<E>(text))
            return *member;
    }
    try {
        return static_cast<E>(ParseDecimal<std::underlying_type_t<E>>(text));
    } catch (const Engine::FormatError&) {
        throw Engine::FormatError("Requested value '" + std::string(text) + "' was not found.");
    }
}

template <class K>
std::string KeyToText(const K& key) {
    if constexpr (Engine::NamedEnum<K>)
        return Engine::EnumToString(key);
    else if constexpr (std::is_enum_v<K>)
        return std::to_string(static_cast<std::underlying_type_t<K>>(key));
    else if constexpr (std::is_integral_v<K>)
        return std::to_string(key);
    else
        return std::string(key);
}

template <class K>
K KeyFromText(const std::string& text) {
    if constexpr (std::is_enum_v<K>)
        return EnumFromText<K>(text);
    else if constexpr (std::is_integral_v<K>)
        return ParseDecimal<K>(text);
    else
        return K(text);
}

}  // namespace Detail

template <class T>
std::string ToJsonText(const T& value, const JsonConverters& converters = {}) {
    try {
        Json json = value;
        for (const auto& converter : converters)
            if (converter.Write)
                converter.Write(json);
        return json.dump();
    } catch (const Json::exception& error) {
        throw Engine::FormatError(error.what());
    }
}

// Parse errors and type mismatches raise Engine::FormatError with the reader's message.
template <class T>
T FromJsonText(std::string_view text, const JsonConverters& converters = {}) {
    try {
        Json json = Json::parse(text);
        for (const auto& converter : converters)
            if (converter.Read)
                converter.Read(json);
        T value{};
        Detail::ReadValue(json, value);
        return value;
    } catch (const Json::exception& error) {
        throw Engine::FormatError(error.what());
    }
}

}  // namespace Quenda::Toolkit::StorageUtils

namespace nlohmann {

// Named enumerations: written as integers, read from integers or member names.
template <class E>
requires Engine::NamedEnum<E>
struct adl_serializer<E, void> {
    template <class BasicJson>
    static void to_json(BasicJson& json, E value) {
        json = static_cast<std::underlying_type_t<E>>(value);
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, E& value) {
        if (json.is_number_integer())
            value = static_cast<E>(
                Quenda::Toolkit::StorageUtils::Detail::WholeNumber<std::underlying_type_t<E>>(json));
        else if (json.is_string())
            value = Quenda::Toolkit::StorageUtils::Detail::EnumFromText<E>(
                json.template get_ref<const typename BasicJson::string_t&>());
        else
            throw Engine::FormatError("Cannot read a JSON " + std::string(json.type_name()) +
                                      " as an enumeration value.");
    }
};

template <class K, class V>
struct adl_serializer<Quenda::Toolkit::OrderedMap<K, V>, void> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const Quenda::Toolkit::OrderedMap<K, V>& map) {
        json = BasicJson::object();
        for (const auto& [key, value] : map)
            json[Quenda::Toolkit::StorageUtils::Detail::KeyToText(key)] = value;
    }
    // A present map replaces the default one; it is not merged into it.
    template <class BasicJson>
    static void from_json(const BasicJson& json, Quenda::Toolkit::OrderedMap<K, V>& map) {
        Quenda::Toolkit::StorageUtils::Detail::RequireObject(json, "a map");
        map.Clear();
        for (auto it = json.begin(); it != json.end(); ++it)
            Quenda::Toolkit::StorageUtils::Detail::ReadMember(
                it.value(), map[Quenda::Toolkit::StorageUtils::Detail::KeyFromText<K>(it.key())],
                it.key().c_str());
    }
};

template <class T>
struct adl_serializer<std::optional<T>, void> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const std::optional<T>& value) {
        if (value)
            json = *value;
        else
            json = nullptr;
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, std::optional<T>& value) {
        if (json.is_null())
            value.reset();
        else {
            T inner{};
            Quenda::Toolkit::StorageUtils::Detail::ReadValue(json, inner);
            value = std::move(inner);
        }
    }
};

template <class T>
struct adl_serializer<std::shared_ptr<T>, void> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const std::shared_ptr<T>& value) {
        if (value)
            json = *value;
        else
            json = nullptr;
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, std::shared_ptr<T>& value) {
        if (json.is_null())
            value.reset();
        else {
            auto inner = std::make_shared<T>();
            Quenda::Toolkit::StorageUtils::Detail::ReadValue(json, *inner);
            value = std::move(inner);
        }
    }
};

template <class T>
struct adl_serializer<std::unique_ptr<T>, void> {
    template <class BasicJson>
    static void to_json(BasicJson& json, const std::unique_ptr<T>& value) {
        if (value)
            json = *value;
        else
            json = nullptr;
    }
    template <class BasicJson>
    static void from_json(const BasicJson& json, std::unique_ptr<T>& value) {
        if (json.is_null())
            value.reset();
        else {
            auto inner = std::make_unique<T>();
            Quenda::Toolkit::StorageUtils::Detail::ReadValue(json, *inner);
            value = std::move(inner);
        }
    }
};

}  // namespace nlohmann
