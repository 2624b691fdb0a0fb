// The sky core in the shipped app, started in process: the selected body's path
// takes the selection colours while every other path takes the plain ones; the
// time picker's "now" and a search choosing a satellite whose elements miss the
// sky's date bring the clock back to now with the navigator at that date and the
// viewed part of the sky held upright; and a change of the window's focus follows
// the system's rotation setting.
#include "app/Interface/InterfaceScript.h"
#include "app/Interface/SearchView/NoctiloSearchItem.h"
#include "app/Interface/SearchView/NoctiloSearchProvider.h"
#include "app/Interface/TimeMachine/TimePicker.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Styles.h"
#include "math/Vector3D.h"
#include "platform/Android/StandInSettings.h"
#include "platform/Core/Screen.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/Lines/ITrajectoryManager.h"
#include "sky/Objects/Lines/LineMesh.h"
#include "sky/Objects/Lines/Trajectory.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Satellites/Satellite.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Scene/IViewer.h"
#include "tests/app/Objects/Satellites/IssInTheCache.h"
#include "tests/app/Objects/Sky/SkyCoreRunFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Morvane::ServiceInitializer;
using Morvane::Noctilo::DezOdir;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Sky::SkyObjectType;
using SkyCoreTestSupport::SkyCoreRun;
using Vector3D = Morvane::MathLib::Vector3D;

constexpr double kSecond = 1.0 / 86400.0;

// A path's two colours as its line draws them; none while the path is not shown.
struct PathColours {
    Engine::Color line, dot;
    friend bool operator==(const PathColours& a, const PathColours& b) { return a.line == b.line && a.dot == b.dot; }
};

std::optional<PathColours> ColoursOf(const std::shared_ptr<Morvane::Sky::SkyObject>& object) {
    auto* manager = ServiceInitializer::Instance<Morvane::Sky::ITrajectoryManager>();
    const auto viewer = Morvane::Sky::DezOdirBase::Viewer();
    if (!manager || !viewer || !object || !object->TrajectoryObject()) return std::nullopt;
    const auto* path = manager->GetTrajectory(object->TrajectoryObject(), viewer.get());
    if (!path || !path->GetLineMesh()) return std::nullopt;
    return PathColours{path->GetLineMesh()->lineColor, path->GetLineMesh()->dotColor};
}

PathColours StyleColours(const char* line, const char* dot) {
    const auto& styles = Morvane::Interface::Styles::Instance();
    return {styles.ColorByKey(line), styles.ColorByKey(dot)};
}

std::string Describe(const std::optional<PathColours>& c) {
    if (!c) return "no path";
    return "line " + std::to_string(c->line.r) + "," + std::to_string(c->line.g) + "," + std::to_string(c->line.b) +
           "," + std::to_string(c->line.a);
}

TEST_F(SkyCoreRun, TheSelectedPathTakesTheSelectionColoursAndEveryOtherThePlainOnes) {
    std::shared_ptr<Morvane::Sky::SkyObject> jupiter, mars;
    std::optional<PathColours> jupiterSelected, jupiterAfterMars, marsSelected, marsDeselected;
    int phase = 0, phaseFrame = 0;
    const bool ran = RunSteps([&](int frame) {
        auto next = [&] {
            ++phase;
            phaseFrame = frame;
        };
        switch (phase) {
        case 0:
            jupiter = Find(SkyObjectType::Planet, 5);
            mars = Find(SkyObjectType::Planet, 4);
            if (!jupiter || !mars) return true;
            Selector()->SelectObject(jupiter, 0, nullptr);
            next();
            return false;
        case 1:
            // A frame step of the core has run over the shown path.
            if (frame - phaseFrame < 2) return false;
            jupiterSelected = ColoursOf(jupiter);
            // Jupiter's path fades out over a second, in the plain colours from the next frame on.
            Selector()->SelectObject(mars, 0, nullptr);
            next();
            return false;
        case 2:
            if (frame - phaseFrame < 2) return false;
            jupiterAfterMars = ColoursOf(jupiter);
            marsSelected = ColoursOf(mars);
            Selector()->SelectObject(nullptr, 0, nullptr);
            next();
            return false;
        default:
            if (frame - phaseFrame < 2) return false;
            marsDeselected = ColoursOf(mars);
            return true;
        }
    });
    ASSERT_TRUE(ran) << "the run ended in phase " << phase;
    ASSERT_TRUE(jupiter && mars) << "the set holds Jupiter and Mars";
    const PathColours selected = StyleColours("lineSelectedColor", "dotSelectedColor");
    const PathColours plain = StyleColours("lineUnselectedColor", "dotUnselectedColor");
    ASSERT_FALSE(selected == plain);
    ASSERT_TRUE(jupiterSelected) << "selecting Jupiter shows its path";
    EXPECT_TRUE(*jupiterSelected == selected) << Describe(jupiterSelected);
    ASSERT_TRUE(jupiterAfterMars) << "the old path is still fading";
    EXPECT_TRUE(*jupiterAfterMars == plain) << Describe(jupiterAfterMars);
    ASSERT_TRUE(marsSelected);
    EXPECT_TRUE(*marsSelected == selected) << Describe(marsSelected);
    ASSERT_TRUE(marsDeselected) << "the deselected path is still fading";
    EXPECT_TRUE(*marsDeselected == plain) << Describe(marsDeselected);
}

