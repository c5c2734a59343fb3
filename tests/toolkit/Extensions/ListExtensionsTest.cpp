/*
 * Checks the list helpers that filter by a predicate, remove matches, look up a single match and
 * pick a random element. Filtering and removal return new lists. The single lookup has three
 * outcomes: the match, a fallback, or an exception when several elements match. The fallback
 * depends on the element type, since plain numbers ignore the default passed in.
 */
#include "toolkit/Extensions/ListExtensions.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Errors.h"
#include "engine/core/Random.h"

namespace {

using Quenda::Toolkit::Extensions::ListExtensions;

struct Record {
    int id = 0;
    std::string name;
};

TEST(ListExtensions, FindByConditionKeepsOrder) {
    std::vector<int> list{5, 2, 8, 1, 9};
    EXPECT_EQ(ListExtensions::FindByCondition(list, [](int v) { return v > 4; }),
              (std::vector<int>{5, 8, 9}));
}

TEST(ListExtensions, RemoveByConditionRemovesFirstEqualPerMatchAndCopies) {
    struct Case {
        std::vector<int> list;
        int removed;
        std::vector<int> expected;
    };
    // For {2, 1, 2} there are two matches and each takes out the first remaining 2, leaving {1}.
    // The last case has no match and comes back whole.
    for (const Case& c : {Case{{1, 2, 2, 3}, 2, {1, 3}}, Case{{2, 1, 2}, 2, {1}}, Case{{1, 3}, 2, {1, 3}}}) {
        const std::vector<int> before = c.list;
        auto result = ListExtensions::RemoveByCondition(c.list, [&](int v) { return v == c.removed; });
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(c.list, before);
    }
}

TEST(ListExtensions, FindByConditionSingleDefaults) {
    auto fallback = std::make_shared<Record>(Record{0, "fallback"});
    std::vector<std::shared_ptr<Record>> records{std::make_shared<Record>(Record{1, "one"}),
                                                 std::make_shared<Record>(Record{2, "two"})};
    // The inner lambda captures id by value, because it is used after the outer call has returned.
    auto byId = [](int id) { return [id](const std::shared_ptr<Record>& r) { return r->id == id; }; };

    EXPECT_EQ(ListExtensions::FindByConditionSingle(records, byId(2), fallback), records[1]);
    EXPECT_EQ(ListExtensions::FindByConditionSingle(records, byId(3), fallback), fallback);

    // Class-type elements use the supplied default, as the shared pointers above do.
    std::vector<Record> values{{1, "one"}};
    EXPECT_EQ(ListExtensions::FindByConditionSingle(
                  values, [](const Record& r) { return r.id == 5; }, Record{0, "fallback"})
                  .name,
              "fallback");

    // Plain values give their zero value whatever the default.
    std::vector<int> ints{1, 2, 3};
    EXPECT_EQ(ListExtensions::FindByConditionSingle(
                  ints, [](int v) { return v > 10; }, 7),
              0);
    EXPECT_EQ(ListExtensions::FindByConditionSingle(
                  ints, [](int v) { return v == 3; }, 7),
              3);
}

TEST(ListExtensions, FindByConditionSingleFailsOnSeveralMatches) {
    std::vector<int> ints{1, 2, 2};
    // The two 2s are equal but still count as two matches, so the lookup throws rather than
    // returning the first.
    EXPECT_THROW(ListExtensions::FindByConditionSingle(
                     ints, [](int v) { return v == 2; }, 0),
                 Engine::InvalidOperationError);
}

TEST(ListExtensions, RandomElementPicksEveryIndexAndFailsWhenEmpty) {
    Engine::Random::Seed(42);
    std::vector<int> list{10, 20, 30};
    std::set<int> seen;
    // With 200 draws from three elements, the chance of missing one is negligible, provided the
    // last index can be drawn at all.
    for (int i = 0; i < 200; ++i) seen.insert(ListExtensions::RandomElement(list));
    EXPECT_EQ(seen, (std::set<int>{10, 20, 30}));

    EXPECT_THROW(ListExtensions::RandomElement(std::vector<int>{}), std::out_of_range);
}

}  // namespace
