#pragma once
// Member names of the game's enumerations, for logs, JSON map keys and reading names back.
// An enumeration opts in by specialising EnumNames<E> with ENGINE_ENUM_NAMES.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine {

template <class E>
struct EnumNames;  // specialised per enumeration: static constexpr std::array<std::pair<E, std::string_view>,
                   // N> Members

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::Members;
};

// Members in declaration order.
template <NamedEnum E>
constexpr const auto& EnumMembers() {
    return EnumNames<E>::Members;
}

// The member name, or the integer in decimal for a value outside the declared members.
template <NamedEnum E>
std::string EnumToString(E value) {
    for (auto& [member, name] : EnumNames<E>::Members)
        if (member == value)
            return std::string(name);
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

template <NamedEnum E>
std::optional<E> EnumFromString(std::string_view text) {
    for (auto& [member, name] : EnumNames<E>::Members)
        if (name == text)
            return member;
    return std::nullopt;
}

}  // namespace Engine

// Use at namespace scope outside any namespace:
//   ENGINE_ENUM_NAMES(Runtime::Data::RolePropertyEnum, {Hp, "Hp"}, {Atk, "Atk"})
#define ENGINE_ENUM_NAMES(E, ...)                                                                     \
    template <>                                                                                       \
    struct Engine::EnumNames<E> {                                                                     \
        using enum E;                                                                                 \
        static constexpr auto Members = std::to_array<std::pair<E, std::string_view>>({__VA_ARGS__}); \
    };
