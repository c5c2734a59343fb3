#pragma once
#include <algorithm>
#include <cstddef>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"

namespace Quenda::Toolkit::Extensions {

// Helpers over lists (std::vector). None changes the list passed in.
class ListExtensions {
  public:
    // The elements for which `condition` holds, in order.
    template <class T, class Condition>
    static std::vector<T> FindByCondition(const std::vector<T>& list, Condition condition) {
        std::vector<T> found;
        for (const T& element : list)
            if (condition(element))
                found.push_back(element);
        return found;
    }

    // The one element for which `condition` holds. With no match: `defaultValue` for lists of
    // objects, but the zero value for lists of plain values (numbers, enumerations), whatever the
    // default. Two or more matches fail: the config lookups built on this treat duplicates as an error.
    template <class T, class Condition>
    static T FindByConditionSingle(const std::vector<T>& list, Condition condition,
                                   std::type_identity_t<T> defaultValue) {
        const T* match = nullptr;
        for (const T& element : list) {
            if (!condition(element))
                continue;
            if (match)
                throw Engine::InvalidOperationError("Sequence contains more than one matching element");
            match = &element;
        }
        if (match)
            return *match;
        if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>)
            return T{};
        else
            return defaultValue;
    }

    // A copy of `list` from which, for every element that satisfies `condition`, the first equal
    // element is removed.
    template <class T, class Condition>
    static std::vector<T> RemoveByCondition(const std::vector<T>& list, Condition condition) {
        std::vector<T> result = list;
        for (const T& element : list) {
            if (!condition(element))
                continue;
            auto it = std::find(result.begin(), result.end(), element);
            if (it != result.end())
                result.erase(it);
        }
        return result;
    }

    // The element at a uniform random index; an empty list fails with an index error.
    template <class T>
    static const T& RandomElement(const std::vector<T>& list) {
        int index = Engine::Random::Range(0, static_cast<int>(list.size()));
        if (static_cast<std::size_t>(index) >= list.size())
            throw std::out_of_range(
                "Index was out of range. Must be non-negative and less than the size of the collection.");
        return list[static_cast<std::size_t>(index)];
    }
};

}  // namespace Quenda::Toolkit::Extensions
