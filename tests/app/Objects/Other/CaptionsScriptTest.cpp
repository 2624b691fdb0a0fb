/*
 * Runs the captions layer in a small sky scene and checks which objects get a name, where it sits
 * and which name gives way to another. An occasional rebuild fills the wanted set with a count for
 * each object, 0 meaning that nothing stands in its way; the frames that follow create, place,
 * fade and pool the Caption controls. Tests therefore wait with NextRebuild, or call
 * RefreshInScreenList themselves, and then run frames before they look at controls. Switches such
 * as States::isCaptions are static and outlive a test, so TearDown puts them back.
 */
#include "app/Objects/Other/CaptionsScript.h"

#include "app/Objects/Other/Caption.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/InfoState.h"
#include "app/Objects/Sky/SkyAtmosphere.h"
#include "app/Objects/Sky/States.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/DSO/DeepSpaceObject.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/Objects/Solar/SolarObjectExtensions.h"
#include "sky/Objects/Stars/Star.h"
#include "tests/app/Objects/Solar/SkySceneFixture.h"

#include "sky/Objects/INavigator.h"
#include "sky/Objects/PlanetNavigator.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using Morvane::Noctilo::Caption;
using Morvane::Noctilo::CaptionsScript;
using Morvane::Noctilo::States;
using Morvane::Sky::SkyObjectType;

// The limit of 3 matters to the tests below: a covered caption is given the count 3 + 1 = 4, just
// past it.
constexpr const char* kCaptionsLayer = R"({"name": "Captions", "components": [{"type": "Morvane.Noctilo.CaptionsScript",
    "fields": {"intersectionLimit": 3, "skyViewer": {"ref": "SkyViewer"}, "forcedScale": 1}}]})";

// Holds the scene and the helpers that turn the layer's captions and wanted set into lists and
// names a test can compare.
class Captions : public TestSupport::SkySceneFixture {
protected:
    // The caption switch is set before the scene is built, and the start view before the first
    // frame, because that frame is the one that applies it.
    void SetUp() override {
        States::isCaptions = true;
        Build(kCaptionsLayer, false);
        // A skip inside Build returns only from Build, so SetUp has to leave by itself before it
        // looks for a layer that may not be there.
        if (IsSkipped()) return;
        captions_ = Layer<CaptionsScript>("Captions");
        ASSERT_NE(captions_, nullptr);
        captions_->selection = &selection_;
        // No star field in this scene: every star drawn three pixels across.
        viewer_->StarPixelSize = [](const Morvane::Sky::SkyObject&) { return 3.0f; };
        set_ = Morvane::ServiceInitializer::Instance<Morvane::Sky::IObjects>();
        ASSERT_NE(set_, nullptr);
        // South at Orion, as the core's first frame sets it.
        Morvane::Noctilo::SkyStartOptions::Current().view = Morvane::Noctilo::SkyStartOptions::View{178, 38, 90};
        Frames(3);
    }
    // The pixel size hook is cleared here and not in the test that sets it, because a failed
    // ASSERT leaves the test body early while TearDown still runs.
    void TearDown() override {
        Morvane::Sky::SolarObjectExtensions::GetMinAllowablePixelSize = nullptr;
        States::isCaptions = true;
        SkySceneFixture::TearDown();
    }
    // Runs frames until the next rebuild of the wanted set has happened.
    void NextRebuild() {
        // A changed refreshTime is the sign that a rebuild took place. The exact float comparison
        // is fine, as the value is only copied. After 200 frames the loop gives up quietly, so a
        // rebuild that never comes cannot hang the test.
        const float last = captions_->refreshTime;
        for (int i = 0; i < 200 && captions_->refreshTime == last; ++i) Frames(1);
    }
    std::vector<std::shared_ptr<Morvane::Sky::SkyObject>> Captioned(SkyObjectType kind) {
        std::vector<std::shared_ptr<Morvane::Sky::SkyObject>> out;
        for (auto& [object, caption] : captions_->Captions())
            if (object->type() == kind) out.push_back(object);
        return out;
    }
    // Finds only what is captioned now and gives null otherwise, so tests also use it to show that
    // a name is gone.
    Caption* CaptionOf(const std::string& title) {
        for (auto& [object, caption] : captions_->Captions())
            if (caption->Text() == title) return caption.get();
        return nullptr;
    }
    // Searches all objects of the kind, captioned or not, and so finds Jupiter even while its
    // caption is missing.
    std::shared_ptr<Morvane::Sky::SkyObject> Named(SkyObjectType kind, const std::string& title) {
        for (auto& o : set_->SkyObjects(kind))
            if (captions_->Title(*o) == title) return o;
        return nullptr;
    }
    // The wanted set of one rebuild made from nothing.
    std::vector<std::shared_ptr<Morvane::Sky::SkyObject>> WantedFromScratch(SkyObjectType kind) {
        // Captioned objects are carried over from one rebuild to the next. Switching captions off
        // for one rebuild, then running a frame to drop the controls, removes that memory, so the
        // result depends on the present view alone.
        States::isCaptions = false;
        NextRebuild();
        Frames(1);
        States::isCaptions = true;
        EXPECT_TRUE(captions_->Captions().empty());
        // Called directly, so that the wanted set is read before any frame acts on it.
        captions_->RefreshInScreenList();
        std::vector<std::shared_ptr<Morvane::Sky::SkyObject>> out;
        for (auto& [object, state] : captions_->want)
            if (object->type() == kind && state == 0) out.push_back(object);
        return out;
    }
    // Looks nearer Jupiter, so its caption is far from the edges, and waits for it to be in.
    void TowardsJupiter() {
        core_->LookAt(150, 45, 90);
        Frames(1);
        // The rebuild has to come after the turn, or the wanted set would still belong to the old
        // view. The 60 frames then let the caption fade in fully.
        NextRebuild();
        Frames(60);
    }
    CaptionsScript* captions_ = nullptr;
    Morvane::Sky::IObjects* set_ = nullptr;
};

