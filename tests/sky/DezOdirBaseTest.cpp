/*
 * Checks the static entry points of DezOdirBase, which answer through handlers bound on its single
 * instance, and its matrix helpers. With nothing bound the queries give null, false or zero; once
 * bound, the handlers decide. The fixture resets that shared instance around each test, so that no
 * handler carries over into the next. Viewer and InfoState are small fakes whose public fields a
 * test may change between calls.
 */
#include <gtest/gtest.h>

#include "platform/Core/Screen.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Santa/Santa.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"
#include "sky/Scene/IInfoState.h"
#include "sky/Scene/IViewer.h"
#include "tests/sky/Objects/FakeNavigator.h"

namespace {

using namespace Morvane::Sky;
using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;

// A viewer with a settable rotation, tan and tracked object. Tests bind it by shared pointer and
// keep their own copy of the pointer, so a field changed after binding counts from the next call
// on.
class Viewer : public IViewer {
public:
    QuaternionD rotation = QuaternionD::identity();
    double tan = 0.5;
    std::shared_ptr<SkyObject> tracked;
    Vector3D Position() const override { return {}; }
    QuaternionD Rotation() const override { return rotation; }
    double Tan() const override { return tan; }
    double Near() const override { return 1; }
    double FarMNear() const override { return 100; }
    std::shared_ptr<SkyObject> TrackedObject() const override { return tracked; }
};

class InfoState : public IInfoState {
public:
    // The type needs its full name here, because the SkyObject() method hides the short one inside
    // this class.
    std::shared_ptr<Morvane::Sky::SkyObject> shown, previous;
    std::shared_ptr<Morvane::Sky::SkyObject> SkyObject() const override { return shown; }
    std::shared_ptr<Morvane::Sky::SkyObject> PrevSkyObject() const override { return previous; }
};

class DezOdirBaseTest : public ::testing::Test {
protected:
    void SetUp() override { DezOdirBase::ResetForTests(); }
    // Bound lambdas hold shared pointers or references to a test's local variables, so they must
    // be dropped before those are used again. The screen size set by a test is global too.
    void TearDown() override {
        DezOdirBase::ResetForTests();
        Engine::Screen::ResetForTests();
    }
};

TEST_F(DezOdirBaseTest, DefaultsBeforeAndAfterCreationWithoutBinding) {
    // The first pass runs before the test has asked for the instance, the second after; the
    // defaults must be the same in both.
    for (int created = 0; created < 2; ++created) {
        if (created) DezOdirBase::Instance();
        EXPECT_EQ(DezOdirBase::Navigator(), nullptr);
        EXPECT_EQ(DezOdirBase::Viewer(), nullptr);
        EXPECT_EQ(DezOdirBase::SelectedObject(), nullptr);
        EXPECT_FALSE(DezOdirBase::ProjectionHighQuality());
        EXPECT_FALSE(DezOdirBase::SimulateLightSpeed());
        EXPECT_EQ(DezOdirBase::AngleForCaptions(), 0);
        // No expectation follows these two calls: with no handler bound they simply have to
        // return.
        BaseSurface surface;
        DezOdirBase::SurfaceEnabled(&surface);
        DezOdirBase::SurfaceDisabled(&surface);
    }
    EXPECT_EQ(&DezOdirBase::Instance(), &DezOdirBase::Instance());
}

TEST_F(DezOdirBaseTest, BoundHooksAnswerTheLastHandler) {
    auto& hooks = DezOdirBase::Instance();
    auto nav = std::make_shared<SkyTestSupport::FakeNavigator>();
    hooks.GetNavigator.Set([nav] { return nav; });
    // The two handlers disagree on purpose: the later one, true, must give the answer.
    hooks.GetProjectionHighQuality.Add([] { return false; });
    hooks.GetProjectionHighQuality.Add([] { return true; });
    // Both handlers push into one list, so a single notification leaves two entries. An event runs
    // each handler, where a query yields one result.
    std::vector<BaseSurface*> enabled;
    hooks.OnSurfaceEnabled.Add([&](BaseSurface* s) { enabled.push_back(s); });
    hooks.OnSurfaceEnabled.Add([&](BaseSurface* s) { enabled.push_back(s); });
    EXPECT_EQ(DezOdirBase::Navigator(), nav);
    EXPECT_TRUE(DezOdirBase::ProjectionHighQuality());
    BaseSurface surface;
    DezOdirBase::SurfaceEnabled(&surface);
    EXPECT_EQ(enabled, (std::vector<BaseSurface*>{&surface, &surface}));
    DezOdirBase::SurfaceDisabled(&surface);
    // Disabling is a separate event, so the list still holds two entries.
    EXPECT_EQ(enabled.size(), 2u);
}

TEST_F(DezOdirBaseTest, IsBusyWhenSelectedTrackedOrShown) {
    auto selected = std::make_shared<Santa>(), tracked = std::make_shared<Santa>(), shown = std::make_shared<Santa>(),
         previous = std::make_shared<Santa>(), idle = std::make_shared<Santa>();
    InfoState info;
    info.shown = shown, info.previous = previous;
    auto viewer = std::make_shared<Viewer>();
    viewer->tracked = tracked;
    // With no hooks bound, only the info state can make an object busy, and its previous object
    // counts as well as the shown one.
    EXPECT_TRUE(DezOdirBase::IsBusy(previous.get(), info));
    EXPECT_TRUE(DezOdirBase::IsBusy(shown.get(), info));
    EXPECT_FALSE(DezOdirBase::IsBusy(selected.get(), info));
    EXPECT_FALSE(DezOdirBase::IsBusy(tracked.get(), info));
    // Binding the hooks turns the same two objects busy, with no change to the info state.
    auto& hooks = DezOdirBase::Instance();
    hooks.GetSelectedObject.Add([selected] { return selected; });
    hooks.GetViewer.Add([viewer] { return viewer; });
    EXPECT_TRUE(DezOdirBase::IsBusy(selected.get(), info));
    EXPECT_TRUE(DezOdirBase::IsBusy(tracked.get(), info));
    EXPECT_FALSE(DezOdirBase::IsBusy(idle.get(), info));
    // Same id and kind is not the same object.
    auto twin = std::make_shared<Santa>();
    // This is the premise of the next check: IsEqualTo calls the two equal, yet IsBusy must go by
    // identity.
    ASSERT_TRUE(twin->IsEqualTo(selected.get()));
    EXPECT_FALSE(DezOdirBase::IsBusy(twin.get(), info));
}

TEST_F(DezOdirBaseTest, MultMatrixWithTheIdentity) {
    DezOdirBase::Matrix a{};
    // Sixteen distinct entries from -7 to 15.5, so a transposed or shifted result could not equal
    // a. They are multiples of 0.5, exact in a double, which allows the exact comparisons.
    for (int i = 0; i < 16; ++i) a[i] = i * 1.5 - 7;
    DezOdirBase::Matrix r{};
    DezOdirBase::MultMatrix(a, DezOdirBase::Identity(), r);
    EXPECT_EQ(r, a);
    DezOdirBase::MultMatrix(DezOdirBase::Identity(), a, r);
    EXPECT_EQ(r, a);
    DezOdirBase::MultMatrix(a, Engine::Matrix4x4::identity(), r);
    EXPECT_EQ(r, a);
    // Row-major product against a hand value: row 0 of a times column 1 of b.
    DezOdirBase::Matrix b{};
    for (int i = 0; i < 16; ++i) b[i] = (i % 5) - 2.0;
    DezOdirBase::MultMatrix(a, b, r);
    double expected = 0;
    // Worked out: row 0 of a is -7, -5.5, -4, -2.5 and column 1 of b is -1, -2, 2, 1, so the sum
    // is 7 + 11 - 8 - 2.5 = 7.5.
    for (int k = 0; k < 4; ++k) expected += a[k] * b[4 * k + 1];
    EXPECT_DOUBLE_EQ(r[1], expected);
    // The same b as an engine matrix of floats. Its entries are whole numbers from -2 to 2, which
    // the cast keeps exactly, so both overloads must agree to the last bit.
    Engine::Matrix4x4 e;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) e(row, col) = static_cast<float>(b[4 * row + col]);
    DezOdirBase::Matrix re{};
    DezOdirBase::MultMatrix(a, e, re);
    EXPECT_EQ(re, r);
}

