#pragma once
#include <ranges>
#include <stdexcept>

#include "engine/core/Random.h"

namespace Quenda::Toolkit::Extensions {

// Helpers over fixed-length sequences (std::array, std::vector used as an array).
class ArrayExtension {
  public:
    // Every element set to its type's zero value; the length is unchanged.
    template <std::ranges::random_access_range A>
    static void Clear(A& array) {
        for (auto& element : array) element = std::ranges::range_value_t<A>{};
    }

    template <std::ranges::random_access_range A>
    static void UniValue(A& array, const std::ranges::range_value_t<A>& value) {
        for (auto& element : array) element = value;
    }

    // The element at a uniform random index; an empty array fails with an index error.
    template <std::ranges::random_access_range A>
    static decltype(auto) Random(A& array) {
        auto count = static_cast<int>(std::ranges::size(array));
        int index = Engine::Random::Range(0, count);
        if (index >= count)
            throw std::out_of_range("Index was outside the bounds of the array.");
        return std::ranges::begin(array)[index];
    }
};

}  // namespace Quenda::Toolkit::Extensions
