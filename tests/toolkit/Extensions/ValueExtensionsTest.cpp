/*
 * Pins the results of the small value helpers for booleans, numbers, strings and vectors. The edge
 * cases matter most here: the smallest int, which has no positive counterpart, null and blank
 * strings, and vector helpers that must hand back a changed copy. The cases share no state and can
 * run in any order.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "toolkit/Extensions/BoolExtension.h"
#include "toolkit/Extensions/NumberExtensions.h"
#include "toolkit/Extensions/StringExtension.h"
#include "toolkit/Extensions/Vector2Extension.h"
#include "toolkit/Extensions/Vector3Extension.h"

namespace {

using namespace Quenda::Toolkit::Extensions;
using Engine::Vector2;
using Engine::Vector3;

TEST(BoolExtension, IntAndIntReverse) {
    EXPECT_EQ(BoolExtension::Int(true), 1);
    EXPECT_EQ(BoolExtension::Int(false), 0);
    EXPECT_EQ(BoolExtension::IntReverse(true), 1);
    EXPECT_EQ(BoolExtension::IntReverse(false), -1);
    EXPECT_EQ(BoolExtension::IntReverse(false, 5), -5);
    EXPECT_EQ(BoolExtension::IntReverse(true, 5), 5);
    // False negates the given value whatever its sign, so -5 becomes 5.
    EXPECT_EQ(BoolExtension::IntReverse(false, -5), 5);
    EXPECT_EQ(BoolExtension::IntReverse(false, INT_MIN), INT_MIN);  // wraps, no overflow
}

TEST(NumberExtensions, Abs) {
    EXPECT_EQ(NumberExtensions::Abs(-3), 3);
    EXPECT_EQ(NumberExtensions::Abs(4), 4);
    // The magnitude of INT_MIN is one more than INT_MAX, so no int can hold it and the input comes
    // back unchanged.
    EXPECT_EQ(NumberExtensions::Abs(INT_MIN), INT_MIN);
    EXPECT_FLOAT_EQ(NumberExtensions::Abs(-2.5f), 2.5f);
}

TEST(StringExtension, IsNullOrEmpty) {
    // The cast gives the null a C string type, so overload resolution does not have to choose from
    // a bare nullptr.
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(static_cast<const char*>(nullptr)));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(""));
    EXPECT_TRUE(StringExtension::IsNullOrEmpty(std::string()));
    EXPECT_FALSE(StringExtension::IsNullOrEmpty("技能"));
    // A space is content: nothing is trimmed before the check.
    EXPECT_FALSE(StringExtension::IsNullOrEmpty(std::string(" ")));
}

TEST(VectorExtensions, DistanceAndDistance2) {
    // Distance2 is the squared distance, 1 + 4 + 4 = 9, and Distance is its root, 3.
    EXPECT_FLOAT_EQ(Vector3Extension::Distance2({1, 2, 2}, {0, 0, 0}), 9.0f);
    EXPECT_FLOAT_EQ(Vector3Extension::Distance({1, 2, 2}, {0, 0, 0}), 3.0f);
    EXPECT_FLOAT_EQ(Vector2Extension::Distance2({4, 6}, {1, 2}), 25.0f);
    EXPECT_FLOAT_EQ(Vector2Extension::Distance({4, 6}, {1, 2}), 5.0f);
}

TEST(VectorExtensions, ComponentHelpersReturnChangedCopies) {
    const Vector3 v{1, 2, 3};
    EXPECT_EQ(Vector3Extension::SetY(v, 9), (Vector3{1, 9, 3}));
    EXPECT_EQ(Vector3Extension::AddZ(v, 1), (Vector3{1, 2, 4}));
    EXPECT_EQ(Vector3Extension::Add(v, 1, 1, 1), (Vector3{2, 3, 4}));
    EXPECT_EQ(Vector3Extension::UniValue(2), (Vector3{2, 2, 2}));
    const Vector2 w{1, 2};
    EXPECT_EQ(Vector2Extension::SetX(w, 5), (Vector2{5, 2}));
    EXPECT_EQ(Vector2Extension::AddY(w, -2), (Vector2{1, 0}));
    EXPECT_EQ(Vector2Extension::Add(w, Vector2{1, 1}), (Vector2{2, 3}));
    EXPECT_EQ(v, (Vector3{1, 2, 3}));
}

}  // namespace