TEST_F(Captions, AtMostFiveStarsGainACaptionPerRebuildAndKeepIt) {
    const auto first = WantedFromScratch(SkyObjectType::Star);
    EXPECT_EQ(first.size(), 5u);
    std::set<std::string> titles;
    for (auto& s : first) titles.insert(captions_->Title(*s));
    EXPECT_TRUE(titles.count("Sirius")) << ::testing::PrintToString(titles);
    EXPECT_TRUE(titles.count("Betelgeuse")) << ::testing::PrintToString(titles);
    // The wanted set alone makes no controls; these frames create the captions that are collected
    // next.
    Frames(2);
    std::set<std::shared_ptr<Morvane::Sky::SkyObject>> kept;
    for (auto& [object, caption] : captions_->Captions())
        if (object->type() == SkyObjectType::Star) kept.insert(object);
    // With nothing kept, the later comparison would hold as 0 == 0 and prove nothing.
    ASSERT_FALSE(kept.empty());
    // A quarter turn: other bright stars come into view, and the next rebuild still
    // wants the captioned ones, though they are no longer among the candidates.
    core_->LookAt(268, 38, 90);
    captions_->RefreshInScreenList();
    std::size_t gained = 0, stayed = 0;
    for (auto& [object, state] : captions_->want) {
        if (object->type() != SkyObjectType::Star || state != 0) continue;
        // Splits the wanted stars into those captioned before the turn and new ones. All of the
        // old ones must still be there, and the limit of five applies to the new ones only.
        kept.count(object) ? ++stayed : ++gained;
    }
    EXPECT_EQ(stayed, kept.size());
    EXPECT_LE(gained, 5u);
}

