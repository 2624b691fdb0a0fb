// The planets panel on a phone's screen, 1080 x 1920 and 1920 x 1080 at
// 420 dpi with a status bar, a notch and a home bar, at Berlin on a January
// night with the Moon and several planets up. One app run per orientation
// takes four pictures as a user would meet them: the panel, the slider while
// playing (after a turn of the screen with the list scrolled), the alignments
// page, and planetrail mode with the Moon tapped in its bar after a planet
// row. Only the pictures' frames are drawn. Each picture is measured: rows,
// texts, bars and sprites inside the screen and its safe area, the times'
// texts clear of the edges, the rows in the planets' order, and no text left
// as its key.
// NOCTILO_KEEP_PICTURES=<folder> keeps a copy of the pictures for a look.
#include "tests/app/HeadlessApp.h"
#include "tests/app/InProcessApp.h"
#include "tests/app/Interface/PlanetsPanel/FakeAlignmentsProvider.h"
#include "tests/app/PictureMeasure.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "app/Interface/InterfaceScript.h"
#include "app/Interface/PlanetsPanel/PlanetaryAlignmentsControl.h"
#include "app/Interface/PlanetsPanel/PlanetaryAlignmentsListItem.h"
#include "app/Interface/PlanetsPanel/PlanetrailControl.h"
#include "app/Interface/PlanetsPanel/PlanetsControl.h"
#include "app/Interface/PlanetsPanel/PlanetsInfo.h"
#include "app/Interface/PlanetsPanel/PlanetsList.h"
#include "app/Interface/PlanetsPanel/PlanetsPanel.h"
#include "app/Interface/PlanetsPanel/PlanetsPanelState.h"
#include "app/Interface/PlanetsPanel/PlanetsScheme.h"
#include "app/Interface/PlanetsPanel/Providers/IPlanetsDataProvider.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "app/Objects/Solar/PlanetSprites/SolarSprites.h"
#include "app/Objects/Solar/SolarScript.h"
#include "common/Device.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/LocationService/Location.h"
#include "common/Utils.h"
#include "platform/Core/Screen.h"
#include "platform/Host/HeadlessHost.h"
#include "platform/Host/Player.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/SceneManager.h"
#include "platform/Scene/SceneObject.h"
#include "platform/Scene/Transform.h"
#include "sky/ILocationProvider.h"
#include "sky/Objects/Solar/SolarObject.h"

