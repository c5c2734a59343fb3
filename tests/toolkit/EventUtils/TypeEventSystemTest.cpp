/*
 * Checks the event bus through listeners that write to one shared log, so the log's content shows
 * both who was called and in which order. A test subscribes listeners, sends a message and
 * compares the log, which is emptied at each look. Several tests let a handler change the bus,
 * destroy another listener, send again or throw, because dispatch has to stay correct while it is
 * under way. The bus is a singleton, so it is disposed of around every test.
 */
#include "toolkit/EventUtils/TypeEventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Lifetime.h"

namespace {

using Quenda::Toolkit::EventUtils::EventArgBase;
using Quenda::Toolkit::EventUtils::TypeEventSystem;

struct Ping : EventArgBase {
    int Value = 0;
};
// Adds nothing to its base; it exists to show that a subscription to the base type does not
// receive it.
struct DerivedPing : Ping {};
struct Pong : EventArgBase {};

// Records its calls in a shared log; `during` runs inside the handler to act on the bus mid-dispatch.
struct Listener {
    std::string name;
    // Points at the fixture's log, which all listeners share; separate logs could not show the
    // order between them.
    std::vector<std::string>* log;
    std::function<void()> during;
    Engine::Lifetime lifetime;

    // Subscriptions do not keep their owner alive. This gives the bus a way to tell that an owner
    // is gone before calling into it.
    const Engine::Lifetime& GetLifetime() const { return lifetime; }
    void OnPing(const Ping& e) {
        log->push_back(name + std::to_string(e.Value));
        if (during)
            during();
    }
    void OnPingOther(const Ping&) { log->push_back(name + "-other"); }
    void OnPong(const Pong&) { log->push_back(name + "-pong"); }
};

class TypeEventSystemTest : public ::testing::Test {
  protected:
    // Disposing here as well as afterwards protects the test from subscriptions left by code
    // outside this fixture.
    void SetUp() override { TypeEventSystem::Dispose(); }
    void TearDown() override { TypeEventSystem::Dispose(); }