// Canopus, 14.6 degrees under Greenwich's horizon, is in the low southern view;
// once the ground covers what lies below the horizon, its name goes too.
TEST_F(Captions, NothingUnderTheGroundGetsACaption) {
    core_->LookAt(178, 0, 90);
    Frames(1);
    // Each call starts from nothing, because a Canopus caption kept from the run without ground
    // would hide the effect of the hook.
    const auto titles = [&] {
        std::set<std::string> out;
        for (auto& s : WantedFromScratch(SkyObjectType::Star)) out.insert(captions_->Title(*s));
        return out;
    };
    auto& hook = Morvane::Sky::DezOdirBase::Instance().GetHiddenByGround;
    // The first run has no ground at all and proves that Canopus is in the view; without it, the
    // missing name later could have another cause.
    hook.Set([](const Morvane::MathLib::Vector3D&) { return false; });
    EXPECT_TRUE(titles().count("Canopus")) << "no ground: the test's view does not hold Canopus";
    // A direction is below the horizon when its dot product with the local up vector is negative.
    const Morvane::MathLib::Vector3D up = Morvane::Noctilo::DezOdir::navigator->Up();
    hook.Set(
        [up](const Morvane::MathLib::Vector3D& d) { return Morvane::MathLib::Vector3D::Dot(d.normalized(), up) < 0; });
    const auto shown = titles();
    EXPECT_FALSE(shown.count("Canopus"));
    EXPECT_TRUE(shown.count("Sirius"));
}

// The land hides everything below the horizon; the water alone starts under the land's band.
TEST(SkyGround, CoversWhatLiesUnderTheShownBands) {
    using Morvane::Noctilo::SkyAtmosphere;
    struct Case {
        double altitude;
        bool water, land, covered;
    };
    // The depth comes from the tested class itself, so the water case stays 0.1 degrees under the
    // band's edge whatever that depth is. With neither water nor land shown, even -80 degrees is
    // uncovered.
    const double band = SkyAtmosphere::LandDepth(1.0f);
    for (const Case& c : {Case{1, true, true, false}, Case{-0.1, true, true, true}, Case{-0.1, false, true, true},
                          Case{-0.1, true, false, false}, Case{-band - 0.1, true, false, true},
                          Case{-80, false, false, false}, Case{-80, false, true, true}})
        EXPECT_EQ(SkyAtmosphere::Covers(c.altitude, c.water, c.land, 1.0f), c.covered)
            << c.altitude << " water " << c.water << " land " << c.land;
}

TEST_F(Captions, NoDeepSkyCaptionBelowScaleOneFifth) {
    EXPECT_TRUE(WantedFromScratch(SkyObjectType::DeepSpace).empty());
    // A deep-sky object above the horizon small enough for the camera to follow
    // it closer than 2 degrees, at a field whose scale reaches 0.2.
    auto navigator = Morvane::Sky::DezOdirBase::Navigator();
    std::shared_ptr<Morvane::Sky::SkyObject> target;
    // Takes the first object that fits. An altitude above 20 degrees keeps it well clear of the
    // horizon, so the ground cannot be the reason for a missing caption.
    for (auto& d : captions_->dsoObjects)
        if (d->GetAltitude(viewer_->NowJd(), *navigator) > 20 &&
            d->TargetFov(navigator->Position(viewer_->NowJd()), viewer_->NowJd(), *navigator) < 3.0) {
            target = d;
            break;
        }
    ASSERT_NE(target, nullptr);
    const double az = target->GetAzimuth(viewer_->NowJd(), *navigator);
    const double alt = target->GetAltitude(viewer_->NowJd(), *navigator);
    core_->LookAt(az, alt, 2.6);
    Frames(1);
    // This guards the premise: the empty set below says something about the threshold only while
    // the scale really is under 0.2.
    ASSERT_LT(viewer_->Scale(), 0.2f);
    EXPECT_TRUE(WantedFromScratch(SkyObjectType::DeepSpace).empty()) << viewer_->Scale();
    // Closer than the camera's 4 degrees only while it follows something.
    viewer_->SetTrackedObject(target);
    // Tracking is set before this call, since the narrower field is allowed only while an object
    // is followed.
    core_->LookAt(az, alt, 2.0);
    Frames(1);
    ASSERT_GE(viewer_->Scale(), 0.2f);
    const auto wanted = WantedFromScratch(SkyObjectType::DeepSpace);
    ASSERT_EQ(wanted.size(), 1u) << target->name << " scale " << viewer_->Scale() << " fov "
                                 << viewer_->UniversalFieldOfView();
    EXPECT_EQ(wanted[0], target);
}

