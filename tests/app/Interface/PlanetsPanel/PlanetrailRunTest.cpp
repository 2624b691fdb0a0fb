// The shipped app off screen at Berlin on a January evening, walked as a user
// would: the planets panel, play moving the scheme time, the panel's "in the
// sky" button into planetrail mode; there the bar of nine bodies, a tap on the
// Moon and a second tap, the info box following the sky clock, the sprites in
// place of the bodies (hidden behind the viewer, the Moon's eclipse shader on a
// day of a lunar eclipse only), a star asking to leave ("No", then "Yes"), and
// the close button back to the panel with its scheme time.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/PlanetsPanel/PlanetrailControl.h"
#include "app/Interface/PlanetsPanel/PlanetsControl.h"
#include "app/Interface/PlanetsPanel/PlanetsPanel.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelState.h"
#include "app/Interface/PlanetsPanel/PlanetsScheme.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "app/Objects/Solar/PlanetSprites/SolarSprites.h"
#include "app/Objects/Solar/SolarScript.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Alerts/Alert.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/LocationService/Location.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Shader.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/DezOdirBase.h"
#include "sky/ILocationProvider.h"
#include "sky/ITimeProvider.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Solar/Scene/SolarSceneObject.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace {

using Morvane::ServiceInitializer;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::SelectionScript;
using Morvane::Noctilo::SolarScript;
using Morvane::Noctilo::States;
using Morvane::Noctilo::PlanetsPanel::MoonSolarSprite;
using Morvane::Noctilo::PlanetsPanel::PlanetrailControl;
using Morvane::Noctilo::PlanetsPanel::PlanetsPanel;
using Morvane::Sky::SkyObjectType;

constexpr int kWidth = 360, kHeight = 640;
// 2026-01-25 12:00 UTC; played 1.5 s (six hours) the scheme stands at 19:00 in Berlin.
constexpr double kOpenJd = 2461066.0;
// The greatest eclipse of the total lunar eclipse of 2026-03-03, 11:33 UTC.
constexpr double kEclipseJd = 2461102.98125;
// These are places in the bar's list, not sky object ids. The Moon stands at index 3 but has id
// 31, while Jupiter has 5 for both, so a mix-up of the two numbers would show with the Moon only.
constexpr int kMoonIndex = 3, kJupiterIndex = 5, kSunIndex = 0;

using AppTestSupport::FrameScript;

// The accessors look their object up again on each call instead of keeping a pointer, so the frame
// scripts can poll for a screen or a panel that is not there yet. Null from the panel or the
// control means "wait for a later frame", and the scripts test for it before they go on.
class PlanetrailRun : public AppTestSupport::InProcessAppTest {
protected:
    // The process id keeps the names of two runs at the same time apart.
    PlanetrailRun() : InProcessAppTest("noctilo-planetrail-" + std::to_string(getpid())) {}

    static PlanetsPanel* Panel() { return Engine::SceneObject::FindObjectOfType<PlanetsPanel>(); }
    static PlanetrailControl* Control() {
        auto* screen = InterfaceScript::Instance();
        return screen ? screen->Planetrail() : nullptr;
    }
    static SelectionScript* Selection() { return ServiceInitializer::Instance<SelectionScript>(); }
    static Morvane::Sky::ITimeProvider* Clock() { return ServiceInitializer::Instance<Morvane::Sky::ITimeProvider>(); }
    static SolarScript* Solar() { return Engine::SceneObject::FindObjectOfType<SolarScript>(); }
    static std::shared_ptr<Morvane::Sky::SkyObject> Selected() {
        return Selection() ? Selection()->SelectedObject() : nullptr;
    }
    // Finds the Moon by its id 31 among the sprite scene objects, passing over empty entries and
    // those without a sky object. The cast gives null if the sprite is of another kind, so callers
    // have to test the result.
    static MoonSolarSprite* MoonSprite() {
        auto* solar = Solar();
        if (!solar) return nullptr;
        for (auto& each : solar->spriteSceneObjects)
            if (each && each->SkyObject() && each->SkyObject()->id() == 31)
                return dynamic_cast<MoonSolarSprite*>(each->Sprite());
        return nullptr;
    }
};

} // namespace

