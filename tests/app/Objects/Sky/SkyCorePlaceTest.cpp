// The sky core in the shipped app, started in process: a new place chosen for
// the observer keeps the viewed part of the sky in view, upright for the new
// zenith, and keeps the settings for the next start.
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
    double forwardMoved = 1, leanAfter = 1;
    float saved = 0;
    const float magnitude = States::magnitude + 0.75f;
    const bool ran = RunSteps([&](int) {
        auto* screen = InterfaceScript::Instance();
        auto* camera = screen->sky ? screen->sky->_skyViewer.get() : nullptr;
        auto* places = ServiceInitializer::Instance<Morvane::Sky::ILocationProvider>();
        const auto navigator = DezOdir::navigator;
        if (!camera || !places || !navigator) return false;
        const auto lean = [&] {
            const Vector3D normal = Vector3D::Cross(camera->Forward(), navigator->Up()).normalized();
            return std::fabs(Vector3D::Dot(normal, camera->Up()));
        };
        const Vector3D forward = camera->Forward();
        // A setting changed but not yet written: the move writes it.
        States::magnitude = magnitude;
        // From wherever the run stands to the far side of the Earth.
        const auto here = navigator->Observer()->CurrentLocation();
        places->CurrentLocation(std::make_shared<const Morvane::LocationService::Location>(
            -here->Latitude, here->Longitude > 0 ? here->Longitude - 180 : here->Longitude + 180, 0.0));
        forwardMoved = (camera->Forward() - forward).magnitude();
        leanAfter = lean();
        saved = Morvane::PlayerPrefsEx::GetFloat("Magnitude", 0.0f);
        return true;
    });
    ASSERT_TRUE(ran);
    EXPECT_LT(forwardMoved, 1e-9) << "the view keeps its direction among the stars";
    EXPECT_LT(leanAfter, 1e-9) << "the view is rolled upright for the new zenith";
    EXPECT_FLOAT_EQ(saved, magnitude) << "the settings are written when the place changes";
}

} // namespace
