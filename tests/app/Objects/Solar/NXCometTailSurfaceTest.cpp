/*
 * Checks how much a comet's coma is enlarged for its brightness, first as a plain function of
 * magnitude and then through a surface. The surface takes its comet and date from its own fields
 * and the navigator from the shared DezOdirBase, so the second test installs a navigator there and
 * resets it afterwards.
 */
#include "app/Objects/Solar/NXCometTailSurface.h"

#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Solar/SolarObject.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using Morvane::Noctilo::NXCometTailSurface;

// A comet whose brightness the test sets; it remembers the date it was asked for.
class FixedMagnitudeComet : public Morvane::Sky::SolarObject {
public:
    FixedMagnitudeComet() : SolarObject(9001, Morvane::Sky::SkyObjectType::Comet, "C/1", nullptr, 5.0, false) {}
    double magnitude = 0, askedJd = 0;
    // Starts as true, so the test's EXPECT_FALSE can only pass once GetMagnitude has been called,
    // and called without a sun.
    bool askedWithSun = true;
    double GetMagnitude(SolarObject* sun, double jd, Morvane::Sky::INavigator&) override {
        askedWithSun = sun != nullptr;
        askedJd = jd;
        return magnitude;
    }
};

// Gives the same answers for every date, so a result cannot depend on the observer's motion.
class StillNavigator : public Morvane::Sky::INavigator {
public:
    Morvane::MathLib::Vector3D Position(double) override { return {}; }
    Morvane::MathLib::Vector3D Center(double) override { return {}; }
    Morvane::MathLib::Vector3D Forward(double) override { return {0, 0, 1}; }
    Morvane::MathLib::Vector3D Up(double) override { return {0, 1, 0}; }
    Morvane::MathLib::QuaternionD LookRotation(double) override { return Morvane::MathLib::QuaternionD::identity(); }
    Morvane::MathLib::QuaternionD PlanetLocalRotation(double) override {
        return Morvane::MathLib::QuaternionD::identity();
    }
};

TEST(NXCometTailSurface, BrightCometsGetALargerComa) {
    struct Case {
        double magnitude;
        float factor;
    };
    // The factor is 2 - magnitude / 4, kept between 1 and 2: magnitude 1 gives 1.75, while -3
    // would give 2.75 and is held at 2, and 9 would fall below 1 and is held at 1.
    for (const Case& c :
         {Case{-3, 2.0f}, Case{0, 2.0f}, Case{1, 1.75f}, Case{2, 1.5f}, Case{3, 1.25f}, Case{4, 1.0f}, Case{9, 1.0f}})
        EXPECT_FLOAT_EQ(NXCometTailSurface::CorrectionForMagnitude(c.magnitude), c.factor) << c.magnitude;
}

TEST(NXCometTailSurface, ReadsTheCometsMagnitudeAtItsDateFromTheSharedNavigator) {
    auto navigator = std::make_shared<StillNavigator>();
    Morvane::Sky::DezOdirBase::Instance().GetNavigator.Set([navigator] { return navigator; });
    auto comet = std::make_shared<FixedMagnitudeComet>();
    comet->magnitude = 2;
    NXCometTailSurface surface;
    surface.solarObject = comet;
    surface.jdUtc = 2461056.5;
    EXPECT_FLOAT_EQ(surface.ComaSizeCorrection(), 1.5f);
    EXPECT_EQ(comet->askedJd, 2461056.5);
    EXPECT_FALSE(comet->askedWithSun);
    // The plain comet-tail surface keeps its coma as computed.
    Morvane::Sky::CometTailSurface plain;
    plain.solarObject = comet;
    EXPECT_FLOAT_EQ(plain.ComaSizeCorrection(), 1.0f);
    Morvane::Sky::DezOdirBase::ResetForTests();
    // The comet still has magnitude 2, so the drop from 1.5 to 1 comes from the reset alone:
    // without the shared navigator the coma is left uncorrected.
    EXPECT_FLOAT_EQ(surface.ComaSizeCorrection(), 1.0f);
}

} // namespace
