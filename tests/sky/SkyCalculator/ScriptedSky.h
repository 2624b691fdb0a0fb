/*
 * Supplies sky objects whose altitude and position come from lambdas, and a calculator that shares
 * its cache with the test and has no catalogue behind it. A test adds an object under a calendar
 * key, sets its functions and then runs the calculator, which finds the scripted object in place
 * of a built one.
 */
#pragma once
#include "sky/Objects/SkyObject.h"
#include "sky/SkyCalculator/Calculator.h"
#include "tests/sky/Objects/FakeNavigator.h"

#include <functional>
#include <memory>

namespace SkyTestSupport {

// A sky object whose corrected altitude (degrees) and position are given as
// functions of the date.
class ScriptedObject : public Morvane::Sky::SkyObject {
public:
    // Replace these after Add; until then the object stays at a constant 0 degrees.
    std::function<double(double)> altitude = [](double) { return 0.0; };
    std::function<Vector3D(double)> position = [](double) { return Vector3D(0, 0, 1); };

    Morvane::Sky::SkyObjectType type() const override { return Morvane::Sky::SkyObjectType::Planet; }
    double GetMagnitude(Morvane::Sky::SolarObject*, double, Morvane::Sky::INavigator&) override { return 0; }
    double GetCorrectedAltitude(double jd, Morvane::Sky::INavigator&) override { return altitude(jd); }
    // Both altitudes read the same function, so a test can't tell which one the calculator asked
    // for.
    double GetAltitude(double jd, Morvane::Sky::INavigator&) override { return altitude(jd); }
    Vector3D GetPosition(double jd, Morvane::Sky::INavigator&) override { return position(jd); }
};

// A calculator over a cache without catalogue, placed with a fixed navigator.
struct ScriptedCalculator {
    std::shared_ptr<Morvane::Sky::SkyCalculator::SkyObjectCache> cache =
        std::make_shared<Morvane::Sky::SkyCalculator::SkyObjectCache>(nullptr);
    // The cache is declared first because members are initialised in that order and Create needs
    // it.
    std::unique_ptr<Morvane::Sky::SkyCalculator::Calculator> calculator =
        Morvane::Sky::SkyCalculator::Calculator::Create(cache);
    std::shared_ptr<FakeNavigator> navigator = std::make_shared<FakeNavigator>();

    ScriptedCalculator() {
        navigator->position = {0, 0, 0};
        calculator->SetLocation(std::make_shared<const Morvane::LocationService::Location>(52.5, 13.4, 0), nullptr,
                                navigator);
    }
    // The caller gets the object that went into the cache, so functions set later take effect
    // there too.
    std::shared_ptr<ScriptedObject> Add(const Morvane::Sky::SkyCalculator::CalendarEventObject& key) {
        auto object = std::make_shared<ScriptedObject>();
        cache->Add(key.Type(), key.Number(), object);
        return object;
    }
};

} // namespace SkyTestSupport