TEST_F(Captions, TheScreenFactorFallsFromAFifthOfTheScreenToTheBorder) {
    const float S = 1000, B = 12, ps = 2;
    struct Case {
        float c, factor;
    };
    // With S = 1000 the factor is 1 up to 200 from the centre at 500 and reaches 0 at 0.4 x 1000 -
    // 2 x 12 = 376. Halfway, at 200 + 88 = 288, it is 0.5. From 500 - 24 = 476 outwards it is
    // exactly 0, and so it is for a position off the screen.
    for (const Case& k : {Case{500, 1}, Case{700, 1}, Case{300, 1}, Case{500 + 476, 0}, Case{24, 0}, Case{-5, 0},
                          Case{500 + 288, 0.5f}})
        EXPECT_NEAR(CaptionsScript::ScreenFactor(k.c, S, B, ps), k.factor, 1e-5) << k.c;
    // Negative between 0.4 S - ps B and the cut-off.
    EXPECT_LT(CaptionsScript::ScreenFactor(500 + 450, S, B, ps), 0.0f);
}

TEST_F(Captions, PlanetsAndTheirCaptionsSitBesideThem) {
    TowardsJupiter();
    Caption* jupiter = CaptionOf("Jupiter");
    ASSERT_NE(jupiter, nullptr);
    EXPECT_EQ(jupiter->Text(), "Jupiter");
    // The fade-in is over by now, so the position on the screen is the only thing left that dims
    // the caption.
    EXPECT_FLOAT_EQ(jupiter->Alpha(), jupiter->screenPosAlphaMultiplier);
    // Upright view: the caption sits straight below the disc, lifted by the disc and the caption height.
    auto body = std::dynamic_pointer_cast<Morvane::Sky::SolarObject>(jupiter->captionedObject);
    // The projected point is measured from the middle of the screen and the caption's centre from
    // a corner, hence the added 640 and 360. The smaller y is the lower one, and the caption may
    // sit at most 40 pixels below the planet.
    const Morvane::MathLib::Vector3D p = viewer_->WorldToScreenCenteredPoint(
        body->GetDirection(viewer_->Position(), viewer_->NowJd(), *Morvane::Sky::DezOdirBase::Navigator()));
    EXPECT_NEAR(jupiter->center.x, p.x + 640, 0.5);
    EXPECT_LT(jupiter->center.y, p.y + 360);
    EXPECT_GT(jupiter->center.y, p.y + 360 - 40);
}