// How far the camera's up leans out of the upright plane through its forward and the zenith.
double Lean(const Morvane::Noctilo::SkyViewerScript& camera, const Vector3D& zenith) {
    const Vector3D normal = Vector3D::Cross(camera.Forward(), zenith).normalized();
    return std::fabs(Vector3D::Dot(normal, camera.Up()));
}

// What one return to now left, read at once and a few frames on.
struct BackToNow {
    bool ranAtDate = false, pendingNow = false, nowLater = false;
    double navigatorJd = 0, nowJd = 0, forwardMoved = 1, leanBefore = 0, leanAfter = 1, speedLater = 1;
    double jdLater = 0, nowJdLater = 0;
};

void ExpectBackToNow(const BackToNow& b) {
    EXPECT_TRUE(b.ranAtDate) << "the clock stood at the chosen date first";
    EXPECT_TRUE(b.pendingNow) << "the clock goes to now at once";
    EXPECT_NEAR(b.navigatorJd, b.nowJd, kSecond) << "the navigator stands at now in the same frame";
    EXPECT_LT(b.forwardMoved, 1e-9) << "the view keeps its direction among the stars";
    EXPECT_GT(b.leanBefore, 1e-3) << "the jump turns the zenith away from the view's up";
    EXPECT_LT(b.leanAfter, 1e-9) << "the view is rolled upright for the new zenith";
    EXPECT_TRUE(b.nowLater);
    EXPECT_NEAR(b.jdLater, b.nowJdLater, kSecond);
    EXPECT_EQ(b.speedLater, 0.0) << "the drum stops";
}

class SkyCoreNow : public SkyCoreRun {
protected:
    // Runs the app at a date five days on or more (set by `toDate`), then `goBack`, the user's step, and
    // reads what it left; `ready`, when given, is asked each frame until it answers true first.
    BackToNow RunBackToNow(bool& ran, const std::function<bool()>& ready,
                           const std::function<void(double atDateJd)>& toDate, const std::function<void()>& goBack) {
        BackToNow b;
        int phase = 0, phaseFrame = 0;
        ran = RunSteps([&](int frame) {
            auto& clock = *Clock();
            auto& screen = *InterfaceScript::Instance();
            auto* camera = screen.sky ? screen.sky->_skyViewer.get() : nullptr;
            const auto navigator = DezOdir::navigator;
            if (!camera || !navigator) return false;
            auto next = [&] {
                ++phase;
                phaseFrame = frame;
            };
            switch (phase) {
            case 0:
                if (ready && !ready()) return false;
                toDate(clock.NowJd() + 5);
                next();
                return false;
            case 1: {
                // The camera's zoom and the picker settle.
                if (frame - phaseFrame < 60 || camera->IsAnimating()) return false;
                b.ranAtDate = !clock.Now() && std::fabs(clock.Jd() - clock.NowJd()) > 4;
                const Vector3D forward = camera->Forward();
                b.leanBefore = Lean(*camera, navigator->Up(clock.NowJd()));
                goBack();
                b.pendingNow = clock.Now();
                b.navigatorJd = navigator->JD();
                b.nowJd = clock.NowJd();
                b.forwardMoved = (camera->Forward() - forward).magnitude();
                b.leanAfter = Lean(*camera, navigator->Up());
                next();
                return false;
            }
            default:
                if (frame - phaseFrame < 5) return false;
                b.nowLater = clock.Now() && Manager()->NowMode();
                b.jdLater = clock.Jd();
                b.nowJdLater = clock.NowJd();
                b.speedLater = screen.JDspeed();
                return true;
            }
        });
        return b;
    }
};

