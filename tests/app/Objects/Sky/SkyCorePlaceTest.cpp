// The sky core in the shipped app, started in process: a new place chosen for
// the observer keeps the viewed part of the sky in view, upright for the new
// zenith from the next frame, and keeps the settings for the next start.
#include "app/Interface/InterfaceScript.h"
#include "app/Objects/Sky/DezOdir.h"
#include "app/Objects/Sky/SkyViewerScript.h"
#include "app/Objects/Sky/States.h"
#include "common/LocationService/Location.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "math/Vector3D.h"
#include "sky/ILocationProvider.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/PlanetNavigator.h"
#include "tests/app/Objects/Sky/SkyCoreRunFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using Morvane::ServiceInitializer;
using Morvane::Noctilo::DezOdir;
using Morvane::Noctilo::InterfaceScript;
using Morvane::Noctilo::States;
using SkyCoreTestSupport::SkyCoreRun;
using Vector3D = Morvane::MathLib::Vector3D;

TEST_F(SkyCoreRun, ANewPlaceKeepsTheViewedSkyUprightAndSavesTheSettings) {
    double forwardMoved = 1, leanBefore = 0, leanAfter = 1;
    float saved = 0;
    const float magnitude = States::magnitude + 0.75f;
    Vector3D forward;
    bool moved = false;
    const bool ran = RunSteps([&](int) {
        auto* screen = InterfaceScript::Instance();
        auto* camera = screen->sky ? screen->sky->_skyViewer.get() : nullptr;
        auto* places = ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>();
        const auto navigator = DezOdir::navigator;
        if (!camera || !places || !navigator) return false;
        if (!moved) {
            forward = camera->Forward();
            // A setting changed but not yet written: the move writes it.
            States::magnitude = magnitude;
            // Three degrees away in latitude and longitude: the zenith turns under the view.
            const auto here = navigator->Observer()->CurrentLocation();
            places->CurrentLocation(std::make_shared<const Morvane::LocationService::Location>(
                here->Latitude > 0 ? here->Latitude - 3 : here->Latitude + 3, here->Longitude + 3, 0.0));
            saved = Morvane::PlayerPrefsEx::GetFloat("Magnitude", 0.0f);
            leanBefore = std::fabs(
                Vector3D::Dot(Vector3D::Cross(camera->Forward(), navigator->Up()).normalized(), camera->Up()));
            moved = true;
            return false;
        }
        // The next frame's step has turned the view upright for the new zenith.
        forwardMoved = (camera->Forward() - forward).magnitude();
        const Vector3D normal = Vector3D::Cross(camera->Forward(), navigator->Up()).normalized();
        leanAfter = std::fabs(Vector3D::Dot(normal, camera->Up()));
        return true;
    });
    ASSERT_TRUE(ran);
    EXPECT_LT(forwardMoved, 1e-6) << "the view keeps its direction among the stars";
    EXPECT_GT(leanBefore, 1e-3) << "the move turns the zenith away from the view's up";
    EXPECT_LT(leanAfter, 1e-9) << "the view is rolled upright for the new zenith";
    EXPECT_FLOAT_EQ(saved, magnitude) << "the settings are written when the place changes";
}

} // namespace
