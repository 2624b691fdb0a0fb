/*
 * Drives the close-up camera through its flights and checks phase, pose, fade, events and level of
 * detail against values worked out by hand. A test asks for an object with Show or
 * OnChangeInfoObject, steps frames until CurrentPhase reaches the wanted phase, then reads the
 * result from the camera's Viewer, the sky viewer and the shared InfoState. Hide starts the way
 * back, which ends in Phase::Sky. CloseUp wires the camera, a star surface and event counters in
 * SetUp, while the CatalogueSky tests add a camera themselves where they need one. In both cases
 * the root is named "Sky" before the camera component is added.
 */
#include "app/InfoCamera/InfoCameraScript.h"

#include "app/Interface/InfoView/InfoProvider.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Solar/SolarScript.h"
#include "math/MathEx.h"
#include "platform/Core/Screen.h"
#include "platform/Host/RestPolicy.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "platform/Time/FrameDemand.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/Mission/IMissionsProvider.h"
#include "sky/Objects/Solar/Mission/MissionSolarObject.h"
#include "sky/Objects/Solar/Objects/SolarConstructor.h"
#include "sky/Objects/Solar/SolarOrbit.h"
#include "sky/Objects/Solar/Surface/BaseSurface.h"
#include "sky/Objects/Solar/Surface/StarSurface.h"
#include "sky/Objects/Stars/Star.h"
#include "sky/Objects/Stars/StarMesh.h"
#include "sky/Utils/SkyUtils.h"
#include "tests/app/Objects/Solar/SkySceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <vector>

namespace {

using Morvane::MathLib::QuaternionD;
using Morvane::MathLib::Vector3D;
using Morvane::Noctilo::InfoState;
using Morvane::Noctilo::SkyViewerScript;
using Morvane::Noctilo::InfoCamera::InfoCameraScript;
using Morvane::Sky::SkyObjectType;
using Morvane::Sky::StarSurface;
using Phase = InfoCameraScript::Phase;

// Multiplying by this turns degrees into radians. MathLib angles come back in radians, so the
// checks divide by it when they state a tolerance in degrees.
constexpr double kDeg = std::numbers::pi / 180.0;
constexpr const char* kSolarLayer = R"({"name": "Solar", "components": [{"type": "Morvane.Noctilo.SolarScript",
    "fields": {"bodyTemplate": {"template": "Prefabs/SolarBody"}, "skyViewer": {"ref": "SkyViewer"}}}]})";
// These are compared with SolarObject::id() in Body, and kMoon also picks out the parent body in
// the catalogue test.
constexpr int kJupiter = 5, kIo = 54, kMoon = 31;

// Every landed and orbiting craft the close-up camera flies to in these tests.
class Missions : public Morvane::Sky::IMissionsProvider {
public:
    // Lander fills this list before use. The other queries answer with nothing, so CreateMissions
    // gets landing craft only.
    std::vector<Morvane::Sky::LandingMissionObject> landing;
    // The body asked about is ignored: any type and id gets the same list. That suits Lander,
    // which passes a single parent.
    std::vector<Morvane::Sky::LandingMissionObject> LandingMissions(SkyObjectType, std::int32_t) override {
        return landing;
    }
    std::vector<Morvane::Sky::OrbitMissionObject> OrbitMissions(SkyObjectType, std::int32_t) override { return {}; }
    std::vector<Morvane::Sky::PassingMissionObject> PassingMissions(SkyObjectType, std::int32_t) override { return {}; }
    std::vector<std::string> MissionsTag(SkyObjectType, std::int32_t) override { return {}; }
    std::shared_ptr<Morvane::Sky::MissionObject> Mission(std::int32_t) override { return nullptr; }
};

