#pragma once
// Whether a number read from JSON fits the type it is read into. nlohmann converts between number
// types without a check: 1.5 to an int as 1, 4294967297 to an int as 1, and 1e20 to an int or
// 1e300 to a float with undefined behaviour. Every reader of game files asks these first.
// Templates on the JSON type, so this header needs no JSON library of its own.
#include <cmath>
#include <cstdint>
#include <limits>
#include <type_traits>

namespace Engine::JsonNumbers {

// A JSON integer (not a float, even 1.0) inside N's range.
template <class N, class Json>
bool FitsWhole(const Json& json) {
    static_assert(std::is_integral_v<N> && !std::is_same_v<N, bool>);
    if (json.is_number_unsigned())
        return json.template get<std::uint64_t>() <=
               static_cast<std::uint64_t>(std::numeric_limits<N>::max());
    if (!json.is_number_integer())
        return false;
    const auto value = json.template get<std::int64_t>();
    if constexpr (std::is_signed_v<N>)
        return value >= static_cast<std::int64_t>(std::numeric_limits<N>::min()) &&
               value <= static_cast<std::int64_t>(std::numeric_limits<N>::max());
    else
        return value >= 0;
}

// A JSON number inside F's finite range.
template <class F, class Json>
bool FitsFloat(const Json& json) {
    static_assert(std::is_floating_point_v<F>);
    return json.is_number() &&
           std::fabs(json.template get<double>()) <= static_cast<double>(std::numeric_limits<F>::max());
}

}  // namespace Engine::JsonNumbers
