/*
 * Checks which object a tap finds and what picking it sets off. The first part places objects with
 * the fixture's helpers and asks Hit just inside and just outside each reach, and with several
 * candidates under one point to fix their precedence. The later part goes through OnClick or the
 * SelectedObject setter and watches the hooks, the log and the analytics event for what follows.
 * Visibility flags in States are static and outlive a test, so a test that turns them off must
 * turn them on again.
 */
#include "SelectionFixture.h"

#include "app/Objects/Constellations/ConstellationSceneObject.h"
#include "app/Objects/Constellations/ConstellationsScript.h"
#include "app/Objects/Other/Caption.h"
#include "app/Objects/Other/CaptionsScript.h"
#include "common/Analytics/Analytics.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/Constellations/IConstellationView.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "tests/common/LogCapture.h"

namespace SelectionTest {

using Engine::Vector2;

using SelectionScriptTest = SelectionFixture;

// A body 40 pixels across has radius 20, so with ps 1 the reach ends 30 pixels from its middle;
// half a pixel either side of that decides hit or miss.
TEST_F(SelectionScriptTest, ABodyIsHitInsideItsDiscAndUpToTenPixelScalesBeyondIt) {
    auto body = Body(100, 50, 40);
    const struct {
        double dx;
        bool hit;
    } cases[] = {{0, true}, {19, true}, {20 + 10 * ps - 0.5, true}, {20 + 10 * ps + 0.5, false}, {-60, false}};
    for (const auto& c : cases) EXPECT_EQ(Hit(100 + c.dx, 50) == body, c.hit) << c.dx;
}

// The body comes from the fixture's list, the satellite only through the SatellitesOnScreen hook.
// Note that Body makes an asteroid unless told otherwise, so the disc here stands for any solar
// body.
TEST_F(SelectionScriptTest, ASatelliteUnderTheTapBeatsAPlanetAroundIt) {
    auto body = Body(0, 0, 80);
    // A satellite 10 pixels across in front of the body's middle.
    const double distance = 1e4;
    auto satellite = std::make_shared<FixedBody>(7, DirAt(0, 0) * distance, 5 * distance * viewer->Tan() / (H / 2.0),
                                                 SkyObjectType::Satellite);
    selection->SatellitesOnScreen = [&] { return std::vector<ObjectPtr>{satellite}; };
    EXPECT_EQ(Hit(2, 2), satellite);
    // Off the satellite but inside the disc the body is nearer (distance 0).
    EXPECT_EQ(Hit(30, 0), body);
    // With satellites hidden only the selected satellite can be picked again.
    Morvane::Noctilo::States::isSatellitesVisible = false;
    EXPECT_EQ(Hit(2, 2), body);
    // Picking the satellite by hand while satellites are hidden is what makes it eligible again;
    // the same tap found the body a line earlier.
    selection->SelectedObject(satellite);
    EXPECT_EQ(Hit(2, 2), satellite);
    // Static, so it is restored for the tests that follow.
    Morvane::Noctilo::States::isSatellitesVisible = true;
}

// Both discs are 60 pixels across and both cover the tap, so their screen distance ties and only
// the distance from Earth, 1e5 against 1e6, can decide. Adding them in both orders shows that the
// place in the list does not.
TEST_F(SelectionScriptTest, OfTwoBodiesUnderTheTapTheNearerOneWinsInEitherOrder) {
    for (bool nearFirst : {true, false}) {
        // Drops the pair of the previous round, which would otherwise still lie under the tap.
        objects.bodies.clear();
        std::shared_ptr<FixedBody> nearBody, farBody;
        if (nearFirst) {
            nearBody = Body(0, 0, 60, 1e5);
            farBody = Body(0, 0, 60, 1e6);
        } else {
            farBody = Body(0, 0, 60, 1e6);
            nearBody = Body(0, 0, 60, 1e5);
        }
        Frames(1);
        EXPECT_EQ(Hit(5, 5), nearBody) << nearFirst;
    }
}

TEST_F(SelectionScriptTest, StarsAreHitWithinTheirRadiusAndSixteenPixelScalesBeyond) {
    Stars({Vector2(-200, 100)});
    // Taken from the same starScale the buffer was given, so the expected reach follows the drawn
    // size.
    const float radius = Morvane::Sky::StarsScript::FirstShaderRadius(starScale);
    const struct {
        double dx;
        bool hit;
    } cases[] = {{0, true}, {radius + 16 * ps - 0.5, true}, {radius + 16 * ps + 0.5, false}};
    for (const auto& c : cases) EXPECT_EQ(Hit(-200 + c.dx, 100) == starObjects[0], c.hit) << c.dx;
}

// With ps 1 the body's edge is at x = 10, the first tap at 21 and the star at 25. The tap is 11
// from the body's edge, past its reach of 10, so the search goes on to the star 4 pixels away.
TEST_F(SelectionScriptTest, ABodyElevenPixelScalesAwayLeavesTheFarStepToANearerStar) {
    auto body = Body(0, 0, 20);
    Stars({Vector2(10 + 11 * ps + 4, 0)});
    // The star's disc covers the tap, the body lies 11 ps beyond its edge.
    EXPECT_EQ(Hit(10 + 11 * ps, 0), starObjects[0]);
    // At 10 ps the body is kept and the stars are not searched.
    EXPECT_EQ(Hit(10 + 10 * ps - 0.01, 0), body);
}

// Both taps lie inside the nebula, whose centre is the middle of the screen. The first is about 2
// pixels from the star, the second 200 pixels from it, so only the second falls through to the
// nebula.
TEST_F(SelectionScriptTest, AStarUnderTheTapBeatsANebulaAroundItWhoseEmptyPartsStillPickTheNebula) {
    auto nebula = std::make_shared<Morvane::Sky::DeepSpaceObject>();
    nebula->id(918);
    const auto [ra, dec] = Morvane::Sky::SkyUtils::WorldToRaDec(DirAt(0, 0));
    nebula->ra(static_cast<float>(ra));
    nebula->dec(static_cast<float>(dec));
    nebula->MajorSize = nebula->MinorSize = 20 * 60.0;
    objects.Merge(nebula);
    Stars({Vector2(100, 0)});
    EXPECT_EQ(Hit(102, 1), starObjects[0]);
    EXPECT_EQ(Hit(-100, 0), nebula);
}

TEST_F(SelectionScriptTest, AConstellationIsPickedOnlyWhileItsLinesOrArtworkShow) {
    // The layer itself stays idle: only its list of shown constellations is read.
    auto* layer = Engine::SceneObject::Create("Constellations")->AddComponent<Morvane::Noctilo::ConstellationsScript>();
    layer->SetEnabled(false);
    // The hit test also needs the figure's node, so each constellation is listed together with its
    // scene object; the node's active state is tested at the end.
    auto* figure = Engine::SceneObject::Create("Ori", layer->sceneObject())
                       ->AddComponent<Morvane::Noctilo::ConstellationSceneObject>();
    figure->SetEnabled(false);
    auto orion = std::make_shared<Morvane::Sky::Constellation>();
    orion->id(1);
    const auto [ra, dec] = Morvane::Sky::SkyUtils::WorldToRaDec(DirAt(0, 0));
    orion->ra(static_cast<float>(ra));
    orion->dec(static_cast<float>(dec));
    layer->SceneObjects.push_back({orion, Engine::Ref<Morvane::Noctilo::ConstellationSceneObject>(figure)});
    selection->constellationScript = layer;
    using Morvane::Noctilo::States;
    const struct {
        bool lines, artwork, picked;
    } cases[] = {{true, true, true}, {true, false, true}, {false, true, true}, {false, false, false}};
    // Either flag is enough. The last case leaves both off, so they must be turned on again before
    // the node is switched off, or the final null would prove nothing about the node.
    for (const auto& c : cases) {
        States::isConstellationLinesVisible = c.lines;
        States::isConstellationImageVisible = c.artwork;
        EXPECT_EQ(Hit(3, 2) == orion, c.picked) << c.lines << c.artwork;
    }
    // Nor while its figure's node is switched off.
    States::isConstellationLinesVisible = States::isConstellationImageVisible = true;
    figure->sceneObject()->SetActive(false);
    EXPECT_EQ(Hit(3, 2), nullptr);
}

// The marked object is in none of the lists searched, so an answer can only come from the
// selection itself. Its reach ends between 31 and 33 pixel scales. The click at 20 therefore finds
// the object already selected, and that clears it like a second tap on it.
TEST_F(SelectionScriptTest, EmptySkyNearTheSelectionAnswersTheSelectionSoATapClearsIt) {
    auto marked = std::make_shared<SkyCameraTest::FixedObject>(SkyObjectType::DeepSpace, DirAt(300, -100));
    selection->SelectedObject(marked);
    EXPECT_EQ(Hit(300 + 31 * ps, -100), marked);
    EXPECT_EQ(Hit(300 + 33 * ps, -100), nullptr);
    selection->OnClick(Vector2(300 + 20 * ps, -100));
    EXPECT_EQ(selection->SelectedObject(), nullptr);
    EXPECT_EQ(selection->MarkAlpha(), 0.0f);
}

// The first tap announces the body, asks for an advert, logs one line and sends one analytics
// event. The second announces null and does none of the other three.
TEST_F(SelectionScriptTest, ATapPicksANewObjectOnceAndASecondTapOnItClears) {
    auto body = Body(-300, -200, 30);
    std::vector<ObjectPtr> announced;
    selection->SelectionChanged.Subscribe([&](ObjectPtr o) { announced.push_back(o); });
    std::vector<std::string> adPoints;
    selection->TryToShowInterstitial = [&](const std::string& point) { adPoints.push_back(point); };
    int hidden = 0;
    selection->HideTrajectory = [&](const ObjectPtr&) { ++hidden; };
    int analytics = 0;
    // An earlier test's player may have taken the facade down with it.
    Morvane::Metrics::Analytics::ResetForTests();
    ASSERT_NE(Morvane::Metrics::Analytics::OnLogEvent(), nullptr);
    // The listener refers to a local counter while the event belongs to a static facade, so it has
    // to be unsubscribed before the test returns.
    const int listener = Morvane::Metrics::Analytics::OnLogEvent()->Subscribe([&] { ++analytics; });
    TestSupport::LogCapture log;
    selection->OnClick(Vector2(-300, -200));
    EXPECT_EQ(selection->SelectedObject(), body);
    EXPECT_EQ(selection->MarkAlpha(), 1.0f);
    selection->OnClick(Vector2(-300, -200));
    EXPECT_EQ(selection->SelectedObject(), nullptr);
    EXPECT_EQ(announced, (std::vector<ObjectPtr>{body, nullptr}));
    EXPECT_EQ(adPoints, std::vector<std::string>{"SelectObject"});
    EXPECT_EQ(log.CountStartingWith("SelectObject: "), 1u);
    // 100 is the id Body gives the first body in an empty list.
    EXPECT_EQ(log.CountStartingWith("SelectObject:  type: 7 id: 100"), 1u);
    EXPECT_EQ(analytics, 1);
    // The second tap hid the trajectory before its hit test.
    EXPECT_EQ(hidden, 1);
    // Storing the same object again announces it but logs nothing new.
    selection->SelectedObject(body);
    selection->SelectedObject(body);
    EXPECT_EQ(announced.size(), 4u);
    EXPECT_EQ(log.CountStartingWith("SelectObject: "), 2u);
    Morvane::Metrics::Analytics::OnLogEvent()->Unsubscribe(listener);
}

// The first store shows the path, the second finds it present and leaves it, the third finds it
// gone and shows it again although the object is unchanged: two calls for three stores.
TEST_F(SelectionScriptTest, ATrajectoryIsShownForANewPickAndAgainOnlyWhenMissing) {
    auto body = Body(0, 0, 30);
    std::vector<std::string> shown;
    bool has = false;
    selection->HasTrajectory = [&](const ObjectPtr&) { return has; };
    selection->ShowTrajectory = [&](const ObjectPtr& o, const std::string&, double) { shown.push_back(o->name); };
    selection->SelectedObject(body);
    has = true;
    selection->SelectedObject(body);
    has = false;
    selection->SelectedObject(body);
    EXPECT_EQ(shown, (std::vector<std::string>{"Body100", "Body100"}));
}

// The tap is far from everything, and the info object is known only through the InfoObject hook.
// Outside info mode an ordinary pick sets the mark's alpha to 1; here the object is selected with
// alpha 0.
TEST_F(SelectionScriptTest, InInfoModeATapOnNothingReselectsTheInfoObjectAndHidesTheMark) {
    auto shown = std::make_shared<SkyCameraTest::FixedObject>(SkyObjectType::Planet, DirAt(0, 0));
    info.IsInfoMode = true;
    selection->InfoObject = [&] { return shown; };
    selection->OnClick(Vector2(500, 300));
    EXPECT_EQ(selection->SelectedObject(), shown);
    EXPECT_EQ(selection->MarkAlpha(), 0.0f);
    info.IsInfoMode = false;
}

// With ps 1 the mission is found up to 32 + 10 = 42 pixels away. The Missions hook stays set
// throughout, so the changes of answer at the end come from the two info flags alone.
TEST_F(SelectionScriptTest, InInfoModeAMissionIsHitWithinThirtyTwoPixelScalesAndBeatsABodyUnderTheTap) {
    auto mission = std::make_shared<SkyCameraTest::FixedObject>(SkyObjectType::Mission, DirAt(100, 0));
    selection->Missions = [&] { return std::vector<ObjectPtr>{mission}; };
    info.IsInfoMode = true;
    // Within 32 ps it is under the tap; up to 10 ps beyond that it is still the nearest candidate.
    EXPECT_EQ(Hit(100 + 32 * ps - 0.5, 0), mission);
    EXPECT_EQ(Hit(100, 42 * ps - 0.5), mission);
    EXPECT_EQ(Hit(100, 42 * ps + 0.5), nullptr);
    auto body = Body(100, 0, 60);
    EXPECT_EQ(Hit(100, 0), mission);
    // While the info view flies, and outside info mode, the body answers.
    info.IsAnimating = true;
    EXPECT_EQ(Hit(100, 0), body);
    info.IsAnimating = false;
    info.IsInfoMode = false;
    EXPECT_EQ(Hit(100, 0), body);
}

// The body lies right under the tap, so an empty selection can only come from the missing camera.
TEST_F(SelectionScriptTest, WithoutTheThreeCamerasATapDoesNothing) {
    auto body = Body(0, 0, 30);
    selection->hudCamera = nullptr;
    selection->OnClick(Vector2(0, 0));
    EXPECT_EQ(selection->SelectedObject(), nullptr);
}

TEST_F(SelectionScriptTest, TheCaptionLookupAnswersNoneWithOneLogLine) {
    TestSupport::LogCapture log;
    EXPECT_EQ(selection->ObjectCaptionByScreenPosition(Vector2(0, 0)), nullptr);
    EXPECT_EQ(log.CountStartingWith("SelectionScript.ObjectCaptionByScreenPosition: "), 1u);
}

// The box is 60 by 20 round its position, so with ps 1 the widened one spans 65 to 135 across and
// 85 to 115 up. The left and bottom edges belong to it, the right and top do not, so touching
// captions would not both claim a point. A caption at alpha 0.1 is not hit at all.
TEST_F(SelectionScriptTest, ACaptionUnderTheTapIsHitInItsBoxWidenedByFivePixelScales) {
    auto* captions = Engine::SceneObject::Create("Captions")->AddComponent<Morvane::Noctilo::CaptionsScript>();
    selection->captionsScript = captions;
    auto named = [&](double x) {
        return std::make_shared<SkyCameraTest::FixedObject>(SkyObjectType::Star, DirAt(x, 300));
    };
    auto caption = [&](const ObjectPtr& o, Vector2 at, float alpha) {
        auto* c =
            Engine::SceneObject::Create("Caption", captions->sceneObject())->AddComponent<Morvane::Noctilo::Caption>();
        c->captionedObject = o;
        c->position = at;
        c->size = Vector2(60, 20);
        c->Alpha(alpha);
        // The lookup is keyed by the object, so an object has at most one caption here.
        captions->captions[o] = c;
        return c;
    };
    auto shown = named(-500), faint = named(-300);
    caption(shown, Vector2(100, 100), 1.0f);
    caption(faint, Vector2(400, 100), 0.1f);
    const float m = 5 * ps;
    const struct {
        Vector2 tap;
        ObjectPtr hit;
        const char* where;
    } cases[] = {
        {{100, 100}, shown, "middle"},
        {{100 - 30 - m, 100}, shown, "left edge"},
        {{100, 100 - 10 - m}, shown, "bottom edge"},
        {{100 + 30 + m, 100}, nullptr, "right edge"},
        {{100, 100 + 10 + m}, nullptr, "top edge"},
        {{400, 100}, nullptr, "alpha 0.1"},
    };
    for (const auto& c : cases) EXPECT_EQ(selection->CaptionHit(c.tap), c.hit) << c.where;
    // A tap on the caption picks its object though the object lies elsewhere.
    selection->OnClick(Vector2(100, 100));
    EXPECT_EQ(selection->SelectedObject(), shown);
}

// Kind alone is not enough: the same Satellite kind gives "ISS" for id 25544 and "Satellites" for
// id 1. Comets share the stars' category, and a kind without a sound answers an empty string.
TEST_F(SelectionScriptTest, EachKindPlaysItsOwnSoundCategory) {
    const struct {
        SkyObjectType type;
        int id;
        const char* category;
    } cases[] = {{SkyObjectType::Star, 1, "Stars"},
                 {SkyObjectType::Comet, 1, "Stars"},
                 {SkyObjectType::Planet, 5, "Planets"},
                 {SkyObjectType::Constellation, 3, "Constellations"},
                 {SkyObjectType::DeepSpace, 31, "DSO"},
                 {SkyObjectType::Satellite, 25544, "ISS"},
                 {SkyObjectType::Mission, 37820, "Tiangong"},
                 {SkyObjectType::Satellite, 1, "Satellites"},
                 {SkyObjectType::UFO, 0, ""}};
    for (const auto& c : cases) EXPECT_EQ(SelectionScript::SoundCategory(c.type, c.id), c.category) << c.category;
}

// This is the overload that also takes a constellation by reference, not the one behind Hit, and
// its star reach is shorter than the 16 pixel scales of a tap. The second point is 27 from its
// star with ps 1: 12 of reach, the other 15 left to the star's own radius. The last is 100 pixels
// from both stars.
TEST_F(SelectionScriptTest, SmartAimTakesAStarWithinTwelvePixelScalesOfTheCentre) {
    Stars({Vector2(0, 0), Vector2(200, 0)});
    std::shared_ptr<Morvane::Sky::Constellation> constellation;
    EXPECT_EQ(selection->ObjectByScreenPosition(Vector2(5, 5), constellation), starObjects[0]);
    EXPECT_EQ(selection->ObjectByScreenPosition(Vector2(200 - 12 * ps - 15 * ps, 0), constellation), starObjects[1]);
    EXPECT_EQ(selection->ObjectByScreenPosition(Vector2(100, 0), constellation), nullptr);
}

// The target list changes as soon as the pick is stored, with no frame in between. An asteroid
// goes to Bodies and leaves DeepSky empty, and the static selection in DezOdirBase must name the
// same object.
TEST_F(SelectionScriptTest, ASelectedBodyIsOfferedToTheCameraAsItsTarget) {
    auto body = Body(0, 0, 30);
    ASSERT_NE(viewer->Targets, nullptr);
    EXPECT_TRUE(viewer->Targets->Bodies().empty());
    selection->SelectedObject(body);
    ASSERT_EQ(viewer->Targets->Bodies().size(), 1u);
    EXPECT_EQ(viewer->Targets->Bodies()[0].object, body);
    EXPECT_TRUE(viewer->Targets->DeepSky().empty());
    EXPECT_EQ(Morvane::Sky::DezOdirBase::SelectedObject(), body);
}

} // namespace SelectionTest