// One player runs twice over the same scene, with a different step function each time. The steps
// only record what they see in the locals, and most expectations stand after the second run. The
// locals start at values that fail most checks, so a step that was never reached shows up as a
// failure.
TEST_F(PlanetrailRun, FromThePanelIntoTheSkyAndBack) {
    // Zero means "not yet" in these four and they serve as gates between the stages. That works
    // because the panel is opened after frame 2 at the earliest, so a recorded frame is never
    // zero.
    int openedAt = 0, shownAt = 0, inSkyAt = 0, modeAt = 0;
    double playedJd = 0, skyJd = 0;
    int buttons = 0, firstRow = 0, secondRow = 0;
    float sunAlpha = 0, moonAlpha = 0;
    bool moonSelected = false, infoShown = false, markShown = false, infoHiddenAtFirst = false;
    std::string title, alt0, alt1, ra0, ra1;
    int spriteCount = 0, hiddenBodies = 0;
    float moonPixelSize = 0, moonSpriteSize = 0;

    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("PlanetrailScript");
    // The node has to outlive a scene load: the second part hangs its own step function on the
    // same script pointer.
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<FrameScript>();
    script->step = [&](int frame) {
        auto* places = ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>();
        // The panel can be opened only when the interface has set its callback and the location
        // service exists. Berlin is set before the call, so that the panel opens with the right
        // place and time zone.
        if (!openedAt && frame > 2 && InterfaceScript::Panels().OpenPlanets && places) {
            using Morvane::LocationService::Location;
            places->CurrentLocation(
                std::make_shared<Location>(52.52, 13.405, 34, std::string("Europe/Berlin"), Location::Type::User));
            InterfaceScript::Panels().OpenPlanets(kOpenJd);
            openedAt = frame;
            return;
        }
        auto* panel = Panel();
        if (openedAt && !inSkyAt && panel && panel->IsOpened() && panel->Planets()) {
            if (!shownAt) shownAt = frame;
            // Three frames are left after the panel is first seen open, and the equality lets the
            // stage run once only.
            if (frame == shownAt + 3) {
                auto* scheme = panel->Planets()->Scheme();
                scheme->OnPlayButtonClick();
                // Play is clicked on, moved by hand and clicked off within one frame, so the
                // scheme time does not hang on the length of real frames. Six hours are 0.25 day:
                // 2461066.0 becomes 2461066.25, which is 18:00 UTC or 19:00 in Berlin.
                scheme->Advance(1.5f);
                scheme->OnPlayButtonClick();
                // Read before the sky opens, as this is the value that the sky clock and later the
                // reopened panel are compared with.
                playedJd = panel->State()->Jd;
                panel->Planets()->OpenPlanetsInSky();
                inSkyAt = frame;
            }
            return;
        }
        auto* control = Control();
        if (!inSkyAt || !control) return;
        // The mode counts as started when the flag is set and the control's object is active as
        // well. The info box is looked at in this very frame, before the first tap can open it.
        if (!modeAt && States::isPlanetrailMode && control->sceneObject()->activeSelf()) {
            modeAt = frame;
            infoHiddenAtFirst = !control->Info()->sceneObject()->activeSelf();
            // Kept for the second part, which moves the clock to the eclipse and needs this time
            // to come back to.
            if (Clock()) skyJd = Clock()->Jd();
        }
        if (!modeAt) return;
        // The bar is read before the tap on the Moon, and the tap's effects are looked at two
        // frames later.
        if (frame == modeAt + 2) {
            buttons = static_cast<int>(control->PlanetsInBar().size());
            if (buttons == 9) {
                for (int i = 0; i < 9; ++i) {
                    // The tops are compared exactly with the two stored row heights. A button at
                    // some third height would be counted in neither row, so 4 and 5 together also
                    // prove that all nine are placed.
                    const float top = control->PlanetsInBar()[i]->BorderMax.y;
                    if (top == control->_planetsInBarBorderMaxY[0]) ++firstRow;
                    if (top == control->_planetsInBarBorderMaxY[1]) ++secondRow;
                }
                sunAlpha = control->PlanetsInBar()[kSunIndex]->alpha;
                moonAlpha = control->PlanetsInBar()[kMoonIndex]->alpha;
            }
            control->OnPlanetInBarButtonClick(kMoonIndex);
        }
        if (frame == modeAt + 4) {
            // The tap has to reach both the selection service and the mode's own state, which are
            // separate and must name the same body.
            moonSelected = Selected() && Selected()->id() == 31 && control->State()->ObjectId == 31;
            infoShown = control->Info()->sceneObject()->activeSelf();
            markShown = control->Mark() && control->Mark()->sceneObject()->activeSelf();
            title = control->Title()->Text();
            alt0 = control->Alt()->Text();
            ra0 = control->Ra()->Text();
            // Three hours on: every value of the box follows the clock.
            Clock()->Jd(Clock()->Jd() + 0.125);
            // The texts are read in the same step as the clock is set, with no frame between, so
            // the box may not wait for its next update. In three hours the sky turns by about 45
            // degrees, while the Moon's own motion of some 13 degrees a day shifts its right
            // ascension by about 1.6.
            alt1 = control->Alt()->Text();
            ra1 = control->Ra()->Text();
            // The clock goes back, so that the sizes at frame 20 and the rest of the walk are
            // taken at the evening's time.
            Clock()->Jd(Clock()->Jd() - 0.125);
        }
        if (frame == modeAt + 20) {
            // The fly-in has ended: the Moon is drawn as its sprite, in the sprite's size.
            auto* solar = Solar();
            spriteCount = solar ? static_cast<int>(solar->spriteSceneObjects.size()) : 0;
            // Counts the bodies whose own scene object is switched off because a sprite stands for
            // them. Moons are left out, and so is id 3, the Earth, which is the viewer's own
            // ground. The Sun is of the Planet type here, hence eight and not seven.
            if (solar)
                for (auto& body : solar->sceneObjects)
                    if (body && body->solarObject && body->solarObject->type() == SkyObjectType::Planet &&
                        !body->solarObject->IsMoon && body->solarObject->id() != 3 &&
                        !body->sceneObject()->activeSelf())
                        ++hiddenBodies;
            // Both sizes are taken in one frame at one clock time, since they are later compared
            // for exact equality.
            if (auto* viewer = Selection()->skyViewer.get(); viewer && Selected()) {
                moonPixelSize = viewer->PixelSize(Selected(), Clock()->Jd());
                moonSpriteSize = solar ? solar->SpriteSize(*Selected()) : 0;
            }
        }
    };
    // The last frame, with the Moon selected in the mode, is written for a look.
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 96, "planetrail-moon.png")));
    // Without these two checks a mode that started late would leave the counts and sizes at zero,
    // and the failures below would point at the sprites instead of the missing frames.
    ASSERT_GT(modeAt, 0) << "planetrail mode never started";
    ASSERT_LT(modeAt + 20, 96) << "the run ends before the sprites are looked at";

    // Second part: the sprites' edges, a star, the close button.
    int step = 0, stepAt = 0;
    bool jupiterHiddenBehind = false, jupiterShownAgain = false, eclipseOn = false, eclipseTexture = false;
    bool eclipseShaderName = false, eclipseOff = false, textureGone = false;
    bool askedOnce = false, noRestored = false, stillInMode = false, yesLeft = false, starKept = false;
    bool deselectedByTap = false, backToPanel = false, panelKeptJd = false, modeOffAtPanel = false;
    Morvane::Noctilo::Alerts::AlertReply pending;
    int asked = 0;
    bool reachedEnd = false;
    std::shared_ptr<Morvane::Sky::SkyObject> star;
    // A chain of numbered steps: each acts, notes the frame and hands over to the next, which
    // looks two frames later, when the sprites have been updated. Times are counted from the
    // step's own frame, so the chain does not depend on how long the fly-in takes.
    script->step = [&](int frame) {
        auto* control = Control();
        auto* viewer = Selection() ? Selection()->skyViewer.get() : nullptr;
        auto* objects = ServiceInitializer::Instance<Morvane::Sky::IObjects>();
        if (!control || !viewer || !objects) return;
        // The question is caught here instead of being answered at once: the reply is stored, so a
        // step can first check that it was asked and then choose the answer. It is set once, and
        // the captured locals live until the test ends.
        if (!control->OfferToLeave)
            control->OfferToLeave = [&](Morvane::Noctilo::Alerts::AlertReply reply) {
                ++asked;
                pending = std::move(reply);
            };
        // Jupiter stands in the east, above the horizon the view may not look below.
        auto jupiterSprite = [&]() -> Morvane::Noctilo::PlanetsPanel::DefaultSolarSprite* {
            for (auto& each : Solar()->spriteSceneObjects)
                if (each && each->SkyObject() && each->SkyObject()->id() == 5) return each->Sprite();
            return nullptr;
        };
        // Computed for the clock's present time, so a direction must be used before the clock is
        // moved.
        auto jupiterDirection = [&] {
            auto jupiter = objects->SkyObject(SkyObjectType::Planet, 5);
            return jupiter->GetDirection(viewer->Position(), Clock()->Jd(), *Morvane::Sky::DezOdirBase::Navigator());
        };
        // The fly-in to the Moon ends first.
        if (step == 0 && !viewer->IsFlying()) {
            // A second tap on the marked Moon lets it go.
            control->OnPlanetInBarButtonClick(kMoonIndex);
            deselectedByTap =
                !Selected() && control->State()->ObjectId == -1 && !control->Info()->sceneObject()->activeSelf();
            // Opposite Jupiter's azimuth at its altitude, the view no longer following the Moon.
            viewer->SetUniversalFieldOfView(60);
            viewer->SetTrackedObject(nullptr);
            const auto up = Morvane::Sky::DezOdirBase::Navigator()->Up(Clock()->Jd());
            const auto d = jupiterDirection();
            // The direction is split into its part along the zenith, h, and the flat rest. Turning
            // only the rest round keeps the altitude and swaps the azimuth. The new view lies 180
            // degrees less twice the altitude from Jupiter: at 30 degrees of altitude, h is 0.5
            // and the angle 120, far outside a field of 60.
            const double h = Morvane::MathLib::Vector3D::Dot(d, up);
            const auto flat = d - up * h;
            viewer->SetForward((up * h - flat).normalized());
            step = 1, stepAt = frame;
        } else if (step == 1 && frame == stepAt + 2) {
            // The sprite must exist and be hidden. A missing sprite also gives false here, so it
            // cannot pass for a hidden one.
            jupiterHiddenBehind = jupiterSprite() && !jupiterSprite()->Shown();
            viewer->SetForward(jupiterDirection());
            step = 2, stepAt = frame;
        } else if (step == 2 && frame == stepAt + 2) {
            jupiterShownAgain = jupiterSprite() && jupiterSprite()->Shown();
            // Now is turned off before the date is set, because the eclipse time must still stand
            // two frames later when the Moon is looked at.
            Clock()->Now(false);
            Clock()->Jd(kEclipseJd);
            step = 3, stepAt = frame;
        } else if (step == 3 && frame == stepAt + 2) {
            if (auto* moon = MoonSprite()) {
                // The flag alone would not prove what is drawn, so the texture and the shader in
                // the material are looked at too.
                eclipseOn = moon->isEclipseShader;
                eclipseTexture = moon->ShadowTexture() != nullptr;
                eclipseShaderName = moon->Material() && moon->Material()->shader() &&
                                    moon->Material()->shader() == Engine::Shader::Find(moon->eclipseShader);
            }
            // In a day the Moon moves on by about 13 degrees, while the penumbra's radius is
            // little more than one, so the eclipse is surely over.
            Clock()->Jd(kEclipseJd + 1);
            step = 4, stepAt = frame;
        } else if (step == 4 && frame == stepAt + 2) {
            if (auto* moon = MoonSprite()) {
                eclipseOff = !moon->isEclipseShader;
                textureGone = moon->ShadowTexture() == nullptr;
            }
            Clock()->Jd(skyJd);
            // Jupiter, then a star: the mode asks whether to leave; "No" restores Jupiter.
            control->OnPlanetInBarButtonClick(kJupiterIndex);
            star = objects->SkyObjects(SkyObjectType::Star).empty() ? nullptr
                                                                    : objects->SkyObjects(SkyObjectType::Star).front();
            if (star) Selection()->SelectedObject(star);
            // The question has to come within the selecting call, and once only: the tap on
            // Jupiter just before must not ask, as the bar's own bodies belong to the mode.
            askedOnce = asked == 1 && pending;
            if (pending) pending(Morvane::Interface::Alerts::Alert::kButtonCancel);
            // Cleared so that the last step cannot call this old reply if no second question
            // comes.
            pending = nullptr;
            noRestored = Selected() && Selected()->type() == SkyObjectType::Planet && Selected()->id() == 5 &&
                         control->State()->ObjectId == 5;
            stillInMode = States::isPlanetrailMode;
            // The close button: back to the panel with the same state.
            control->CloseButton()->OnButtonClick.Raise(control->CloseButton());
            step = 5, stepAt = frame;
        } else if (step == 5 && Panel() && Panel()->IsOpened() && frame > stepAt + 2) {
            backToPanel = Panel()->State() == control->State();
            // The scheme time must come back unchanged, not just to the minute. Doubles of this
            // size lie about 4.7e-10 day apart, so the limit of 1e-9 allows roughly two such
            // steps, under a tenth of a millisecond.
            panelKeptJd = std::abs(Panel()->State()->Jd - playedJd) < 1e-9;
            modeOffAtPanel = !States::isPlanetrailMode && !control->sceneObject()->activeSelf();
            // Into the sky again, then a star and "Yes".
            Panel()->Planets()->OpenPlanetsInSky();
            step = 6, stepAt = frame;
        } else if (step == 6 && States::isPlanetrailMode && control->sceneObject()->activeSelf()) {
            // Set before anything is judged, to tell a walk that ran out of frames from a wrong
            // answer to "Yes".
            reachedEnd = true;
            if (star) Selection()->SelectedObject(star);
            if (pending) pending(Morvane::Interface::Alerts::Alert::kButtonOk);
            pending = nullptr;
            yesLeft = !States::isPlanetrailMode && !control->sceneObject()->activeSelf();
            // Compares the objects themselves, not their ids: the star handed to the selection
            // must be the one still held. Step 7 has no branch, so the remaining frames do
            // nothing.
            starKept = Selected() && star && Selected().get() == star.get();
            step = 7;
        }
    };
    ASSERT_TRUE(Engine::HeadlessHost::Run(player, Options(kWidth, kHeight, 126, "planetrail-end.png")));
    // The player can end here because everything below reads only recorded values.
    player.Quit();

    EXPECT_TRUE(reachedEnd) << "the walk ran out of frames before its last step";
    EXPECT_NEAR(skyJd, playedJd, 1.0 / 1440) << "the sky opens at the played scheme time";
    EXPECT_TRUE(infoHiddenAtFirst) << "no body chosen: no info box";
    // Stops the test here, since the rows and the alphas were read only with nine buttons in the
    // bar.
    ASSERT_EQ(buttons, 9);
    EXPECT_EQ(firstRow, 4) << "Sun, Mercury, Venus and the Moon in the first row";
    EXPECT_EQ(secondRow, 5);
    EXPECT_EQ(sunAlpha, 0.5f) << "the Sun is down at 19:00 in January";
    EXPECT_EQ(moonAlpha, 1.0f) << "the waxing Moon is up";
    EXPECT_TRUE(moonSelected);
    EXPECT_TRUE(infoShown);
    EXPECT_TRUE(markShown);
    EXPECT_EQ(title, "MOON");
    EXPECT_NE(alt0, alt1) << "the altitude follows the sky clock";
    EXPECT_NE(ra0, ra1) << "and the right ascension";
    EXPECT_EQ(spriteCount, 9);
    EXPECT_EQ(hiddenBodies, 8) << "the Sun and the seven planets are drawn as sprites only";
    EXPECT_GT(moonSpriteSize, 0.0f);
    EXPECT_EQ(moonPixelSize, moonSpriteSize) << "the selection reads the sprite's size";
    EXPECT_TRUE(deselectedByTap) << "a second tap deselects";
    EXPECT_TRUE(jupiterHiddenBehind) << "a sprite out of the view is hidden";
    EXPECT_TRUE(jupiterShownAgain) << "and shows again when turned into view";
    EXPECT_TRUE(eclipseOn) << "the Moon's eclipse shader at 2026-03-03 11:33 UTC";
    EXPECT_TRUE(eclipseTexture);
    EXPECT_TRUE(eclipseShaderName);
    EXPECT_TRUE(eclipseOff) << "a day later the default shader";
    EXPECT_TRUE(textureGone) << "no shadow texture held outside an eclipse";
    EXPECT_TRUE(askedOnce) << "a star selected in the mode asks to leave";
    EXPECT_TRUE(noRestored) << "\"No\" restores the planet";
    EXPECT_TRUE(stillInMode);
    EXPECT_TRUE(backToPanel) << "the close button opens the panel again with its state";
    EXPECT_TRUE(panelKeptJd) << "keeping the scheme time";
    EXPECT_TRUE(modeOffAtPanel);
    EXPECT_TRUE(yesLeft) << "\"Yes\" leaves the mode";
    EXPECT_TRUE(starKept) << "keeping the star selected";
}