class CloseUp : public TestSupport::SkySceneFixture {
protected:
    void SetUp() override {
        Build(kSolarLayer);
        // A skip raised inside Build only leaves Build, so SetUp must stop here itself before it
        // touches a scene that was not made.
        if (IsSkipped()) return;
        Engine::Screen::SetSize(1920, 1080);
        // Named as the sky scene names it, so that the close-up finds its bodies by path.
        root_->SetName("Sky");
        state_ = Morvane::ServiceInitializer::Instance<InfoState>();
        ASSERT_NE(state_, nullptr);
        Frames(2);
        camera_ = viewer_->sceneObject()->AddComponent<InfoCameraScript>();
        auto* star = Engine::SceneObject::Create("InfoStar");
        starSurface_ = star->AddComponent<StarSurface>();
        // The star starts switched off so that the star test can tell that Show switches it on and
        // that the return to the sky switches it off again.
        star->SetActive(false);
        camera_->starSurface = Engine::Ref<StarSurface>(starSurface_);
        // The recorder keeps what the camera stores as the selection, and tests read the last
        // entry or the count from selection_.stores.
        camera_->selection = &selection_;
        zoomedIn_ = zoomedOut_ = 0;
        // The counters tell one arrival from two, which the phase alone cannot show.
        camera_->InfoCameraZoomedIn.Subscribe([this] { ++zoomedIn_; });
        camera_->InfoCameraZoomedOut.Subscribe([this] { ++zoomedOut_; });
        // The references and subscriptions above are in place before this frame runs.
        Frames(1);
    }
    // Searches the loaded bodies by id and gives null when none matches, so a test that
    // dereferences the result depends on the body being in the scene.
    std::shared_ptr<Morvane::Sky::SolarObject> Body(int id) {
        for (const auto& b : objects_->SolarObjects())
            if (b->id() == id) return b;
        return nullptr;
    }
    // Makes a landed craft the way the sky does, through SolarConstructor with the Moon as parent,
    // and returns the first one made. An empty result becomes null, which the caller asserts on.
    std::shared_ptr<Morvane::Sky::SolarObject> Lander() {
        Missions provider;
        Morvane::Sky::LandingMissionObject lander;
        lander.id = 7001, lander.name = "lander", lander.latitude = 20.2, lander.longitude = 30.8;
        provider.landing = {lander};
        auto made = Morvane::Sky::SolarConstructor::CreateMissions(Body(kMoon), &provider);
        return made.empty() ? nullptr : made.front();
    }
    // Frames until the phase is reached, at most n; the phases seen on the way.
    std::vector<Phase> RunUntil(Phase phase, int n = 400) {
        // The list opens with the phase at the time of the call, so a phase entered inside Hide or
        // Show, before a frame has run, is still recorded.
        std::vector<Phase> seen{camera_->CurrentPhase()};
        // Running out of frames is not reported. The caller has to check the phase or the returned
        // list afterwards.
        for (int i = 0; i < n && camera_->CurrentPhase() != phase; ++i) {
            Frames(1);
            // The phase is sampled once a frame and added only when it changes, so a phase lasting
            // many frames appears once, and one that begins and ends within a single frame is not
            // seen.
            if (seen.back() != camera_->CurrentPhase()) seen.push_back(camera_->CurrentPhase());
        }
        return seen;
    }
    // The place the sky is seen from at the viewer's date. During a close-up the viewer's own
    // position leaves it, so the two are compared to tell whether the camera has come home.
    Vector3D Observer() { return Morvane::Sky::DezOdirBase::Navigator()->Position(viewer_->Jd()); }
    Vector3D PositionOf(const std::shared_ptr<Morvane::Sky::SkyObject>& o) {
        return o->GetPosition(viewer_->Jd(), *Morvane::Sky::DezOdirBase::Navigator());
    }
    // The object's centre on screen (pixels from the centre) and its disc radius, from the camera.
    void Disc(const std::shared_ptr<Morvane::Sky::SolarObject>& body, double radius, Vector3D& centre, double& r) {
        // Measured from the camera's present position, not from Observer, because the close view
        // moves the camera up to the body.
        const Vector3D to = PositionOf(body) - viewer_->Position();
        centre = viewer_->WorldToScreenCenteredPoint(to.normalized());
        // The arcsine gives the half angle of the sphere's outline, and the ratio of tangents
        // gives its share of half the screen height. A share of two thirds on a 1080 pixel screen
        // is 0.667 * 540 = 360 pixels. The radius must be smaller than the distance, or the
        // arcsine has no value.
        r = std::tan(std::asin(radius / to.magnitude())) / viewer_->Tan() * Engine::Screen::height() / 2;
    }

    InfoState* state_ = nullptr;
    InfoCameraScript* camera_ = nullptr;
    StarSurface* starSurface_ = nullptr;
    int zoomedIn_ = 0, zoomedOut_ = 0;
};

