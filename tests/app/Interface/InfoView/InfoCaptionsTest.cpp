// The close view's labels over crafted objects whose screen points are given
// directly: dimming by distance, overlap, the selected object, flights, hits.
#include "app/Interface/InfoView/InfoCaptions.h"
#include "app/Objects/Other/Caption.h"
#include "tests/app/Interface/InfoView/InfoProviderFakes.h"
#include "tests/app/Interface/InfoView/InfoTablesFixture.h"
#include "tests/common/Interface/InterfaceFixture.h"

#include <gtest/gtest.h>

#include <map>

namespace {

using InfoFakes::Plain;
using Morvane::MathLib::Vector3D;
using Morvane::Noctilo::Caption;
using Morvane::Noctilo::InfoView::InfoCaptions;
using Morvane::Sky::SkyObject;
using Morvane::Sky::SkyObjectType;
using ObjectPtr = std::shared_ptr<SkyObject>;

// Drives the captions without a real sky: their callbacks read this fixture's fields when called.
// A test places objects with Add, builds the labels with RecreateCaptions, lets frames pass with
// Run, then reads the target opacities or asks for a hit. Changes to the selection, the flight or
// a point need no new wiring.
class InfoCaptionsTest : public TestSupport::InterfaceTest {
protected:
    void SetUp() override {
        // The skip returns from here at once, leaving root and captions null; the test's body does
        // not run then.
        if (!TestSupport::PackagedInterface::HasFont()) GTEST_SKIP() << "system fonts missing";
        Engine::Screen::SetSize(640, 360);
        Caption::RegisterComponentType();
        root = Root();
        captions = Make<InfoCaptions>("InfoCaptions", root->sceneObject());
        captions->Anchor = {Morvane::Interface::Control::BOTH_SIDE, Morvane::Interface::Control::BOTH_SIDE};
        // Directions are screen points from the centre; a lower id is nearer.
        captions->sky.project = [](const Vector3D& d) { return d; };
        captions->sky.visible = [](const ObjectPtr&) { return true; };
        captions->sky.selected = [this] { return selected; };
        captions->sky.flying = [this] { return flying; };
        captions->sky.title = [](const SkyObject& o) { return "Craft " + std::to_string(o.id()); };
        captions->source.objects = [this] { return std::optional<std::vector<ObjectPtr>>(objects); };
        // Each listed object needs an entry in points, since at() throws for a missing id.
        captions->source.direction = [this](const SkyObject& o) { return points.at(o.id()); };
        captions->source.closer = [](const SkyObject& a, const SkyObject& b) {
            return a.id() == b.id() ? 0 : (a.id() < b.id() ? -1 : 1);
        };
    }
    // The id is also the distance rank and the key of the point, so ids must differ within a test.
    // No caption exists until the next RecreateCaptions.
    ObjectPtr Add(int id, double x, double y) {
        auto object = std::make_shared<Plain>(SkyObjectType::Mission, id);
        objects.push_back(object);
        points[id] = Vector3D(x, y, 1);
        return object;
    }
    // Gives the opacity a caption is heading for, not the one it has now; -1 means no caption at
    // all, while 0 means one that is hidden.
    float Target(const ObjectPtr& object) const {
        for (const auto& c : captions->sorted)
            if (c->captionedObject == object) return c->dstAlpha;
        return -1;
    }
    // Tests that expect a hit first run 0.6 s, about 36 frames, so that the fades are over; 0.1 s
    // is enough to read targets.
    void Run(float seconds) {
        for (float t = 0; t < seconds; t += 1.0f / 60) Frame();
    }

