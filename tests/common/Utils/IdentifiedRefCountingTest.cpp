/*
 * Checks a counter that keeps a reference count and one object per string id, and that can be
 * counted down either by id or by object pointer.
 */
#include <gtest/gtest.h>

#include "../LogCapture.h"
#include "common/Utils/IdentifiedRefCounting.h"

using Counter = Morvane::IdentifiedRefCounting<std::string, int>;

TEST(IdentifiedRefCounting, FirstObjectStaysAndLastDecrementForgetsBoth) {
    Counter c;
    auto a = std::make_shared<int>(1), b = std::make_shared<int>(2);
    EXPECT_EQ(c.IncrementRefCount("x", a), 1);
    // The second increment raises the count but keeps a; b is not recorded, so counting down
    // through b finds nothing.
    EXPECT_EQ(c.IncrementRefCount("x", b), 2);
    EXPECT_EQ(c.GetCachedObj("x"), a);
    EXPECT_EQ(c.DecrementRefCountByObj(b.get()), Counter::kNoArgument);
    EXPECT_EQ(c.DecrementRefCountByObj(a.get()), 1);
    // The count went 2, 1 (by object), 0 (by id). At zero the id and the object are both
    // forgotten.
    EXPECT_EQ(c.DecrementRefCount("x"), 0);
    EXPECT_EQ(c.GetCachedObj("x"), nullptr);
    EXPECT_EQ(c.DecrementRefCountByObj(a.get()), Counter::kNoArgument);
}

TEST(IdentifiedRefCounting, SentinelAndBothMessages) {
    TestSupport::LogCapture log;
    Counter c;
    EXPECT_EQ(Counter::kNoArgument, -2147483648LL);
    EXPECT_EQ(c.IncrementRefCount("", std::make_shared<int>(1)), Counter::kNoArgument);
    EXPECT_EQ(c.DecrementRefCount(""), Counter::kNoArgument);
    EXPECT_EQ(c.DecrementRefCountByObj(nullptr), Counter::kNoArgument);
    EXPECT_EQ(c.Count(), 0u);
    EXPECT_TRUE(log.Lines().empty());
    // Unlike an empty id, a null first object is logged and answers 0, and no entry is made.
    EXPECT_EQ(c.IncrementRefCount("y", nullptr), 0);
    EXPECT_EQ(c.DecrementRefCount("y"), 0);
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{
                                  "IdentifiedRefCounting.IncrementRefCount: null obj for the first ref increment: y",
                                  "IdentifiedRefCounting.DecrementRefCount: ref count is already 0 for y"}));
    EXPECT_EQ(c.Count(), 0u);
}
