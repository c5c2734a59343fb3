#pragma once
// C++ has no run-time type names in the game's form. A class that the game names at run time
// (storage key prefixes, log prefixes, singleton objects, registered components, error texts)
// states its namespace-qualified name once with ENGINE_TYPE_NAME.
#include <string_view>

#define ENGINE_TYPE_NAME(ns, name)                          \
    static constexpr std::string_view TypeNamespace = ns;   \
    static constexpr std::string_view TypeShortName = name; \
    static constexpr std::string_view TypeFullName = ns "." name;

namespace Engine {

template <class T>
concept NamedType = requires {
    { T::TypeShortName } -> std::convertible_to<std::string_view>;
    { T::TypeFullName } -> std::convertible_to<std::string_view>;
};

// "UserManager"
template <NamedType T>
constexpr std::string_view TypeName() {
    return T::TypeShortName;
}

// "Runtime.GameLogic.Managers.UserManager"
template <NamedType T>
constexpr std::string_view FullTypeName() {
    return T::TypeFullName;
}

}  // namespace Engine