    TestSupport::PackagedInterface packaged;
    Morvane::Noctilo::BaseInterfaceScript* root = nullptr;
    InfoCaptions* captions = nullptr;
    std::vector<ObjectPtr> objects;
    std::map<int, Vector3D> points;
    ObjectPtr selected;
    bool flying = false;
};

// Points grow upwards from the centre, so the label of an object at y = 50 is hit at y = 38.
TEST_F(InfoCaptionsTest, OneCaptionIsFullyShownAndHitUnderItsObject) {
    auto craft = Add(1, 100, 50);
    captions->RecreateCaptions();
    ASSERT_EQ(captions->sorted.size(), 1u);
    EXPECT_EQ(captions->sorted[0]->Text(), "Craft 1");
    EXPECT_EQ(captions->sorted[0]->alpha, 0.0f) << "a new caption fades in";
    Run(0.6f);
    EXPECT_EQ(captions->sorted[0]->dstAlpha, 1.0f);
    EXPECT_EQ(captions->sorted[0]->alpha, 1.0f);
    // The label's middle sits 12 pixels under the object's point.
    EXPECT_EQ(captions->FindCaptionedObject(100, 38), craft);
    EXPECT_EQ(captions->FindCaptionedObject(100, 200), nullptr);
}

// Added farthest first: the order comes from the distance, not the list.
TEST_F(InfoCaptionsTest, ThreeCaptionsDimByDistanceAndOnlyTheNearestIsHit) {
    auto far = Add(3, 200, 100), middle = Add(2, -200, 100), near = Add(1, 0, -100);
    captions->RecreateCaptions();
    Run(0.1f);
    // The ramp runs from 1 down to 0.1 in equal steps: three captions make two steps of 0.45,
    // giving 1, 0.55 and 0.1.
    EXPECT_FLOAT_EQ(Target(near), 1.0f);
    EXPECT_FLOAT_EQ(Target(middle), 0.55f);
    EXPECT_FLOAT_EQ(Target(far), 0.1f);
    EXPECT_EQ(captions->sorted.front()->captionedObject, near);
    Run(0.6f);
    EXPECT_EQ(captions->FindCaptionedObject(0, -112), near);
    // This point is right on the middle label (100 - 12 = 88), so it is the dimming, not the
    // place, that refuses the hit.
    EXPECT_EQ(captions->FindCaptionedObject(-200, 88), nullptr);
    EXPECT_EQ(captions->FindCaptionedObject(200, 88), nullptr);
}

// The dimming ramp must leave the nearest at exactly full opacity, whatever the count, or no tap takes it.
TEST_F(InfoCaptionsTest, TheNearestOfAnyNumberOfCaptionsKeepsFullOpacityAndIsHit) {
    for (int count : {2, 4, 7, 10, 13}) {
        SCOPED_TRACE(count);
        objects.clear();
        points.clear();
        // Rows of five, 120 apart across and 80 apart upwards, keep labels from overlapping: the
        // seventh stands at (-130, -40).
        for (int k = 1; k <= count; ++k) Add(k, -250 + ((k - 1) % 5) * 120, -120 + ((k - 1) / 5) * 80);
        captions->RecreateCaptions();
        Run(0.6f);
        ASSERT_EQ(captions->sorted.size(), static_cast<size_t>(count));
        // Compared exactly, as a rounding error that left the nearest a hair under 1 would matter
        // here.
        EXPECT_EQ(Target(objects.front()), 1.0f);
        EXPECT_EQ(captions->FindCaptionedObject(-250, -132), objects.front());
    }
}

TEST_F(InfoCaptionsTest, OverlapHidesTheFartherEvenWhenTheNearerCameLater) {
    // The two points are only 10 and 4 pixels apart, so their labels collide; the third stands
    // well clear of both.
    auto far = Add(5, 10, 10);
    auto near = Add(4, 20, 14);
    auto alone = Add(6, -250, -120);
    captions->RecreateCaptions();
    Run(0.1f);
    EXPECT_FLOAT_EQ(Target(near), 1.0f);
    // Exactly 0 tells a caption hidden by overlap from the dimmest shown one, which stays at 0.1.
    EXPECT_EQ(Target(far), 0.0f);
    EXPECT_FLOAT_EQ(Target(alone), 0.1f) << "two shown: the farther of them dims to the minimum";
}

TEST_F(InfoCaptionsTest, TheSelectedObjectOffScreenAndBehindStayUncaptioned) {
    auto chosen = Add(1, 0, 0);
    // Half the screen is 320 pixels wide, so x = 400 lies outside it.
    auto off = Add(2, 400, 0);
    auto behind = Add(3, -100, 0);
    // Add puts every object in front with z = 1; a negative z puts this one behind the viewer.
    points[3].z = -1;
    auto shown = Add(4, 100, 100);
    selected = chosen;
    captions->RecreateCaptions();
    Run(0.6f);
    EXPECT_EQ(Target(chosen), 0.0f);
    EXPECT_EQ(Target(off), 0.0f);
    EXPECT_EQ(Target(behind), 0.0f);
    // The farthest of the four still gets full opacity, because hidden captions take no place in
    // the ramp.
    EXPECT_EQ(Target(shown), 1.0f);
    selected = nullptr;
    // No rebuild is needed: the caption was kept at 0 while its object was selected.
    Run(0.1f);
    EXPECT_GT(Target(chosen), 0.0f) << "labelled again once deselected";
}

TEST_F(InfoCaptionsTest, ARebuildDuringAFlightLeavesNone) {
    Add(1, 0, 0);
    captions->RecreateCaptions();
    ASSERT_EQ(captions->sorted.size(), 1u);
    flying = true;
    captions->RecreateCaptions();
    EXPECT_TRUE(captions->sorted.empty());
    // Children are counted after some frames, which leaves time for a removal put off to a frame's
    // end.
    Run(0.1f);
    EXPECT_EQ(captions->sceneObject()->transform()->childCount(), 0) << "the old captions are gone";
    EXPECT_EQ(captions->FindCaptionedObject(0, -12), nullptr);
}

} // namespace