TEST_F(Captions, AConstellationBeatsAStarAndAPlanetBeatsBoth) {
    auto star = Named(SkyObjectType::Star, "Betelgeuse");
    auto constellation = set_->SkyObjects(SkyObjectType::Constellation).front();
    auto planet = Named(SkyObjectType::Planet, "Jupiter");
    auto brighter = Named(SkyObjectType::Star, "Sirius");
    ASSERT_TRUE(star && constellation && planet && brighter);
    // These captions get an object but are never placed, so the comparison has only the objects to
    // go by.
    auto make = [&](const std::shared_ptr<Morvane::Sky::SkyObject>& object) {
        auto* c = Engine::SceneObject::Create("Probe", captions_->sceneObject())->AddComponent<Caption>();
        c->captionedObject = object;
        return c;
    };
    Caption *s = make(star), *k = make(constellation), *p = make(planet), *b = make(brighter);
    // True means that the first caption goes before the second. The order these checks expect is
    // constellation, then planet, then star.
    EXPECT_TRUE(captions_->IsCloser(*k, *s));
    EXPECT_FALSE(captions_->IsCloser(*s, *k));
    EXPECT_TRUE(captions_->IsCloser(*k, *p));
    EXPECT_TRUE(captions_->IsCloser(*p, *s));
    // Two stars: the strictly brighter one; on a tie the later one.
    EXPECT_TRUE(captions_->IsCloser(*b, *s));
    EXPECT_FALSE(captions_->IsCloser(*s, *b));
    // A caption compared with itself does not win, so equal brightness never favours the first
    // argument.
    EXPECT_FALSE(captions_->IsCloser(*s, *s));
}

TEST_F(Captions, TheOverlapCountGoesToTheLoser) {
    TowardsJupiter();
    Caption* sirius = CaptionOf("Sirius");
    Caption* jupiter = CaptionOf("Jupiter");
    ASSERT_TRUE(sirius && jupiter);
    // The order, centres and counts are set by hand and no frame runs before the call, because a
    // frame would place the captions anew and undo the overlap.
    captions_->sorted = {sirius, jupiter};
    sirius->center = jupiter->center;
    captions_->want[sirius->captionedObject] = 0;
    captions_->want[jupiter->captionedObject] = 0;
    captions_->CalculateIntersections();
    // The planet wins (priority 1 against 3); a deep overlap adds 5 to the loser's 1.
    EXPECT_EQ(captions_->want[jupiter->captionedObject], 0);
    // The total of 6 is past the layer's limit of 3, so a single deep overlap is enough.
    EXPECT_EQ(captions_->want[sirius->captionedObject], 6);
}

TEST_F(Captions, ATwentyPixelPlanetHidesAFartherCaptionANineteenPixelOneDoesNot) {
    TowardsJupiter();
    Caption* sirius = CaptionOf("Sirius");
    Caption* jupiter = CaptionOf("Jupiter");
    ASSERT_TRUE(sirius && jupiter);
    for (float size : {19.0f, 20.0f}) {
        // Forces the drawn size of solar bodies, so both sides of the 20-pixel threshold can be
        // tried with the same planet.
        Morvane::Sky::SolarObjectExtensions::GetMinAllowablePixelSize = [size](const Morvane::Sky::SolarObject*) {
            return size;
        };
        Frames(1);
        ASSERT_FLOAT_EQ(viewer_->PixelSize(jupiter->captionedObject, viewer_->NowJd()), size);
        captions_->sorted = {sirius, jupiter};
        // 9.5 pixels lies inside the radius of a 20-pixel disc, which is 10, and just on that of a
        // 19-pixel one. It is set after the frame, which would otherwise move the caption back.
        sirius->center = jupiter->center + Engine::Vector3(9.5f, 0, 0);
        captions_->want[sirius->captionedObject] = 0;
        captions_->want[jupiter->captionedObject] = 0;
        captions_->HideCoveredObjects();
        EXPECT_EQ(captions_->want[sirius->captionedObject], size >= 20 ? captions_->intersectionLimit + 1 : 0) << size;
        EXPECT_EQ(captions_->want[jupiter->captionedObject], 0);
    }
}

TEST_F(Captions, ACaptionLeavingTheAreaIsDroppedAtOnce) {
    TowardsJupiter();
    Caption* jupiter = CaptionOf("Jupiter");
    ASSERT_NE(jupiter, nullptr);
    // The caption must be clearly visible first, or its disappearance would show nothing.
    ASSERT_GT(jupiter->Alpha(), 0.5f);
    // Turned 100 degrees away, Jupiter is far off screen.
    core_->LookAt(250, 45, 90);
    // One frame and no wait for a rebuild: leaving the area is handled while captions are placed,
    // not when the wanted set is next made.
    Frames(1);
    EXPECT_EQ(CaptionOf("Jupiter"), nullptr);
    // The pointer can still be used, because a dropped control is switched off and put into the
    // cache, not destroyed.
    EXPECT_FALSE(jupiter->sceneObject()->activeSelf());
    EXPECT_NE(std::find(captions_->captionsCache.begin(), captions_->captionsCache.end(), jupiter),
              captions_->captionsCache.end());
}