TEST_F(DezOdirBaseTest, UpdateMatrixAtTheOrigin) {
    Engine::Screen::SetSize(1600, 800);
    auto viewer = std::make_shared<Viewer>();
    DezOdirBase::Instance().GetViewer.Add([viewer] { return viewer; });
    Engine::Matrix4x4 out;
    // tan 0.5: 1/t = 2, aspect entry 2 * 800/1600 = 1; n/d + 1 = 1.01.
    DezOdirBase::UpdateMatrix(out, {}, Engine::Matrix4x4::identity(), 1, 100);
    EXPECT_FLOAT_EQ(out(0, 0), 0.5f); // every entry divided by the largest, 2
    EXPECT_FLOAT_EQ(out(1, 1), 1.0f);
    EXPECT_FLOAT_EQ(out(2, 2), 1.01f / 2);  // -(n/d + 1), then the camera's -z
    EXPECT_FLOAT_EQ(out(2, 3), -1.01f / 2); // -n (n/d + 1)
    EXPECT_FLOAT_EQ(out(3, 2), 0.5f);       // -1 times the flipped z
    EXPECT_FLOAT_EQ(out(3, 3), 0);
    // A wide view: the depth entry n/d + 1 = 1.0001 is now the largest.
    viewer->tan = 2;
    // Now 1/t = 0.5 and the aspect entry is 0.5 * 800/1600 = 0.25, both below the new divisor
    // 0.1/1000 + 1 = 1.0001.
    DezOdirBase::UpdateMatrix(out, {}, Engine::Matrix4x4::identity(), 0.1, 1000);
    EXPECT_FLOAT_EQ(out(0, 0), 0.25 / 1.0001);
    EXPECT_FLOAT_EQ(out(1, 1), 0.5 / 1.0001);
    // A camera moved along +x sees the origin at -x.
    DezOdirBase::UpdateMatrix(out, {3, 0, 0}, Engine::Matrix4x4::identity(), 0.1, 1000);
    // The shift is scaled by the aspect entry, -3 * 0.25 = -0.75, and then divided like the rest.
    EXPECT_FLOAT_EQ(out(0, 3), -0.75 / 1.0001);
    // A turned camera: 90 degrees about y brings world +x onto the view axis.
    viewer->rotation = QuaternionD::AngleAxis(M_PI / 2, Vector3D::up());
    DezOdirBase::UpdateMatrix(out, {}, Engine::Matrix4x4::identity(), 0.1, 1000);
    // A tolerance is used because the rotation by M_PI / 2 goes through rounded sines and cosines.
    EXPECT_NEAR(out(3, 0), 1 / 1.0001, 1e-6); // clip w grows with world +x
}

TEST_F(DezOdirBaseTest, UpdateMatrixWithoutAViewerLeavesTheOutput) {
    // The output starts as the identity and the position is not zero, so a matrix written despite
    // the missing viewer would show.
    Engine::Matrix4x4 out = Engine::Matrix4x4::identity();
    DezOdirBase::UpdateMatrix(out, {1, 2, 3}, Engine::Matrix4x4::identity(), 1, 100);
    EXPECT_EQ(out, Engine::Matrix4x4::identity());
}

} // namespace