TEST_F(SkyCoreNow, NowOnTheTimePickerBringsTheClockBackWithTheViewHeld) {
    bool ran = false;
    const BackToNow b = RunBackToNow(
        ran, nullptr,
        // A calendar's choice of a date: the picker opens on it.
        [](double jd) { Selector()->SelectObject(nullptr, jd, nullptr); },
        [] {
            auto* picker = InterfaceScript::Instance()->timePicker.get();
            ASSERT_TRUE(picker && picker->Now);
            picker->Now->OnButtonClick.Raise(picker->Now);
        });
    ASSERT_TRUE(ran);
    ExpectBackToNow(b);
}

TEST_F(SkyCoreNow, ASearchChoosingASatelliteWhoseElementsMissTheDateBringsTheClockBack) {
    SatelliteTestSupport::LeaveTheIssInTheCache(home_);
    bool ran = false;
    std::shared_ptr<Morvane::Sky::Satellite> iss;
    const BackToNow b = RunBackToNow(
        ran,
        [&] {
            iss = std::dynamic_pointer_cast<Morvane::Sky::Satellite>(Selection()->FindByName("ISS (ZARYA)"));
            return iss != nullptr;
        },
        // A day past the end of its elements' span, further out than five days.
        [&](double jd) { Clock()->Jd(std::max(jd, iss->MaxInterval(Clock()->NowJd()) + 1)); },
        [&] {
            ASSERT_TRUE(iss) << "the ISS is in the sky";
            ASSERT_FALSE(iss->IsValidTimeInterval(Clock()->NowJd(), Clock()->Jd())) << "its elements miss the date";
            auto* search = InterfaceScript::Instance()->SearchProvider();
            ASSERT_TRUE(search);
            search->SelectItem(search->GetOrCreateItem(iss));
        });
    ASSERT_TRUE(ran);
    ExpectBackToNow(b);
}

struct FocusCase {
    bool autorotate;
    Engine::ScreenOrientation before, after;
};

TEST_F(SkyCoreRun, AFocusChangeFollowsTheSystemsRotationSetting) {
    using O = Engine::ScreenOrientation;
    using Engine::Android::StandInSettings;
    const bool setting = StandInSettings::AutorotateSetting();
    const O orientation = Engine::Screen::orientation();
    // On: the screen turns with the device; off: it stays in the orientation it shows.
    const FocusCase cases[] = {{true, O::Portrait, O::AutoRotation},
                               {false, O::LandscapeRight, O::LandscapeRight},
                               {true, O::LandscapeLeft, O::AutoRotation},
                               {false, O::Portrait, O::Portrait}};
    std::vector<O> seen;
    const bool ran = RunSteps([&](int) {
        if (!player_) return true;
        for (const FocusCase& c : cases) {
            StandInSettings::SetAutorotateSetting(c.autorotate);
            Engine::Screen::SetOrientation(c.before);
            // The window loses the focus, then gains it back: each time the setting is read again.
            player_->SetFocus(seen.size() % 2 != 0);
            seen.push_back(Engine::Screen::orientation());
        }
        return true;
    });
    StandInSettings::SetAutorotateSetting(setting);
    Engine::Screen::SetOrientation(orientation);
    ASSERT_TRUE(ran);
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        EXPECT_EQ(seen[i], cases[i].after) << "case " << i;
    }
}

} // namespace