TEST_F(Captions, TheSelectedObjectHasNoCaption) {
    TowardsJupiter();
    auto jupiter = Named(SkyObjectType::Planet, "Jupiter");
    selection_.SelectedObject(jupiter);
    Frames(60);
    Caption* c = CaptionOf("Jupiter");
    // Both outcomes are accepted: the caption may be gone from the map or still be there, fully
    // faded.
    EXPECT_TRUE(c == nullptr || c->Alpha() == 0.0f);
    selection_.SelectedObject(nullptr);
    // Clearing the selection does not bring the caption back by itself; a rebuild must want the
    // object again, and then it fades in.
    NextRebuild();
    Frames(60);
    ASSERT_NE(CaptionOf("Jupiter"), nullptr);
    EXPECT_GT(CaptionOf("Jupiter")->Alpha(), 0.5f);
}

TEST_F(Captions, TheCloseViewFadesCaptionsAndFreezesTheirSet) {
    TowardsJupiter();
    // The sky core's record of the close view.
    auto* state = Morvane::ServiceInitializer::Instance<Morvane::Noctilo::InfoState>();
    ASSERT_NE(state, nullptr);
    Caption* jupiter = CaptionOf("Jupiter");
    ASSERT_NE(jupiter, nullptr);
    const float shown = jupiter->Alpha();
    state->Fade = 0.5f;
    Frames(1);
    // The close view's Fade multiplies the alpha the caption had before, so 0.5 halves it.
    EXPECT_FLOAT_EQ(jupiter->alpha, shown * 0.5f);
    // In the close view the wanted set is left as it is.
    const auto before = captions_->want.size();
    state->Fade = 0.0f;
    // Called directly at a Fade of 0, so that the unchanged size comes from the rebuild leaving
    // the set alone and not from a rebuild that was not due.
    captions_->RefreshInScreenList();
    EXPECT_EQ(captions_->want.size(), before);
    state->Fade = 1.0f;
}

TEST_F(Captions, MirrorModeTurnsCaptionsOver) {
    bool mirror = true;
    captions_->MirrorMode = [&] { return mirror; };
    Frames(1);
    // A horizontal scale of -1 flips the caption left to right. One frame is enough in either
    // direction, so the mode is read again while running and not just at creation.
    for (auto& [object, caption] : captions_->Captions()) EXPECT_EQ(caption->transform()->localScale().x, -1.0f);
    mirror = false;
    Frames(1);
    for (auto& [object, caption] : captions_->Captions()) EXPECT_EQ(caption->transform()->localScale().x, 1.0f);
}

TEST_F(Captions, ControlsArePooled) {
    // Each control is a child of the layer, so the child count tells how many have been made so
    // far.
    const int made = captions_->sceneObject()->childCount();
    ASSERT_GT(made, 0);
    States::isCaptions = false;
    NextRebuild();
    Frames(2);
    EXPECT_TRUE(captions_->Captions().empty());
    // Every control made has gone into the cache, and none was lost or destroyed.
    EXPECT_EQ(static_cast<int>(captions_->captionsCache.size()), made);
    States::isCaptions = true;
    NextRebuild();
    Frames(2);
    EXPECT_FALSE(captions_->Captions().empty());
    // The view has not moved, so the returning captions are served from the cache; creating new
    // ones would raise the count.
    EXPECT_EQ(captions_->sceneObject()->childCount(), made);
}

} // namespace