TEST_F(CloseUp, FlyInToJupiterPassesThePhasesAndFramesTheGlobeAThirdOfTheShortSide) {
    // The start field has to be at least 45 degrees for the clamp checked below to give exactly
    // 45.
    core_->LookAt(180, 30, 60);
    Frames(2);
    auto jupiter = Body(kJupiter);
    ASSERT_TRUE(jupiter);
    const float startFov = viewer_->UniversalFieldOfView();
    EXPECT_TRUE(camera_->Show(jupiter));
    // The phase and the animation flag change inside Show itself; no frame has run since the call.
    EXPECT_EQ(camera_->CurrentPhase(), Phase::FlyingIn);
    EXPECT_TRUE(state_->IsAnimating);
    EXPECT_FALSE(state_->IsInfoMode);
    ASSERT_NE(camera_->InfoObject(), nullptr);
    EXPECT_EQ(camera_->InfoObject()->name(), "Jupiter");
    // Jupiter's row: a body seen at the start field clamped to 3..45, its radius a third of the short side.
    const auto& v = camera_->Viewer();
    EXPECT_NEAR(v.baseFov, 45.0, 1e-9);
    // At this distance the radius times the gap spans exactly half the 45 degree field, since
    // tan(22.5 degrees) is distance over gap times radius turned upside down.
    EXPECT_NEAR(v.CameraDistance, v.ColliderRadius * InfoState::ScreenGap() / std::tan(22.5 * kDeg), 1e-9);
    EXPECT_DOUBLE_EQ(v.ColliderRadius, jupiter->SurfaceRadiusAtMaximalZoom());
    EXPECT_FALSE(v.Axis.has_value());
    EXPECT_NEAR(*v.MinCameraLift, 3 * kDeg, 1e-6);
    EXPECT_DOUBLE_EQ(v.MaxUserTan, 2.5);
    EXPECT_DOUBLE_EQ(v.speedDecrease, 0.95);
    float lastFade = 1.0f;
    bool faded = true;
    // The fade may stay level or fall on the way in but must not rise. The cap of 200 frames keeps
    // a stuck flight from hanging the test, and the phase check after the loop then fails.
    for (int i = 0; i < 200 && camera_->CurrentPhase() == Phase::FlyingIn; ++i) {
        Frames(1);
        faded = faded && state_->Fade <= lastFade;
        lastFade = state_->Fade;
    }
    EXPECT_TRUE(faded);
    EXPECT_EQ(camera_->CurrentPhase(), Phase::CloseView);
    EXPECT_EQ(zoomedIn_, 1);
    EXPECT_TRUE(state_->IsInfoMode);
    EXPECT_FALSE(state_->IsAnimating);
    EXPECT_EQ(state_->Fade, 0.0f);
    Frames(3);
    Vector3D centre;
    double r = 0;
    Disc(jupiter, jupiter->SurfaceRadiusAtMaximalZoom(), centre, r);
    // The expected radius is 1080 / 3 = 360 pixels, with 2 percent or 7.2 pixels allowed.
    EXPECT_NEAR(r, 1080.0 / 3, 0.02 * 1080 / 3);
    EXPECT_NEAR(centre.x, 0, 2.0);
    EXPECT_NEAR(centre.y, 0, 2.0);
    EXPECT_NEAR(viewer_->UniversalFieldOfView(), 45.0, 1e-3);

    camera_->Hide();
    // A view resting at its base pose needs no reset: the fly-out starts inside Hide.
    const auto phases = RunUntil(Phase::Sky);
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::FlyingOut, Phase::Sky}));
    EXPECT_EQ(zoomedOut_, 1);
    EXPECT_EQ(zoomedIn_, 1);
    EXPECT_FALSE(state_->IsAnimating);
    EXPECT_FALSE(state_->IsInfoMode);
    EXPECT_EQ(state_->Fade, 1.0f);
    // The flight out must restore the field saved before Show, not the 45 degrees of the close
    // view.
    EXPECT_NEAR(viewer_->UniversalFieldOfView(), startFov, 0.01);
    EXPECT_LT((viewer_->Position() - Observer()).magnitude(), 1e-6);
    ASSERT_FALSE(selection_.stores.empty());
    // The body just left is what the camera stored last as the selection, although the camera
    // itself no longer holds an object.
    EXPECT_EQ(selection_.stores.back(), jupiter);
    EXPECT_EQ(camera_->SkyObject(), nullptr);
}

// Setting the user's tangent to 2.0 takes the view off its base pose. Hide then begins with
// Resetting, and the flight out follows only once that is done, so the list has one phase more
// than in the Jupiter test.
TEST_F(CloseUp, ResetAnimatesBeforeTheFlyOutWhenTheUserTurnedTheGlobe) {
    auto jupiter = Body(kJupiter);
    camera_->Show(jupiter);
    RunUntil(Phase::CloseView);
    camera_->Viewer().UserTan(2.0);
    camera_->Hide();
    EXPECT_EQ(camera_->CurrentPhase(), Phase::Resetting);
    EXPECT_TRUE(state_->IsAnimating);
    const auto phases = RunUntil(Phase::Sky);
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::Resetting, Phase::FlyingOut, Phase::Sky}));
    EXPECT_EQ(zoomedOut_, 1);
}

// The five frames give a late phase change or event time to show itself after a Hide that had
// nothing to leave.
TEST_F(CloseUp, HideWithoutAnObjectDoesNothing) {
    camera_->Hide();
    Frames(5);
    EXPECT_EQ(camera_->CurrentPhase(), Phase::Sky);
    EXPECT_FALSE(state_->IsAnimating);
    EXPECT_EQ(zoomedOut_, 0);
}

