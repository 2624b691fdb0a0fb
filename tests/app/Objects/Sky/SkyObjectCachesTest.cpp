#include "app/Objects/Sky/SkyObjectCaches.h"

#include <gtest/gtest.h>

using Morvane::Noctilo::SkyObjectCaches;

namespace {

struct Body {
    float size = 10.0f;
};

constexpr double kNow = 2461000.5;

TEST(SkyObjectCaches, OncePerObjectAndFrameForTheCurrentDate) {
    SkyObjectCaches caches;
    auto body = std::make_shared<Body>();
    int computed = 0;
    auto size = [&] {
        ++computed;
        return body->size;
    };
    EXPECT_EQ(caches.PixelSize(body, kNow, kNow, 7, size), 10.0f);
    body->size = 20.0f; // moved within the frame: the frame's value stands
    EXPECT_EQ(caches.PixelSize(body, kNow, kNow, 7, size), 10.0f);
    EXPECT_EQ(computed, 1);
    EXPECT_EQ(caches.PixelSize(body, kNow, kNow, 8, size), 20.0f);
    EXPECT_EQ(computed, 2);
    // Another date is never cached.
    caches.PixelSize(body, kNow + 1, kNow, 8, size);
    caches.PixelSize(body, kNow + 1, kNow, 8, size);
    EXPECT_EQ(computed, 4);
    // The three measures keep their own frames.
    int seen = 0;
    EXPECT_TRUE(caches.Visible(body, kNow, kNow, 8, [&] { return ++seen > 0; }));
    EXPECT_TRUE(caches.Visible(body, kNow, kNow, 8, [&] { return ++seen > 0; }));
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(caches.SurfaceRadius(body, kNow, kNow, 8, [] { return 3.5; }), 3.5);
    EXPECT_EQ(caches.PixelSize(nullptr, kNow, kNow, 8, size), 0.0f);
}

TEST(SkyObjectCaches, ReplacedObjectsLeaveNoEntryBehind) {
    SkyObjectCaches caches;
    auto old = std::make_shared<Body>();
    caches.PixelSize(old, kNow, kNow, 1, [] { return 5.0f; });
    auto kept = std::make_shared<Body>();
    caches.PixelSize(kept, kNow, kNow, 1, [] { return 6.0f; });
    EXPECT_EQ(caches.size(), 2u);
    caches.Forget(kept);
    EXPECT_EQ(caches.size(), 1u);
    old.reset(); // the object set replaced it
    caches.Sweep();
    EXPECT_EQ(caches.size(), 0u);
    // A new object is never answered with another's value, even in the same frame.
    auto fresh = std::make_shared<Body>();
    EXPECT_EQ(caches.PixelSize(fresh, kNow, kNow, 1, [] { return 9.0f; }), 9.0f);
    EXPECT_EQ(caches.PixelSize(kept, kNow, kNow, 1, [] { return 7.0f; }), 7.0f);
}

} // namespace
