/*
 * Checks a process-wide service registry: which object a lookup by concrete type, base or
 * interface returns, which one wins when several fit, and how long an object stays findable. The
 * registry is global, so each test opens with a guard that empties it before and after.
 */
#include "common/Initializer/ServiceInitializer.h"

#include <gtest/gtest.h>

#include <memory>

using Morvane::ServiceInitializer;

namespace {

struct IAudio {
    virtual ~IAudio() = default;
    virtual int Volume() const = 0;
};
struct ILogger {
    virtual ~ILogger() = default;
};
struct Audio : IAudio {
    explicit Audio(int v) : v(v) {}
    int Volume() const override { return v; }
    int v;
};
// With two polymorphic bases, its ILogger part lies apart from its Audio part, so a lookup must
// return a converted pointer and not just the object's address.
struct LoudAudio : Audio, ILogger {
    LoudAudio() : Audio(11) {}
};
// Has no virtual function, so dynamic_cast cannot search it; it is found by its exact type.
struct Plain {
    int n = 3;
};
struct Unrelated {
    virtual ~Unrelated() = default;
};

// A scope guard, so the registry is emptied even when a failed ASSERT leaves the test early.
struct Clear {
    Clear() { ServiceInitializer::ClearAll(); }
    ~Clear() { ServiceInitializer::ClearAll(); }
};

TEST(ServiceInitializer, FindsByExactTypeBaseAndInterface) {
    Clear clear;
    auto loud = std::make_shared<LoudAudio>();
    auto plain = std::make_shared<Plain>();
    ServiceInitializer::RegisterInstance(plain);
    ServiceInitializer::RegisterInstance(loud);
    EXPECT_EQ(ServiceInitializer::Instance<LoudAudio>(), loud.get());
    EXPECT_EQ(ServiceInitializer::Instance<Audio>(), loud.get());
    EXPECT_EQ(ServiceInitializer::Instance<IAudio>()->Volume(), 11);
    EXPECT_EQ(ServiceInitializer::Instance<ILogger>(), static_cast<ILogger*>(loud.get()));
    EXPECT_EQ(ServiceInitializer::Instance<Plain>()->n, 3);
    EXPECT_EQ(ServiceInitializer::Instance<Unrelated>(), nullptr);
}

TEST(ServiceInitializer, InterfaceLookupKeepsTheEarlierRegisteredObject) {
    Clear clear;
    auto first = std::make_shared<Audio>(1);
    auto second = std::make_shared<LoudAudio>();
    ServiceInitializer::RegisterInstance(first);
    ServiceInitializer::RegisterInstance(second);
    // Both objects fit, and the earlier one wins. This lookup also settles the answer for IAudio,
    // so it must come before the registration below.
    EXPECT_EQ(ServiceInitializer::Instance<IAudio>(), first.get());
    // A later registration under the interface itself does not displace the cached answer.
    ServiceInitializer::RegisterInstance<IAudio>(std::make_shared<Audio>(3));
    EXPECT_EQ(ServiceInitializer::Instance<IAudio>(), first.get());
}

TEST(ServiceInitializer, RegisteringATakenTypeKeepsTheFirst) {
    Clear clear;
    auto a = std::make_shared<Audio>(1), b = std::make_shared<Audio>(2);
    ServiceInitializer::RegisterInstance(a);
    ServiceInitializer::RegisterInstance(b);
    EXPECT_EQ(ServiceInitializer::Instance<Audio>()->v, 1);
}

TEST(ServiceInitializer, UnregisterRemovesEveryTypeTheObjectWasFoundBy) {
    Clear clear;
    auto loud = std::make_shared<LoudAudio>();
    auto other = std::make_shared<Audio>(5);
    ServiceInitializer::RegisterInstance(loud);
    ServiceInitializer::RegisterInstance(other);
    // These lookups come first so that the object is known under its interfaces too, and removing
    // it has more than its own type to clear. IAudio then falls to the other object.
    ASSERT_EQ(ServiceInitializer::Instance<IAudio>(), loud.get());
    ASSERT_EQ(ServiceInitializer::Instance<ILogger>(), loud.get());
    ServiceInitializer::UnregisterInstance(loud.get());
    EXPECT_EQ(ServiceInitializer::Instance<LoudAudio>(), nullptr);
    EXPECT_EQ(ServiceInitializer::Instance<ILogger>(), nullptr);
    EXPECT_EQ(ServiceInitializer::Instance<IAudio>(), other.get());
}

TEST(ServiceInitializer, ObjectsOwnedElsewhereReadAsNoneOnceGone) {
    Clear clear;
    Audio component(7);
    bool alive = true;
    // The registry gets a bare pointer and a predicate. alive is captured by reference, so
    // flipping it changes later lookups, even for IAudio, which was already answered once.
    ServiceInitializer::RegisterInstance(&component, [&] { return alive; });
    EXPECT_EQ(ServiceInitializer::Instance<IAudio>(), &component);
    alive = false;
    EXPECT_EQ(ServiceInitializer::Instance<Audio>(), nullptr);
    EXPECT_EQ(ServiceInitializer::Instance<IAudio>(), nullptr);
    // Its type is free again.
    auto replacement = std::make_shared<Audio>(8);
    ServiceInitializer::RegisterInstance(replacement);
    EXPECT_EQ(ServiceInitializer::Instance<Audio>()->v, 8);
}

TEST(ServiceInitializer, RegistryKeepsItsOwnServicesAlive) {
    Clear clear;
    std::weak_ptr<Audio> weak;
    {
        // The only strong reference outside the registry ends with this block; the weak pointer
        // watches without keeping the object alive.
        auto a = std::make_shared<Audio>(4);
        weak = a;
        ServiceInitializer::RegisterInstance(a);
    }
    EXPECT_FALSE(weak.expired());
    ServiceInitializer::ClearAll();
    EXPECT_TRUE(weak.expired());
}

} // namespace