// A second Show while a flight or the reset runs: the first never arrives, and
// the second arrives once with the door open again.
TEST_F(CloseUp, ShowDuringAFlightOrAResetFinishesWithOneEventAndNoStuckAnimation) {
    auto jupiter = Body(kJupiter), io = Body(kIo), moon = Body(kMoon);
    struct Case {
        const char* name;
        // Brings the camera to the state that the second Show interrupts. The lambdas hold the
        // bodies by reference, so they may run only within this test.
        std::function<void()> before;
    };
    const std::vector<Case> cases = {
        {"during the fly-in", [&] { camera_->Show(jupiter), Frames(10); }},
        {"during the reset",
         [&] {
             camera_->Show(jupiter), RunUntil(Phase::CloseView);
             // Three frames are meant to leave the reset still running when the Moon is asked for.
             camera_->Viewer().UserTan(2.0), camera_->Hide(), Frames(3);
         }},
        {"during a flight between bodies",
         [&] { camera_->Show(jupiter), RunUntil(Phase::CloseView), camera_->Show(io), Frames(10); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        zoomedIn_ = zoomedOut_ = 0;
        c.before();
        // Two of the cases have already arrived at Jupiter by now, so the arrival is counted as a
        // difference: 1 before and 2 after still gives 1.
        const int inBefore = zoomedIn_;
        camera_->Show(moon);
        RunUntil(Phase::CloseView);
        // An arrival left over from the interrupted flight would raise the counter during these
        // extra frames.
        Frames(60);
        EXPECT_EQ(zoomedIn_ - inBefore, 1);
        // This covers the case where Hide was cut short in its reset: a flight out that never
        // finished must not announce itself.
        EXPECT_EQ(zoomedOut_, 0);
        EXPECT_EQ(camera_->CurrentPhase(), Phase::CloseView);
        EXPECT_FALSE(state_->IsAnimating);
        EXPECT_EQ(camera_->SkyObject(), moon);
        // Flying out also returns the camera to the sky, where the next case has to start.
        camera_->Hide();
        RunUntil(Phase::Sky);
        EXPECT_EQ(zoomedOut_, 1);
        EXPECT_FALSE(state_->IsAnimating);
    }
}

TEST_F(CloseUp, PlanetToMoonLooksAlongTheMoonPlanetLineAndBackUpKeepsTheMoonSelected) {
    auto jupiter = Body(kJupiter), io = Body(kIo);
    camera_->Show(jupiter);
    RunUntil(Phase::CloseView);
    camera_->OnChangeInfoObject(io);
    EXPECT_EQ(camera_->CurrentPhase(), Phase::FlyingBetween);
    EXPECT_EQ(camera_->PrevSkyObject(), jupiter);
    QuaternionD rot;
    // Asks for the rotation the flight is heading for, so the aim can be checked before the camera
    // gets there.
    ASSERT_TRUE(camera_->FlyRotation(rot, Vector3D::up()));
    // The direction runs from the moon to the planet, which puts Jupiter behind Io in the close
    // view.
    const Vector3D along = (PositionOf(jupiter) - PositionOf(io)).normalized();
    EXPECT_NEAR(Vector3D::Angle(rot * Vector3D::forward(), along), 0.0, 1e-6);
    RunUntil(Phase::CloseView);
    EXPECT_EQ(zoomedIn_, 2);
    Frames(2);
    EXPECT_LT(Vector3D::Angle(viewer_->Forward(), along) / kDeg, 0.5);

    // Back up: the close view first turns toward the planet, then flies; the moon stays selected.
    selection_.stores.clear();
    // Takes Io's view off its base pose, so there is something to turn back before the flight.
    camera_->Viewer().UserTan(2.0);
    camera_->OnChangeInfoObject(jupiter);
    EXPECT_EQ(camera_->CurrentPhase(), Phase::TurningToParent);
    EXPECT_TRUE(state_->IsAnimating);
    const auto phases = RunUntil(Phase::CloseView);
    EXPECT_EQ(phases, (std::vector<Phase>{Phase::TurningToParent, Phase::FlyingBetween, Phase::CloseView}));
    EXPECT_EQ(zoomedIn_, 3);
    // The list was cleared above, so exactly one store belongs to the way up, and it must be the
    // moon being left, not the planet being shown.
    ASSERT_EQ(selection_.stores.size(), 1u);
    EXPECT_EQ(selection_.stores.back(), io);
}

TEST_F(CloseUp, ALanderIsSeenFromSevenRadiiOnItsOwnAxisAndFlownToSeventyTwoDegreesDown) {
    auto moon = Body(kMoon);
    auto lander = Lander();
    ASSERT_TRUE(lander);
    // The framing checked below is that of a stationary craft, so the orbit type is made sure of
    // first.
    ASSERT_EQ(lander->OrbitByJd(viewer_->Jd())->orbitType, Morvane::Sky::SolarOrbit::OrbitType::Stationary);
    camera_->Show(moon);
    RunUntil(Phase::CloseView);
    camera_->Show(lander);
    const auto& v = camera_->Viewer();
    const double gap = InfoState::ScreenGap();
    EXPECT_NEAR(v.CameraDistance, 7 * v.ColliderRadius, 1e-12);
    // As the distance is seven radii, this comes down to 2 * atan(gap / 7), whatever the size of
    // the craft.
    EXPECT_NEAR(v.baseFov, 2 * std::atan2(gap * v.ColliderRadius, v.CameraDistance) / kDeg, 1e-9);
    EXPECT_DOUBLE_EQ(v.MaxUserTan, 1.5);
    ASSERT_TRUE(v.Axis.has_value());
    EXPECT_NEAR(Vector3D::Angle(*v.Axis, lander->LocalPosition(viewer_->Jd())), 0.0, 1e-6);
    QuaternionD rot;
    ASSERT_TRUE(camera_->FlyRotation(rot, Vector3D::up()));
    const Vector3D toParent = (PositionOf(moon) - PositionOf(lander)).normalized();
    const QuaternionD straight = QuaternionD::LookRotation(toParent, Vector3D::up());
    // The straight view looks from the craft to the Moon's centre. Turning 72 degrees away from
    // that leaves the line of sight 90 - 72 = 18 degrees below the horizontal.
    EXPECT_NEAR(Vector3D::Angle(rot * Vector3D::forward(), straight * Vector3D::forward()) / kDeg, 72.0, 1e-6);
    // A tilt about the view's own left-right axis, not a turn aside.
    EXPECT_NEAR(Vector3D::Dot(rot * Vector3D::forward(), straight * Vector3D::left()), 0.0, 1e-9);
    RunUntil(Phase::CloseView);
    EXPECT_EQ(zoomedIn_, 2);
}

TEST_F(CloseUp, TheSceneFadesByTheFieldOfTheCloseView) {
    struct Case {
        double startFov;
        bool wide;
    };
    // The two start fields take the two branches of the star fade: from 60 degrees the stars keep
    // a share of their light, from 8 they fade out with everything else.
    for (const Case c : {Case{60, true}, Case{8, false}}) {
        SCOPED_TRACE(c.startFov);
        viewer_->SetForward((PositionOf(Body(kJupiter)) - Observer()).normalized());
        viewer_->SetUniversalFieldOfView(c.startFov);
        Frames(2);
        camera_->Show(Body(kJupiter));
        Frames(20);
        const float F = state_->Fade;
        // The fade must be caught part way. At 1 both star formulas give 1, and the check could
        // not tell them apart.
        ASSERT_GT(F, 0.0f);
        ASSERT_LT(F, 1.0f);
        // With F at 0.5 the wide case gives 0.4 * 0.5 + 0.6 = 0.8 and the narrow one 0.5. In the
        // wide case the stars do not go below 0.6.
        EXPECT_NEAR(Morvane::Sky::StarMesh::infoFade, c.wide ? 0.4f * F + 0.6f : F, 1e-6);
        EXPECT_NEAR(Morvane::Sky::BaseSurface::infoFade, F, 1e-6);
        EXPECT_NEAR(state_->FlyProgress, 1.0f - F, 0.05f);
        RunUntil(Phase::CloseView);
        camera_->Hide();
        RunUntil(Phase::Sky);
        // This value is static and so shared by the whole process; left below 1 it would dim the
        // stars for whatever runs next.
        EXPECT_EQ(Morvane::Sky::StarMesh::infoFade, 1.0f);
    }
}

TEST_F(CloseUp, AStarSwellsByTheTenthPowerToItsFullSizeAndSpinsTwelveDegreesASecond) {
    auto star = std::make_shared<Morvane::Sky::Star>();
    star->name = "test star";
    star->ra(6.75f);
    star->dec(-16.7f);
    camera_->Show(star);
    EXPECT_TRUE(starSurface_->sceneObject()->activeSelf());
    const auto& v = camera_->Viewer();
    // The star is framed as a ball whose radius is a thousandth of its distance, so the gap times
    // 0.001 is the tangent of half the field.
    EXPECT_NEAR(v.baseFov, 2 * std::atan(InfoState::ScreenGap() * 0.001) / kDeg, 1e-9);
    const double t1 = std::tan(v.baseFov * kDeg / 2);
    int checked = 0;
    while (camera_->CurrentPhase() == Phase::FlyingIn && checked < 200) {
        Frames(1);
        const double p = state_->FlyProgress, u = viewer_->UniversalTan();
        // At p = 0 the size is a thousandth of the current field's tangent. At p = 1 the field has
        // reached t1, and t1 * 0.001 / t1 gives the full 0.001, which is also the cap. Half way
        // the tenth power is only about 0.001, so nearly all the growth comes at the end.
        const double expected = std::min(0.001, u * (std::pow(p, 10) * (0.001 / t1 - 0.001) + 0.001));
        EXPECT_NEAR(starSurface_->Size, expected, 1e-6 * expected + 1e-9) << p;
        ++checked;
    }
    // Without this, a flight that ended at once would pass with no sizes compared.
    EXPECT_GT(checked, 20);
    EXPECT_NEAR(starSurface_->Size, 0.001f, 1e-7);
    const QuaternionD before = camera_->Viewer().userRotation;
    // Sixty frames stand for one second here, hence the 12 degrees expected.
    Frames(60);
    EXPECT_NEAR(QuaternionD::Angle(before, camera_->Viewer().userRotation) / kDeg, 12.0, 0.3);
    camera_->Hide();
    RunUntil(Phase::Sky);
    EXPECT_FALSE(starSurface_->sceneObject()->activeSelf());
}

// A star spins on its own in the close view, so a resting window keeps drawing as
// fast as the spin moves the picture; a planet held still lets the window rest.
TEST_F(CloseUp, AStarsSpinKeepsFramesComingAPlanetHeldStillLetsTheWindowRest) {
    auto star = std::make_shared<Morvane::Sky::Star>();
    star->name = "test star";
    star->ra(6.75f);
    star->dec(-16.7f);
    struct Case {
        const char* name;
        std::shared_ptr<Morvane::Sky::SkyObject> object;
        bool spins;
    };
    for (const Case& c : {Case{"Jupiter", Body(kJupiter), false}, Case{"a star", star, true}}) {
        ASSERT_TRUE(camera_->Show(c.object)) << c.name;
        RunUntil(Phase::CloseView);
        ASSERT_EQ(camera_->CurrentPhase(), Phase::CloseView) << c.name;
        Frames(60);
        // Clears what the flight and the settling asked for, so that the next Take holds the
        // demand of a single frame.
        Engine::FrameDemand::Take();
        Frames(1);
        const Engine::FrameDemand::Asked asked = Engine::FrameDemand::Take();
        EXPECT_FALSE(asked.fullRate) << c.name;
        double now = 0;
        // The clock is held at zero, so the rate depends on the demand passed in and not on how
        // long the test takes.
        Engine::RestPolicy policy({}, [&now] { return now; });
        policy.FrameBegan();
        policy.FrameEnded(asked, 60);
        if (c.spins) {
            // Twelve degrees a second at the close view's scale.
            const double scale = Engine::Screen::height() / 2.0 / camera_->Viewer().Tan();
            // Twelve degrees is about 0.209 radians, and the scale turns radians at the picture's
            // centre into pixels, which gives the drift in pixels a second, within 5 percent.
            EXPECT_NEAR(asked.drift, 12 * kDeg * scale, 0.05 * 12 * kDeg * scale) << c.name;
            EXPECT_GT(policy.Rate(60), policy.options().restRate) << c.name;
        } else {
            EXPECT_EQ(policy.Rate(60), policy.options().restRate) << c.name << ": " << asked.drift << " px/s";
        }
        camera_->Hide();
        RunUntil(Phase::Sky);
    }
}

TEST_F(CloseUp, AtlasLocksNorthAllowsTenTimesTheZoomAndCentresAFeature) {
    auto moon = Body(kMoon);
    camera_->Show(moon);
    RunUntil(Phase::CloseView);
    camera_->OnInfoModeChanged(std::string("Atlas"));
    // A reference, not a copy, so the later checks see the values after each mode change and each
    // animation.
    auto& v = camera_->Viewer();
    EXPECT_DOUBLE_EQ(v.MinUserTan, 0.025);
    const QuaternionD B = moon->LocalRotation(viewer_->Jd());
    ASSERT_TRUE(v.Axis.has_value());
    // The turn axis is the body's own north, its up direction carried through its rotation at the
    // viewer's date.
    EXPECT_NEAR(Vector3D::Angle(*v.Axis, B * Vector3D::up()), 0.0, 1e-6);
    EXPECT_FALSE(v.MinCameraLift.has_value());
    // The change of mode animates, so the pose is read only after it has had time to finish.
    Frames(120);
    // The atlas opens on the body frame itself: 90 degrees west on the equator faces the viewer.
    EXPECT_NEAR(QuaternionD::Angle(v.Rotation(), B) / kDeg, 0.0, 0.01);
    {
        Vector3D entry;
        // The point (960, 540) is the middle of the 1920 by 1080 screen set in SetUp.
        ASSERT_TRUE(v.ScreenToVertex(Vector3D(960, 540, 0), entry));
        double entryLon = 0, entryLat = 0;
        // The inverse of B takes the point from the scene's axes back to the body's own, where
        // longitude and latitude are measured.
        Morvane::MathLib::MathEx::DecartToLonLatDeg(QuaternionD::Inverse(B) * entry, entryLon, entryLat);
        EXPECT_NEAR(entryLon, -90, 0.05);
        EXPECT_NEAR(entryLat, 0, 0.05);
    }
    // This is the pose the atlas opened on, so the rotation must stay as it was while the zoom
    // goes to 0.5.
    camera_->SetRotationAndZoom(-90, 0, 0.5);
    Frames(120);
    EXPECT_NEAR(QuaternionD::Angle(v.Rotation(), B) / kDeg, 0.0, 0.01);
    EXPECT_NEAR(v.UserTan(), 0.5, 1e-3);
    // A feature at 30 degrees east: its atlas point (longitude from X toward Z) lies under the centre.
    camera_->SetRotationAndZoom(30, 0, 0.5);
    Frames(120);
    const Vector3D centre(960, 540, 0);
    Vector3D vertex;
    ASSERT_TRUE(v.ScreenToVertex(centre, vertex));
    double lon = 0, lat = 0;
    Morvane::MathLib::MathEx::DecartToLonLatDeg(QuaternionD::Inverse(B) * vertex, lon, lat);
    EXPECT_NEAR(lon, 30, 0.05);
    EXPECT_NEAR(lat, 0, 0.05);
    // The screen reading, which nothing calls yet, gives a quarter turn more.
    ASSERT_TRUE(camera_->ScreenToLonLat(centre, lon, lat));
    // The same centre point reads 30 + 90 = 120 degrees here.
    EXPECT_NEAR(lon, 120, 0.05);
    camera_->OnInfoModeChanged(std::string("Figures"));
    // Leaving the atlas puts the limit back: 0.25 against 0.025 is the tenfold zoom.
    EXPECT_DOUBLE_EQ(v.MinUserTan, 0.25);
}

TEST_F(CloseUp, TheTargetDistanceIsTheCloseViewsWhileTheSkyIsFaded) {
    auto jupiter = Body(kJupiter), io = Body(kIo);
    const double d = (PositionOf(jupiter) - Observer()).magnitude();
    EXPECT_NEAR(camera_->TargetDistance(jupiter.get()), d, 1e-6 * d);
    camera_->Show(jupiter);
    RunUntil(Phase::CloseView);
    // Once the sky has faded, the shown body's distance is that of the close view, while Io below
    // keeps its true distance from the observer.
    EXPECT_NEAR(camera_->TargetDistance(jupiter.get()), camera_->Viewer().CameraDistance, 1e-9);
    const double dio = (PositionOf(io) - Observer()).magnitude();
    EXPECT_NEAR(camera_->TargetDistance(io.get()), dio, 1e-6 * dio);
    // The sky camera's level of detail follows the close-up's distance and the field it heads for.
    const double t = std::tan(viewer_->TargetFov(io.get()) * kDeg / 2);
    const double a = Morvane::Sky::SkyUtils::PixelSizeByRadius(viewer_->Height(), t,
                                                               viewer_->GetSurfaceRadius(*io, viewer_->Jd()), dio);
    EXPECT_EQ(viewer_->LODNumber(*io, viewer_->Jd()), SkyViewerScript::LODByPixelSize(a));
    // The body in the close view gets the highest level whatever its size in the sky, unlike Io,
    // whose level follows from its pixel size.
    EXPECT_EQ(viewer_->LODNumber(*jupiter, viewer_->Jd()), SkyViewerScript::MAX_LODS) << "the shown body";
}

} // namespace

namespace {

// Unlike CloseUp, this passes false to Build and adds no camera, so a test that flies has to name
// the root and add the component itself.
class CatalogueSky : public TestSupport::SkySceneFixture {
protected:
    void SetUp() override {
        Build(kSolarLayer, false);
        if (IsSkipped()) return;
        Frames(2);
        objects = Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>();
        ASSERT_NE(objects, nullptr);
    }
    Morvane::Sky::IObjects* objects = nullptr;
};

TEST_F(CatalogueSky, TheSkyBuildsTheMissionsOfTheShippedCatalogueUnderTheirPlanets) {
    const auto missions = objects->SkyObjects(SkyObjectType::Mission);
    ASSERT_FALSE(missions.empty());
    const double jd = viewer_->Jd();
    std::map<std::string, int> byParent;
    bool moonLander = false;
    for (const auto& m : missions) {
        // The cast gives null for an object of another class, and the assertion stops the test
        // before it is used.
        auto solar = std::dynamic_pointer_cast<Morvane::Sky::SolarObject>(m);
        ASSERT_TRUE(solar) << m->name;
        EXPECT_EQ(solar->type(), SkyObjectType::Mission);
        auto parent = solar->Parent(jd);
        ASSERT_TRUE(parent) << m->name;
        EXPECT_TRUE(parent->HasMissions) << parent->name;
        ++byParent[parent->name];
        if (parent->id() == kMoon && solar->OrbitByJd(jd)->orbitType == Morvane::Sky::SolarOrbit::OrbitType::Stationary)
            moonLander = true;
    }
    // The map's index operator adds a missing name with a count of 0, so a planet without missions
    // fails the check here instead of throwing.
    EXPECT_GT(byParent["Moon"], 0);
    EXPECT_GT(byParent["Jupiter"], 0);
    EXPECT_TRUE(moonLander);
}

TEST_F(CatalogueSky, ConstellationsFlyAtTheObserverAndDeepSkyObjectsLeaveTheCameraWhereItIs) {
    // Named before the camera is added, as in CloseUp, because the close-up finds its bodies by
    // path.
    root_->SetName("Sky");
    auto* camera = viewer_->sceneObject()->AddComponent<InfoCameraScript>();
    camera->selection = &selection_;
    Frames(1);
    auto nav = Morvane::Sky::DezOdirBase::Navigator();
    ASSERT_TRUE(nav);
    // Returns the first object of the kind with exactly this name, or null.
    auto find = [&](SkyObjectType kind, const std::string& name) -> std::shared_ptr<Morvane::Sky::SkyObject> {
        for (const auto& o : objects->SkyObjects(kind))
            if (o->name == name) return o;
        return nullptr;
    };
    struct Case {
        SkyObjectType kind;
        const char* name;
    };
    for (const Case c :
         {Case{SkyObjectType::Constellation, "Ori"}, Case{SkyObjectType::DeepSpace, "Andromeda Galaxy"}}) {
        SCOPED_TRACE(c.name);
        auto object = find(c.kind, c.name);
        // The constellation may be listed under its full name instead of its short one.
        if (!object) object = find(c.kind, "Orion");
        ASSERT_TRUE(object);
        const Vector3D start = viewer_->Position();
        camera->Show(object);
        int frames = 0;
        double farthest = 0;
        while (camera->CurrentPhase() == Phase::FlyingIn && frames++ < 300) {
            // The distance is taken before each step and the largest is kept, so a camera that
            // wandered off and came back in mid-flight would still be caught.
            farthest = std::max(farthest, (viewer_->Position() - nav->Position(viewer_->Jd())).magnitude());
            Frames(1);
        }
        EXPECT_EQ(camera->CurrentPhase(), Phase::CloseView);
        // More than 20 frames shows that there was a real flight; with none, the distance below
        // would be 0 and prove nothing.
        EXPECT_GT(frames, 20);
        EXPECT_LT(farthest, 1e-9) << "the camera stays at the observer's place while it flies";
        // A deep-sky model turns in place; the camera does not move on arrival either.
        if (c.kind == SkyObjectType::DeepSpace) {
            EXPECT_LT((viewer_->Position() - start).magnitude(), 1e-9);
        }
        camera->Hide();
        for (int i = 0; i < 300 && camera->CurrentPhase() != Phase::Sky; ++i) Frames(1);
        EXPECT_EQ(camera->CurrentPhase(), Phase::Sky);
    }
}

TEST_F(CatalogueSky, AMeteorShowerKeepsTheSkyAtFullStrengthAndOnlyItsFieldFollowsTheViewer) {
    root_->SetName("Sky");
    auto* camera = viewer_->sceneObject()->AddComponent<InfoCameraScript>();
    camera->selection = &selection_;
    Frames(1);
    const auto showers = objects->SkyObjects(SkyObjectType::MeteorShower);
    ASSERT_FALSE(showers.empty());
    const Vector3D start = viewer_->Position();
    camera->Show(showers.front());
    bool full = true;
    for (int i = 0; i < 300 && camera->CurrentPhase() == Phase::FlyingIn; ++i) {
        Frames(1);
        // One frame below full strength makes the flag false for good, so a dip in the middle of
        // the flight is not missed.
        full = full && Morvane::Sky::StarMesh::infoFade == 1.0f && Morvane::Sky::BaseSurface::infoFade == 1.0f;
    }
    EXPECT_TRUE(full);
    ASSERT_EQ(camera->CurrentPhase(), Phase::CloseView);
    EXPECT_LT((viewer_->Position() - start).magnitude(), 1e-9);
    const QuaternionD rested = viewer_->Rotation();
    // Narrows the field as a user's zoom would. The sky viewer must take on the new field while
    // its rotation stays as it was at rest.
    camera->Viewer().UserTan(0.5);
    Frames(5);
    EXPECT_NEAR(viewer_->UniversalFieldOfView(), camera->Viewer().FieldOfView(), 1e-3);
    EXPECT_LT(QuaternionD::Angle(viewer_->Rotation(), rested), 1e-9);
    camera->Hide();
    for (int i = 0; i < 300 && camera->CurrentPhase() != Phase::Sky; ++i) Frames(1);
    EXPECT_EQ(camera->CurrentPhase(), Phase::Sky);
}

} // namespace
