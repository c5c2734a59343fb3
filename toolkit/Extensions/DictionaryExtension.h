#pragma once
#include <memory>

#include "engine/core/Errors.h"

namespace Quenda::Toolkit::Extensions {

// Helpers over maps whose values are shared pointers to a base type (OrderedMap or a standard map).
class DictionaryExtension {
  public:
    // Looks `key` up. Found: `value` is the stored value as the derived type and the result
    // is true; a stored value that is not one fails. Not found: `value` is empty and the result false.
    template <class Child, class Map, class Key>
    static bool TryGetValueAsChild(const Map& map, const Key& key, std::shared_ptr<Child>& value) {
        const auto* stored = Lookup(map, key);
        if (!stored) {
            value = nullptr;
            return false;
        }
        auto converted = std::dynamic_pointer_cast<Child>(*stored);
        if (*stored && !converted)
            throw Engine::InvalidOperationError("The stored value is not of the requested type.");
        value = std::move(converted);
        return true;
    }

  private:
    template <class Map, class Key>
    static auto Lookup(const Map& map, const Key& key) {
        if constexpr (requires { map.Find(key); }) {
            return map.Find(key);
        } else {
            auto it = map.find(key);
            return it == map.end() ? nullptr : &it->second;
        }
    }
};

}  // namespace Quenda::Toolkit::Extensions