namespace {

using AppTestSupport::FrameScript;
using AppTestSupport::Picture;
using AppTestSupport::PictureBox;
using Morvane::ServiceInitializer;
using Morvane::Interface::Control;
using Morvane::Interface::SpriteText;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::PlanetsPanel::PlanetListItem;
using Morvane::Noctilo::PlanetsPanel::PlanetsPanel;

// 2026-01-25 22:00 UTC, 23:00 in Berlin: the Moon near first quarter in the west, Jupiter high in
// the east, Saturn, Uranus and Neptune still up.
constexpr double kOpenJd = 2461066.416666667;
constexpr float kDpi = 420;
// A row of the planetrail bar: the Moon's place among the nine bodies.
constexpr int kMoonIndex = 3;
// Text nearer than this to an edge of the safe area touches it (interface points).
constexpr float kEdgeMargin = 4;

// Pixels from the top-left of the screen.
struct Box {
    float left = 0, top = 0, right = 0, bottom = 0;
};

Box ScreenBox(const Control* c) {
    const float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    return {W / 2 + c->position.x - c->size.x / 2, H / 2 - c->position.y - c->size.y / 2,
            W / 2 + c->position.x + c->size.x / 2, H / 2 - c->position.y + c->size.y / 2};
}

// The box a text's letters take: its measured width placed by its alignment inside its own box.
Box InkBox(SpriteText* t) {
    Box b = ScreenBox(t);
    const float w = t->RealTextWidth() * t->PixelScale();
    const float room = b.right - b.left;
    float left = b.left;
    switch (t->horizontalAlignment) {
    case SpriteText::HorizontalAlignment::Center: left = b.left + (room - w) / 2; break;
    case SpriteText::HorizontalAlignment::Right: left = b.right - w; break;
    default: break;
    }
    return {left, b.top, left + w, b.bottom};
}

std::string Describe(const Box& b) {
    return "(" + std::to_string(static_cast<int>(b.left)) + ", " + std::to_string(static_cast<int>(b.top)) + ") - (" +
           std::to_string(static_cast<int>(b.right)) + ", " + std::to_string(static_cast<int>(b.bottom)) + ")";
}

// The screen less the insets the interface keeps free, in pixels from the top-left.
Box SafeBox() {
    const auto insets = Morvane::SafeZones::GetInterfaceSafeZoneInsets();
    const float W = static_cast<float>(Engine::Screen::width()), H = static_cast<float>(Engine::Screen::height());
    return {insets.left, insets.top, W - insets.right, H - insets.bottom};
}

bool Inside(const Box& inner, const Box& outer, float margin = 0) {
    const float e = 0.5f; // rounding of the layout
    return inner.left >= outer.left + margin - e && inner.right <= outer.right - margin + e &&
           inner.top >= outer.top + margin - e && inner.bottom <= outer.bottom - margin + e;
}

// Texts that still read as a translation key: capitals and digits joined by underscores.
std::vector<std::string> KeysShown(Engine::SceneObject* root) {
    static const std::regex key("[A-Z0-9]+(_[A-Z0-9]+)+");
    std::vector<std::string> keys;
    for (auto* t : root->GetComponentsInChildren<SpriteText>())
        if (std::regex_search(t->Text(), key)) keys.push_back(t->Text());
    return keys;
}

// Bright pixels in a strip along the right and left edges of the safe area, level with `band`.
int InkAtTheSides(const Picture& picture, const Box& band, const Box& safe, float strip) {
    const auto light = AppTestSupport::Brighter(160);
    const int top = static_cast<int>(band.top), bottom = static_cast<int>(std::ceil(band.bottom));
    const PictureBox left{0, top, static_cast<int>(safe.left + strip), bottom};
    const PictureBox right{static_cast<int>(safe.right - strip), top, picture.width, bottom};
    return AppTestSupport::CountPixels(picture, left, light) + AppTestSupport::CountPixels(picture, right, light);
}

class PlanetsPanelPictures : public AppTestSupport::InProcessAppTest {
protected:
    PlanetsPanelPictures() : InProcessAppTest("noctilo-planets-pictures-" + std::to_string(getpid())) {}
    ~PlanetsPanelPictures() override {
        Engine::Screen::ResetForTests();
        Morvane::SafeZones::ResetForTests();
        Morvane::Device::ResetDPI();
        Morvane::Utils::ResetPixelScale();
    }

    static PlanetsPanel* Panel() { return Engine::SceneObject::FindObjectOfType<PlanetsPanel>(); }

