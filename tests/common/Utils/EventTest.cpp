#include "common/Utils/Event.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <utility>

namespace {

using Morvane::Event;

TEST(EventSubscription, EndsWithItsHolderAndMovesWithIt) {
    Event<int> event;
    int sum = 0;
    {
        auto first = event.Listen([&](int v) { sum += v; });
        event.Raise(1);
        Event<int>::Subscription moved = std::move(first);
        first.Reset(); // moved from: ends nothing
        event.Raise(2);
        EXPECT_EQ(sum, 3);
        Event<int>::Subscription other = event.Listen([&](int v) { sum += 10 * v; });
        moved = std::move(other); // the first handler ends, the second stays
        event.Raise(1);
        EXPECT_EQ(sum, 13);
    }
    EXPECT_FALSE(event.HasListeners());
    event.Raise(5);
    EXPECT_EQ(sum, 13);
}

TEST(EventSubscription, MayEndAfterTheEventOnAnotherThread) {
    auto event = std::make_unique<Event<>>();
    int calls = 0;
    auto subscription = std::make_unique<Event<>::Subscription>(event->Listen([&] { ++calls; }));
    event->Raise();
    event.reset();
    // The event's storage is gone; ending the subscription touches none of it.
    std::thread([s = std::move(subscription)]() mutable { s.reset(); }).join();
    EXPECT_EQ(calls, 1);
}

} // namespace