    TypeEventSystem& Bus() { return TypeEventSystem::Instance(); }
    void Send(int value = 0) {
        Ping ping;
        ping.Value = value;
        Bus().TriggerEvent(ping);
    }
    // Hands over the log and leaves it empty, so each expectation covers only the calls made since
    // the previous one.
    std::vector<std::string> TakeLog() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    Listener a{"a", &log, {}, {}};
    Listener b{"b", &log, {}, {}};
    Listener c{"c", &log, {}, {}};
};

using Log = std::vector<std::string>;

TEST_F(TypeEventSystemTest, CallsInSubscriptionOrderAndDuplicatesEachOnce) {
    Bus().Subscribe<Ping>(a, &Listener::OnPing);
    Bus().Subscribe<Ping>(b, &Listener::OnPing);
    Bus().Subscribe<Ping>(a, &Listener::OnPing);

    Send(1);
    EXPECT_EQ(TakeLog(), (Log{"a1", "b1", "a1"}));

    // Removing the first entry of a, b, a leaves b, a, so the next message is logged as b2, a2.
    // Removing the later entry would have given a2, b2.
    Bus().Unsubscribe<Ping>(a, &Listener::OnPing);  // only the first of the two
    Send(2);
    EXPECT_EQ(TakeLog(), (Log{"b2", "a2"}));
}

TEST_F(TypeEventSystemTest, UnsubscribeMatchesOnlySameMethodOfSameOwner) {
    Bus().Subscribe<Ping>(a, &Listener::OnPing);
    Bus().Subscribe<Ping>(a, &Listener::OnPingOther);
    Bus().Subscribe<Ping>(b, &Listener::OnPing);
    // A lambda has no method to be matched by, so the subscription carries a key, and owner and
    // key together identify it for removal.
    Bus().Subscribe<Ping>(a, 7, [this](const Ping&) { log.push_back("a-key7"); });

    // None of these three matches a subscription. They must pass quietly and leave all four in
    // place, as the following message shows.
    Bus().Unsubscribe<Ping>(c, &Listener::OnPing);  // owner never subscribed
    Bus().Unsubscribe<Ping>(a, 8);                  // other key
    Bus().Unsubscribe<Pong>(a, &Listener::OnPong);  // type without entry
    Send();
    EXPECT_EQ(TakeLog(), (Log{"a0", "a-other", "b0", "a-key7"}));

    Bus().Unsubscribe<Ping>(a, &Listener::OnPingOther);
    Bus().Unsubscribe<Ping>(a, 7);
    Send();
    EXPECT_EQ(TakeLog(), (Log{"a0", "b0"}));
}

TEST_F(TypeEventSystemTest, DispatchWalksSnapshotOfSubscriptions) {
    // a adds c and removes b while the dispatch runs: b is still called now, c from the next one.
    a.during = [this] {
        Bus().Subscribe<Ping>(c, &Listener::OnPing);
        Bus().Unsubscribe<Ping>(b, &Listener::OnPing);
        a.during = nullptr;
    };
    Bus().Subscribe<Ping>(a, &Listener::OnPing);
    Bus().Subscribe<Ping>(b, &Listener::OnPing);

    // The list is fixed when dispatch begins. For message 1 it is a, b, so b still runs after its
    // removal and c does not; message 2 sees a, c.
    Send(1);
    EXPECT_EQ(TakeLog(), (Log{"a1", "b1"}));
    Send(2);
    EXPECT_EQ(TakeLog(), (Log{"a2", "c2"}));
}

TEST_F(TypeEventSystemTest, HandlerRemovingLastSubscriptionDuringDispatchDropsEntry) {
    // The handler removes the very subscription being called. The entry may be freed only once the
    // dispatch no longer walks it, yet it must be gone when the send returns.
    a.during = [this] { Bus().Unsubscribe<Ping>(a, &Listener::OnPing); };
    Bus().Subscribe<Ping>(a, &Listener::OnPing);

    Send(1);
    EXPECT_EQ(TakeLog(), (Log{"a1"}));
    EXPECT_FALSE(Bus().HasEntry<Ping>());
    Send(2);
    EXPECT_TRUE(TakeLog().empty());
}

TEST_F(TypeEventSystemTest, DeadOwnerIsSkippedAndDropped) {
    auto doomed = std::make_unique<Listener>(Listener{"d", &log, {}, {}});
    Bus().Subscribe<Ping>(a, &Listener::OnPing);
    Bus().Subscribe<Ping>(*doomed, &Listener::OnPing);
    Bus().Subscribe<Pong>(*doomed, &Listener::OnPong);
    // Destroyed without unsubscribing, which leaves two dead subscriptions, one per message type.
    doomed.reset();

    Send();
    EXPECT_EQ(TakeLog(), (Log{"a0"}));
    // The dispatch has also cleaned up: of the two Ping subscriptions one is left.
    EXPECT_EQ(Bus().SubscriptionCount<Ping>(), 1u);

    Bus().TriggerEvent(Pong{});
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(Bus().HasEntry<Pong>());  // it was the last one
}

TEST_F(TypeEventSystemTest, OwnerDestroyedByEarlierHandlerIsNotCalled) {
    auto doomed = std::make_unique<Listener>(Listener{"d", &log, {}, {}});
    // Here the owner is alive when the dispatch starts and dies before its turn, so its lifetime
    // has to be checked right before each call and not once at the beginning.
    a.during = [&] { doomed.reset(); };
    Bus().Subscribe<Ping>(a, &Listener::OnPing);
    Bus().Subscribe<Ping>(*doomed, &Listener::OnPing);
    Bus().Subscribe<Ping>(b, &Listener::OnPing);

    Send();
    EXPECT_EQ(TakeLog(), (Log{"a0", "b0"}));
    // Three subscriptions went in; the dead one in the middle was dropped without skipping b after
    // it.
    EXPECT_EQ(Bus().SubscriptionCount<Ping>(), 2u);
}

TEST_F(TypeEventSystemTest, KeyIsExactMessageType) {
    Bus().Subscribe<Ping>(a, &Listener::OnPing);

    // The listener's handler could accept this object as a Ping, but the lookup goes by the exact
    // type. Sending without listeners creates no entry either.
    Bus().TriggerEvent(DerivedPing{});
    Bus().TriggerEvent(Pong{});  // nobody listens: nothing happens
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(Bus().HasEntry<DerivedPing>());
    EXPECT_FALSE(Bus().HasEntry<Pong>());
}

TEST_F(TypeEventSystemTest, NestedDispatchCompletesBeforeSenderContinues) {
    a.during = [this] { Bus().TriggerEvent(Pong{}); };
    Bus().Subscribe<Ping>(a, &Listener::OnPing);
    Bus().Subscribe<Ping>(b, &Listener::OnPing);
    Bus().Subscribe<Pong>(c, &Listener::OnPong);

    Send();
    // The inner message is delivered in full within a's handler, so c comes before b. A queueing
    // bus would have logged a0, b0, c-pong.
    EXPECT_EQ(TakeLog(), (Log{"a0", "c-pong", "b0"}));
}

TEST_F(TypeEventSystemTest, ThrowingHandlerStopsDispatchAndReachesSender) {
    // The listener logs before it runs this action, so a1 is recorded even though the handler
    // fails, and b is never reached.
    a.during = [] { throw std::runtime_error("handler failed"); };
    Bus().Subscribe<Ping>(a, &Listener::OnPing);
    Bus().Subscribe<Ping>(b, &Listener::OnPing);

    EXPECT_THROW(Send(1), std::runtime_error);
    EXPECT_EQ(TakeLog(), (Log{"a1"}));

    // The bus is left consistent: removals are freed and later dispatches run normally.
    a.during = nullptr;
    // Removing b after the failed dispatch must take effect at once. If the bus still believed a
    // dispatch was running, the removal could be left pending.
    Bus().Unsubscribe<Ping>(b, &Listener::OnPing);
    Send(2);
    EXPECT_EQ(TakeLog(), (Log{"a2"}));
}

}  // namespace