    // A phone of `width` x `height` pixels at 420 dpi whose system keeps `insets` (left, right, top, bottom) free.
    void Walk(int width, int height, Morvane::Insets insets);
};

void PlanetsPanelPictures::Walk(int width, int height, Morvane::Insets insets) {
    Engine::Screen::SetSize(width, height);
    Engine::Screen::SetDpi(kDpi);
    Engine::Screen::SetSafeArea(Engine::Rect(insets.left, insets.bottom, width - insets.left - insets.right,
                                             height - insets.top - insets.bottom));
    Engine::Screen::SetOrientation(width < height ? Engine::ScreenOrientation::Portrait
                                                  : Engine::ScreenOrientation::LandscapeLeft);
    Morvane::Device::ResetDPI();
    Morvane::Utils::ResetPixelScale();

    // The panel holds the page's provider to its end.
    auto fake = std::make_shared<TestSupport::FakeAlignments>();
    auto& alignments = *fake;
    // 2026: an alignment of six planets in February, one of four in April.
    const TestSupport::AlignmentYear year{2026,
                                          {{2461078.5, 2461086.5, 2461082.7, 38.4, {1, 4, 5, 6, 7, 8}},
                                           {2461137.5, 2461142.5, 2461140.2, 29.6, {2, 4, 6, 8}}}};

    // The walk's steps; it holds at a picture's step until the run that takes the picture ends.
    int step = 0, stepAt = 0, holdAt = 0;
    float scrolledTo = 0, turnedScroll = -1, turnedStateScroll = -1;
    auto next = [&](int frame) { ++step, stepAt = frame; };
    Engine::HeadlessPlayer player;
    ASSERT_TRUE(Engine::SceneManager::LoadScene(0).IsValid());
    auto* node = Engine::SceneObject::Create("PicturesScript");
    Engine::Object::DontDestroyOnLoad(node);
    auto* script = node->AddComponent<FrameScript>();
    script->step = [&](int frame) {
        if (step >= holdAt) return;
        auto* panel = Panel();
        switch (step) {
        case 0: // From the main screen's planets hook, as the menu's row opens it.
            if (frame > 2 && InterfaceScript::Panels().OpenPlanets &&
                ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>()) {
                using Morvane::LocationService::Location;
                ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>()->CurrentLocation(
                    std::make_shared<Location>(52.52, 13.405, 34, std::string("Europe/Berlin"), Location::Type::User));
                InterfaceScript::Panels().OpenPlanets(kOpenJd);
                next(frame);
            }
            break;
        case 1:
            if (panel && panel->State() && panel->Planets()) {
                panel->UseAlignmentsProvider(fake);
                next(frame);
            }
            break;
        case 2: // At rest, its rows made: the first picture.
            if (panel->IsOpened() && panel->Planets()->List()->GetItem(0, 0) && frame > stepAt + 2) next(frame);
            break;
        case 3: // Turned with the list scrolled, and back: the list starts from the top again.
            panel->Planets()->List()->ScrollToPos(60, false, false);
            scrolledTo = panel->Planets()->List()->scrollPosition;
            Engine::Screen::SetSize(height, width);
            next(frame);
            break;
        case 4:
            if (frame == stepAt + 2) {
                turnedScroll = panel->Planets()->List()->scrollPosition;
                turnedStateScroll = panel->State()->ScrollPositionPlanetsList;
                Engine::Screen::SetSize(width, height);
                next(frame);
            }
            break;
        case 5:
            if (frame == stepAt + 2) next(frame);
            break;
        case 7: // Each picture taken, the walk goes on.
        case 10: next(frame); break;
        case 6: // Play, for a few frames: the second picture while it plays.
            if (frame == stepAt + 1) panel->Planets()->Scheme()->OnPlayButtonClick();
            if (frame == stepAt + 5) next(frame);
            break;
        case 8: // Pause; the alignments page slides in and its year comes.
            if (frame == stepAt + 1) {
                panel->Planets()->Scheme()->OnPlayButtonClick();
                auto* button = panel->Planets()->AlignmentsButton();
                button->OnButtonClick.Raise(button);
            }
            if (frame > stepAt + 1 && !panel->IsShiftAnimating() && alignments.updating) {
                alignments.Finish(year);
                next(frame);
            }
            break;
        case 9:
            if (frame == stepAt + 3) next(frame);
            break;
        case 11: // Back to the planets, Jupiter's row into planetrail, the Moon in the bar.
            if (frame == stepAt + 1) panel->OnBackButtonPressed();
            if (frame > stepAt + 1 && !panel->IsShiftAnimating() && !panel->IsPlanetaryAlignmentsOpened()) {
                auto* list = panel->Planets()->List();
                auto* row = dynamic_cast<PlanetListItem*>(list->GetItem(0, 3));
                if (!row) row = dynamic_cast<PlanetListItem*>(list->GetItem(0, 0));
                if (row) row->RowButton()->OnButtonClick.Raise(row->RowButton());
                next(frame);
            }
            break;
        case 12: {
            auto* screen = InterfaceScript::Instance();
            auto* control = screen ? screen->Planetrail() : nullptr;
            if (control && Morvane::Noctilo::States::isPlanetrailMode && control->sceneObject()->activeSelf()) {
                control->OnPlanetInBarButtonClick(kMoonIndex);
                next(frame);
            }
            break;
        }
        case 13: {
            auto* selection = ServiceInitializer::Instance<Morvane::Noctilo::SelectionScript>();
            auto* viewer = selection ? selection->skyViewer.get() : nullptr;
            if (viewer && !viewer->IsFlying() && frame > stepAt + 2) next(frame);
            break;
        }
        default: break;
        }
    };
    // The frames up to a picture's step run without drawing; the picture is the second drawn frame after it.
    auto run = [&](int upTo, int most, const char* name) {
        holdAt = upTo;
        for (int i = 0; i < most && step < upTo; ++i) player.Step(1.0 / 60.0);
        EXPECT_TRUE(Engine::HeadlessHost::Run(player, Options(width, height, 2, name)));
        if (const char* keep = std::getenv("NOCTILO_KEEP_PICTURES"))
            std::filesystem::copy_file(home_ / name, std::filesystem::path(keep) / (std::to_string(width) + name),
                                       std::filesystem::copy_options::overwrite_existing);
        return step >= upTo;
    };
    const auto safe = SafeBox();
    const float p = Morvane::Utils::PixelScale(1);
    SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));

    // The panel.
    ASSERT_TRUE(run(3, 120, "planets-panel.png")) << "the panel did not come to rest, step " << step;
    {
        auto* panel = Panel();
        auto* planets = panel->Planets();
        const auto picture = AppTestSupport::ReadPicture(home_ / "planets-panel.png");
        ASSERT_EQ(picture.width, width);
        EXPECT_EQ(p, 3.0f) << "a phone's pixel scale";
        const char* names[] = {"MERCURY", "VENUS", "MARS", "JUPITER", "SATURN", "URANUS", "NEPTUNE"};
        const int ids[] = {1, 2, 4, 5, 6, 7, 8};
        ASSERT_EQ(planets->List()->ItemCount(0), 7);
        const Box list = ScreenBox(planets->List());
        EXPECT_TRUE(Inside(list, safe)) << "list " << Describe(list) << " safe " << Describe(safe);
        float lastTop = -1;
        int shownRows = 0;
        for (int i = 0; i < 7; ++i) {
            auto* row = dynamic_cast<PlanetListItem*>(planets->List()->GetItem(0, i));
            if (!row || !row->sceneObject()->activeInHierarchy()) continue;
            const Box box = ScreenBox(row);
            if (box.top >= list.bottom) continue; // scrolled out of the list's sight
            ++shownRows;
            EXPECT_EQ(row->PlanetId(), ids[i]) << "row " << i;
            EXPECT_EQ(row->Title()->Text(), names[i]) << "row " << i;
            EXPECT_GT(box.top, lastTop) << "row " << i << " below the one before";
            lastTop = box.top;
            EXPECT_TRUE(Inside({box.left, box.top, box.right, std::min(box.bottom, list.bottom)}, safe))
                << names[i] << " " << Describe(box);
            // The columns side by side: the magnitude, the two times with their marks, the constellation.
            const Box magnitude = InkBox(row->Magnitude());
            const Box first = ScreenBox(row->RiseIsFirst() ? row->RiseGroup() : row->SetGroup());
            const Box second = ScreenBox(row->RiseIsFirst() ? row->SetGroup() : row->RiseGroup());
            const Box constellation = InkBox(row->ConstellationText());
            EXPECT_LE(magnitude.right, first.left + 0.5f)
                << names[i] << " \"" << row->Magnitude()->Text() << "\" runs into its first time";
            EXPECT_LE(first.right, second.left + 0.5f) << names[i];
            // The time that comes first in the day stands first (Jupiter sets in the morning, rises in the afternoon).
            const auto riseSet =
                ServiceInitializer::Instance<Morvane::Noctilo::PlanetsPanel::IPlanetsDataProvider>()->GetObjectRiseSet(
                    row->PlanetId());
            if (riseSet.Rise && riseSet.Set) {
                EXPECT_EQ(ScreenBox(row->RiseGroup()).left < ScreenBox(row->SetGroup()).left,
                          *riseSet.Rise < *riseSet.Set)
                    << names[i];
            }
            EXPECT_LE(second.right, constellation.left + 0.5f) << names[i];
            EXPECT_LE(constellation.right, box.right + 0.5f) << names[i];
            for (auto* time : {row->RiseText(), row->SetText()}) {
                const Box ink = InkBox(time);
                EXPECT_TRUE(Inside(ink, {box.left, box.top, box.right, box.bottom}))
                    << names[i] << " \"" << time->Text() << "\" " << Describe(ink) << " row " << Describe(box);
                EXPECT_TRUE(ink.left >= safe.left + kEdgeMargin * p && ink.right <= safe.right - kEdgeMargin * p)
                    << names[i] << " \"" << time->Text() << "\" " << Describe(ink);
            }
        }
        EXPECT_GE(shownRows, width < height ? 2 : 4) << "rows in sight under the scheme";
        // The scheme's clock and the night's interval, clear of the sides, in the picture too.
        auto* scheme = planets->Scheme();
        for (auto* time : {scheme->TimeText(), planets->Info()->TimeText()}) {
            const Box ink = InkBox(time);
            EXPECT_TRUE(Inside(ink, safe, kEdgeMargin * p)) << "\"" << time->Text() << "\" " << Describe(ink);
            EXPECT_GT(AppTestSupport::CountPixels(picture,
                                                  {static_cast<int>(ink.left), static_cast<int>(ink.top),
                                                   static_cast<int>(ink.right), static_cast<int>(ink.bottom)},
                                                  AppTestSupport::Brighter(160)),
                      20)
                << "\"" << time->Text() << "\" is drawn";
            EXPECT_EQ(InkAtTheSides(picture, ScreenBox(time), safe, kEdgeMargin * p), 0)
                << "\"" << time->Text() << "\" reaches the screen's side";
        }
        EXPECT_EQ(scheme->TimeText()->Text(), "11:00 PM");
        // The bodies on the scheme stay inside its band; several planets are up.
        const Box band = ScreenBox(scheme->Background());
        std::vector<int> shownIcons;
        for (int i = 0; i < static_cast<int>(scheme->PlanetIcons().size()); ++i) {
            auto& icon = scheme->PlanetIcons()[i];
            if (!icon || !icon->sceneObject()->activeInHierarchy()) continue;
            shownIcons.push_back(i);
            const Box b = ScreenBox(icon.get());
            const float cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
            EXPECT_TRUE(cx >= band.left && cx <= band.right && cy >= band.top && cy <= band.bottom)
                << Describe(b) << " band " << Describe(band);
        }
        // As python3-ephem has them at 22:00 UTC: the Moon 18° up, Jupiter 60°, Uranus 37°; the rest below.
        EXPECT_EQ(shownIcons, (std::vector<int>{3, 5, 7})) << "the Sun, Mercury, Venus, the Moon, Mars, Jupiter ...";
        EXPECT_TRUE(Inside(band, safe)) << Describe(band);
        auto* barNode = planets->sceneObject()->Find("NavigationBar");
        auto* bar = barNode ? barNode->GetComponent<Control>() : nullptr;
        ASSERT_NE(bar, nullptr);
        EXPECT_TRUE(Inside(ScreenBox(bar), safe)) << "the bar " << Describe(ScreenBox(bar));
        EXPECT_TRUE(Inside(ScreenBox(planets->AlignmentsButton()), safe));
        EXPECT_TRUE(Inside(ScreenBox(planets->PlanetrailButton()), safe));
        EXPECT_GE(std::stoi(planets->Info()->TotalNum()->Text()), 4);
        EXPECT_EQ(KeysShown(panel->sceneObject()), std::vector<std::string>{});
    }

    // The slider while playing.
    ASSERT_TRUE(run(7, 20, "planets-playing.png")) << "step " << step;
    {
        EXPECT_GT(scrolledTo, 0.0f) << "the list scrolls";
        EXPECT_EQ(turnedScroll, 0.0f) << "turning the screen puts the list back at the top";
        EXPECT_EQ(turnedStateScroll, 0.0f);
        auto* scheme = Panel()->Planets()->Scheme();
        EXPECT_TRUE(scheme->IsPlaying());
        EXPECT_GT(scheme->Progress(), 0.05f);
        EXPECT_LT(scheme->Progress(), 0.95f);
        EXPECT_NE(scheme->TimeText()->Text(), "11:00 PM") << "play moved the clock on";
        const Box ink = InkBox(scheme->TimeText());
        EXPECT_TRUE(Inside(ink, safe, kEdgeMargin * p)) << Describe(ink);
        const auto picture = AppTestSupport::ReadPicture(home_ / "planets-playing.png");
        EXPECT_EQ(InkAtTheSides(picture, ScreenBox(scheme->TimeText()), safe, kEdgeMargin * p), 0);
    }

    // The alignments page with its year.
    ASSERT_TRUE(run(10, 80, "planets-alignments.png")) << "step " << step;
    {
        auto* page = Panel()->Alignments();
        ASSERT_TRUE(page->sceneObject()->activeInHierarchy());
        // The list may scroll under the home bar; its rows at rest stand inside the safe area.
        const Box list = ScreenBox(page->List());
        EXPECT_TRUE(list.left >= safe.left && list.right <= safe.right && list.top >= safe.top) << Describe(list);
        int rows = 0;
        for (int i = 0; i < 2; ++i) {
            auto* item =
                dynamic_cast<Morvane::Noctilo::PlanetsPanel::PlanetaryAlignmentsListItem*>(page->List()->GetItem(0, i));
            if (!item) continue;
            ++rows;
            const Box box = ScreenBox(item);
            EXPECT_TRUE(Inside(box, safe)) << "alignment " << i << " " << Describe(box);
            for (auto* t : {item->StartNum(), item->EndNum(), item->BestDateText()}) {
                const Box ink = InkBox(t);
                EXPECT_TRUE(Inside(ink, box)) << "\"" << t->Text() << "\" " << Describe(ink);
            }
            EXPECT_GT(item->StartJd(), 0);
        }
        EXPECT_EQ(rows, 2);
        EXPECT_EQ(KeysShown(page->sceneObject()), std::vector<std::string>{});
    }

    // Planetrail mode with the Moon chosen in its bar.
    ASSERT_TRUE(run(14, 200, "planetrail-moon.png")) << "step " << step;
    {
        auto* control = InterfaceScript::Instance()->Planetrail();
        auto* selection = ServiceInitializer::Instance<Morvane::Noctilo::SelectionScript>();
        ASSERT_NE(control, nullptr);
        ASSERT_TRUE(selection && selection->SelectedObject());
        EXPECT_EQ(selection->SelectedObject()->id(), 31);
        EXPECT_EQ(control->Title()->Text(), "MOON");
        ASSERT_EQ(control->PlanetsInBar().size(), 9u);
        for (auto& button : control->PlanetsInBar()) {
            const Box b = ScreenBox(button.get());
            EXPECT_TRUE(Inside(b, safe)) << "bar button " << Describe(b);
        }
        EXPECT_TRUE(Inside(ScreenBox(control->Info()), safe)) << Describe(ScreenBox(control->Info()));
        EXPECT_TRUE(Inside(ScreenBox(control->CloseButton()), safe)) << Describe(ScreenBox(control->CloseButton()));
        const Box bar = ScreenBox(control->PlanetsBar()), close = ScreenBox(control->CloseButton());
        EXPECT_TRUE(close.bottom <= bar.top + 0.5f || close.right <= bar.left + 0.5f || close.left >= bar.right - 0.5f)
            << "the close button " << Describe(close) << " lies over the bar " << Describe(bar);
        // The box stays clear of the sky clock's drum above it.
        const Box info = ScreenBox(control->Info());
        const Box drum = ScreenBox(InterfaceScript::Instance()->timePicker.get());
        EXPECT_TRUE(info.top >= drum.bottom - 0.5f || info.right <= drum.left + 0.5f || info.left >= drum.right - 0.5f)
            << "the info box " << Describe(info) << " over the time drum " << Describe(drum);
        for (auto* t : {control->Title(), control->Ra(), control->Dec(), control->Azm(), control->Alt()}) {
            const Box ink = InkBox(t);
            EXPECT_TRUE(Inside(ink, safe, kEdgeMargin * p)) << "\"" << t->Text() << "\" " << Describe(ink);
        }
        // Every sprite shown stands on the screen; the Moon's, flown to, in the middle of the safe area.
        auto* solar = Engine::SceneObject::FindObjectOfType<Morvane::Noctilo::SolarScript>();
        ASSERT_NE(solar, nullptr);
        const float W = static_cast<float>(width), H = static_cast<float>(height);
        int shown = 0;
        bool moonShown = false;
        for (auto& each : solar->spriteSceneObjects) {
            auto* sprite = each ? each->Sprite() : nullptr;
            if (!sprite || !sprite->Shown()) continue;
            ++shown;
            const auto at = sprite->transform()->localPosition();
            const float x = W / 2 + at.x, y = H / 2 - at.y, r = sprite->PixelSize() / 2;
            EXPECT_TRUE(x > -r && x < W + r && y > -r && y < H + r)
                << "a sprite shown with no part on the screen, at " << x << ", " << y;
            // Saturn is 14° below the horizon in the west, under the Moon.
            EXPECT_NE(each->SkyObject() ? each->SkyObject()->id() : -1, 6) << "a sprite drawn over the ground";
            if (each->SkyObject() && each->SkyObject()->id() == 31) {
                moonShown = true;
                EXPECT_TRUE(Inside({x, y, x, y}, safe, sprite->PixelSize() / 2)) << "the Moon at " << x << ", " << y;
            }
        }
        EXPECT_TRUE(moonShown);
        EXPECT_GE(shown, 2);
        EXPECT_EQ(KeysShown(control->sceneObject()), std::vector<std::string>{});
    }
    player.Quit();
}

} // namespace

TEST_F(PlanetsPanelPictures, PortraitPhone) { Walk(1080, 1920, Morvane::Insets(0, 0, 72, 48)); }

TEST_F(PlanetsPanelPictures, LandscapePhone) { Walk(1920, 1080, Morvane::Insets(96, 96, 0, 48)); }
