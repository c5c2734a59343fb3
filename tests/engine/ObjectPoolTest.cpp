/*
 * Follows pooled objects through get and release, counting callbacks to show when the pool
 * creates, reuses or discards one, and checks that a double release throws.
 */
#include <gtest/gtest.h>

#include "engine/core/Errors.h"
#include "engine/core/ObjectPool.h"

namespace {

struct Item {
    int value = 0;
};

TEST(ObjectPoolTest, ReusesReleasedObjectsAndRunsItsCallbacks) {
    int created = 0, got = 0, released = 0, destroyed = 0;
    // The callbacks are, in order, create, on get, on release and on destroy. The last number caps
    // the idle objects at one.
    Engine::ObjectPool<Item> pool(
        [&] {
            ++created;
            return std::make_unique<Item>();
        },
        [&](Item&) { ++got; }, [&](Item& i) { ++released, i.value = 0; }, [&](Item&) { ++destroyed; }, true,
        10, 1);
    Item& a = pool.Get();
    a.value = 7;
    Item& b = pool.Get();
    pool.Release(a);
    EXPECT_EQ(a.value, 0);
    Item& again = pool.Get();
    EXPECT_EQ(&again, &a);
    EXPECT_EQ(created, 2);
    pool.Release(again);
    pool.Release(b);  // beyond the one idle object kept: discarded
    EXPECT_EQ(pool.CountInactive(), 1u);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(got, 3);
    // Release runs its callback for the discarded object too: a twice and b once.
    EXPECT_EQ(released, 3);
}

TEST(ObjectPoolTest, ReleasingTwiceIsAnError) {
    // Without a factory the pool makes its items itself.
    Engine::ObjectPool<Item> pool(nullptr);
    Item& a = pool.Get();
    pool.Release(a);
    EXPECT_THROW(pool.Release(a), Engine::InvalidOperationError);
}

}  // namespace
