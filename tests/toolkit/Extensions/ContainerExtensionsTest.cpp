/*
 * Checks filling, clearing and random picking on arrays and vectors, and typed lookup in maps that
 * hold shared pointers to a base class. A small class hierarchy lets the lookup tell three
 * outcomes apart: a value of the requested type, a missing key and a value of another type. The
 * same lookup is run on the toolkit's ordered map and on std::map.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"
#include "toolkit/Collections/OrderedMap.h"
#include "toolkit/Extensions/ArrayExtension.h"
#include "toolkit/Extensions/DictionaryExtension.h"

namespace {

using Quenda::Toolkit::OrderedMap;
using Quenda::Toolkit::Extensions::ArrayExtension;
using Quenda::Toolkit::Extensions::DictionaryExtension;

TEST(ArrayExtension, ClearAndUniValueKeepLength) {
    std::array<int, 3> fixed{1, 2, 3};
    ArrayExtension::Clear(fixed);
    EXPECT_EQ(fixed, (std::array<int, 3>{0, 0, 0}));
    std::vector<float> array{1.5f, 2.5f};
    ArrayExtension::UniValue(array, 7.0f);
    EXPECT_EQ(array, (std::vector<float>{7.0f, 7.0f}));
}

TEST(ArrayExtension, RandomStaysInBoundsAndFailsWhenEmpty) {
    Engine::Random::Seed(7);
    std::array<int, 2> pair{4, 5};
    for (int i = 0; i < 50; ++i) {
        int picked = ArrayExtension::Random(pair);
        EXPECT_TRUE(picked == 4 || picked == 5);
    }
    std::vector<int> empty;
    EXPECT_THROW(ArrayExtension::Random(empty), std::out_of_range);
}

struct Base {
    // The virtual destructor makes Base polymorphic, which run-time checked downcasts need.
    virtual ~Base() = default;
};
struct Child : Base {
    int value = 3;
};
struct Other : Base {};

TEST(DictionaryExtension, TryGetValueAsChild) {
    OrderedMap<int, std::shared_ptr<Base>> map;
    map.Add(1, std::make_shared<Child>());
    map.Add(2, std::make_shared<Other>());

    std::shared_ptr<Child> child;
    ASSERT_TRUE(DictionaryExtension::TryGetValueAsChild(map, 1, child));
    EXPECT_EQ(child->value, 3);

    // child still holds the object found under key 1, so the null below shows that a miss clears
    // the output.
    EXPECT_FALSE(DictionaryExtension::TryGetValueAsChild(map, 9, child));
    EXPECT_EQ(child, nullptr);

    // Key 2 exists but holds an Other, which throws instead of counting as a miss.
    EXPECT_THROW(DictionaryExtension::TryGetValueAsChild(map, 2, child), Engine::InvalidOperationError);

    std::map<int, std::shared_ptr<Base>> standard{{1, std::make_shared<Child>()}};
    EXPECT_TRUE(DictionaryExtension::TryGetValueAsChild(standard, 1, child));
}

}  // namespace
