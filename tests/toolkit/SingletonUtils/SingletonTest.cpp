/*
 * Checks the life cycle of plain singletons: creation on first access, a single initialisation,
 * disposal, and creation again on the next access. It also covers creations that fail, which must
 * throw and leave no instance behind, and a singleton that subscribes to events while being
 * constructed. Instances are process-wide, so the fixture disposes them around its tests. The
 * probe classes differ mainly in whether the creator can reach their constructor and in what they
 * do while being created.
 */
#include "toolkit/SingletonUtils/Singleton.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Errors.h"
#include "engine/core/TypeName.h"
#include "toolkit/EventUtils/TypeEventSystem.h"

namespace Tests::Toolkit {

using Quenda::Toolkit::EventUtils::EventArgBase;
using Quenda::Toolkit::EventUtils::TypeEventSystem;
using Quenda::Toolkit::SingletonUtils::Singleton;
using Quenda::Toolkit::SingletonUtils::SingletonCreator;

// Counts constructions and initialisations in static members, which outlive the instance and so
// can be compared across a Dispose.
class CountedSingleton : public Singleton<CountedSingleton> {
  public:
    ENGINE_TYPE_NAME("Tests.Toolkit", "CountedSingleton")
    static inline int inits = 0;
    static inline int constructed = 0;
    void OnSingletonInit() override { ++inits; }

  private:
    // The constructor is private, so the creator needs this friendship. Without it creation fails
    // at run time, as WithoutFriend shows.
    friend class Quenda::Toolkit::SingletonUtils::SingletonCreator;
    CountedSingleton() { ++constructed; }
};

// Only a constructor with a parameter: the creator has nothing to call.
class WithoutParameterlessConstructor : public Singleton<WithoutParameterlessConstructor> {
  public:
    ENGINE_TYPE_NAME("Tests.Toolkit", "WithoutParameterlessConstructor")
    explicit WithoutParameterlessConstructor(int) {}
};

// A private constructor the creator is not allowed to reach.
class WithoutFriend : public Singleton<WithoutFriend> {
  public:
    ENGINE_TYPE_NAME("Tests.Toolkit", "WithoutFriend")

  private:
    WithoutFriend() = default;
};

// Asks for its own instance from the init hook, while its creation is still under way.
class SelfReaching : public Singleton<SelfReaching> {
  public:
    ENGINE_TYPE_NAME("Tests.Toolkit", "SelfReaching")
    void OnSingletonInit() override { Instance(); }

  private:
    friend class Quenda::Toolkit::SingletonUtils::SingletonCreator;
    SelfReaching() = default;
};

// Carries no data: the type alone selects the subscribers.
struct Tick : EventArgBase {};

// Subscribes in its constructor, as the game's plain managers do.
class SubscribingSingleton : public Singleton<SubscribingSingleton> {
  public:
    ENGINE_TYPE_NAME("Tests.Toolkit", "SubscribingSingleton")
    static inline int ticks = 0;
    void OnTick(const Tick&) { ++ticks; }

  private:
    friend class Quenda::Toolkit::SingletonUtils::SingletonCreator;
    SubscribingSingleton() {
        // Reaching the event system here creates it if it does not exist yet, so the subscriber
        // does not depend on an earlier set-up call.
        TypeEventSystem::Instance().Subscribe<Tick>(*this, &SubscribingSingleton::OnTick);
    }
};

class SingletonTest : public ::testing::Test {
  protected:
    // Dispose may run here with no instance present, as before the first test, and has to accept
    // that. The counters are zeroed after it so that each test starts from 0.
    void SetUp() override {
        CountedSingleton::Dispose();
        CountedSingleton::inits = CountedSingleton::constructed = 0;
        TypeEventSystem::Dispose();
    }
    void TearDown() override {
        CountedSingleton::Dispose();
        // The subscriber is disposed before the event system it registered with.
        SubscribingSingleton::Dispose();
        TypeEventSystem::Dispose();
    }
};

TEST_F(SingletonTest, FirstAccessCreatesOnceAndInitsOnce) {
    EXPECT_FALSE(CountedSingleton::Exists());
    CountedSingleton& first = CountedSingleton::Instance();
    CountedSingleton& second = CountedSingleton::Instance();
    EXPECT_EQ(&first, &second);
    EXPECT_EQ(CountedSingleton::constructed, 1);
    EXPECT_EQ(CountedSingleton::inits, 1);
}

TEST_F(SingletonTest, DisposeThenAccessCreatesNewInstance) {
    CountedSingleton::Instance();
    CountedSingleton::Dispose();
    EXPECT_FALSE(CountedSingleton::Exists());

    CountedSingleton::Instance();
    // Dispose leaves the static counters alone, so the second creation brings both to 2.
    EXPECT_EQ(CountedSingleton::constructed, 2);
    EXPECT_EQ(CountedSingleton::inits, 2);
}

// Returns the message of a failed creation so that the text can be compared in one expression.
// Other exception types pass through and fail the test.
template <class T>
std::string CreationError() {
    try {
        T::Instance();
    } catch (const Engine::InvalidOperationError& error) {
        return error.what();
    }
    return "no error";
}

TEST_F(SingletonTest, UnreachableConstructorFailsAtRunTimeAndRecordsNothing) {
    // The class compiles although the creator cannot build it; the failure appears on access. The
    // message ends with the two parts given to ENGINE_TYPE_NAME, joined by a dot.
    EXPECT_EQ(CreationError<WithoutParameterlessConstructor>(),
              "Non-Public Constructor() not found! in Tests.Toolkit.WithoutParameterlessConstructor");
    EXPECT_EQ(CreationError<WithoutFriend>(),
              "Non-Public Constructor() not found! in Tests.Toolkit.WithoutFriend");
    EXPECT_FALSE(WithoutFriend::Exists());
    // Nothing was recorded, so the next access tries again and fails again.
    EXPECT_EQ(CreationError<WithoutFriend>(),
              "Non-Public Constructor() not found! in Tests.Toolkit.WithoutFriend");
}

TEST_F(SingletonTest, AccessDuringOwnCreationFailsInsteadOfRecursing) {
    // The inner Instance call throws out of the init hook and through the outer one, and the
    // half-made object must not stay registered.
    EXPECT_THROW(SelfReaching::Instance(), Engine::InvalidOperationError);
    EXPECT_FALSE(SelfReaching::Exists());
}

TEST_F(SingletonTest, DisposedSingletonsSubscriptionsEnd) {
    // The fixture does not reset this counter, so the test does it itself.
    SubscribingSingleton::ticks = 0;
    SubscribingSingleton::Instance();
    TypeEventSystem::Instance().TriggerEvent(Tick{});
    EXPECT_EQ(SubscribingSingleton::ticks, 1);

    SubscribingSingleton::Dispose();
    // The count stays at 1 because the disposed object no longer receives the event, and the event
    // type's entry is gone as well.
    TypeEventSystem::Instance().TriggerEvent(Tick{});
    EXPECT_EQ(SubscribingSingleton::ticks, 1);
    EXPECT_FALSE(TypeEventSystem::Instance().HasEntry<Tick>());
}

}  // namespace Tests::Toolkit
