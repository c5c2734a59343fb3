#pragma once
// A map that keeps its keys in order of first insertion. The game iterates its maps "in the
// order of first addition" and stores them as JSON objects in that order, which neither
// std::map nor std::unordered_map gives. Maps in this game hold a handful of entries, so a
// vector with a linear search is both the simplest and the fastest choice.
#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "engine/core/Errors.h"

namespace Quenda::Toolkit {

template <class K, class V>
class OrderedMap {
  public:
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> init) {
        for (auto& [k, v] : init) Add(k, v);
    }

    // Adds a new key; a key that is already present is an error, as for a dictionary.
    void Add(const K& key, V value) {
        if (Contains(key))
            throw Engine::InvalidOperationError("An item with the same key has already been added.");
        entries.emplace_back(key, std::move(value));
    }
    // Inserts or overwrites; a new key goes to the end.
    V& operator[](const K& key) {
        if (auto it = find(key); it != entries.end())
            return it->second;
        return entries.emplace_back(key, V{}).second;
    }
    V& At(const K& key) {
        auto it = find(key);
        if (it == entries.end())
            throw Engine::KeyNotFoundError("The given key was not present in the dictionary.");
        return it->second;
    }
    const V& At(const K& key) const { return const_cast<OrderedMap*>(this)->At(key); }
    bool TryGetValue(const K& key, V& out) const {
        auto it = find(key);
        if (it == entries.end())
            return false;
        out = it->second;
        return true;
    }
    const V* Find(const K& key) const {
        auto it = find(key);
        return it == entries.end() ? nullptr : &it->second;
    }
    V* Find(const K& key) {
        auto it = find(key);
        return it == entries.end() ? nullptr : &it->second;
    }
    bool Contains(const K& key) const { return find(key) != entries.end(); }
    bool Remove(const K& key) {
        auto it = find(key);
        if (it == entries.end())
            return false;
        entries.erase(it);
        return true;
    }
    void Clear() { entries.clear(); }
    std::size_t Count() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }

    iterator begin() { return entries.begin(); }
    iterator end() { return entries.end(); }
    const_iterator begin() const { return entries.begin(); }
    const_iterator end() const { return entries.end(); }

    // Equal when they hold the same pairs; order does not matter, as for a dictionary.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) {
        if (a.Count() != b.Count())
            return false;
        for (auto& [k, v] : a) {
            const V* other = b.Find(k);
            if (!other || !(*other == v))
                return false;
        }
        return true;
    }

  private:
    iterator find(const K& key) {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const value_type& e) { return e.first == key; });
    }
    const_iterator find(const K& key) const {
        return std::find_if(entries.begin(), entries.end(),
                            [&](const value_type& e) { return e.first == key; });
    }

    std::vector<value_type> entries;
};

}  // namespace Quenda::Toolkit
