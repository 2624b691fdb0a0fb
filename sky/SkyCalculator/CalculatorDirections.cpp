/*
 * Finds when an object stands at a given altitude, azimuth or both by turning its position into
 * functions of the date and handing these to one inverse search. The three searches share a path:
 * InverseFor supplies the object and the search instance, Bound ties the object to the current
 * navigator, and the resulting functions go on together with that navigator.
 */
#include "sky/SkyCalculator/Calculator.h"

#include "sky/Objects/SkyObject.h"

namespace Morvane::Sky::SkyCalculator {

namespace {

// The object's corrected altitude and azimuth as functions of the date.
struct Bound {
    SkyObjectPtr object;
    std::shared_ptr<INavigator> navigator;
    AzimuthAltitudeInverseCalculator::Function Altitude() const {
        // The lambda holds its own shared pointers, so it stays valid after the Bound is gone.
        // Both are dereferenced unchecked and must be set.
        return [o = object, n = navigator](double jdUtc) { return o->GetCorrectedAltitude(jdUtc, *n); };
    }
    AzimuthAltitudeInverseCalculator::Function Azimuth() const {
        return [o = object, n = navigator](double jdUtc) { return o->GetAzimuth(jdUtc, *n); };
    }
};

} // namespace

// The returned pointer stays owned by this Calculator. Callers test only that pointer, since
// object is filled on success.
AzimuthAltitudeInverseCalculator* Calculator::InverseFor(const CalendarEventObject& eventObject, SkyObjectPtr& object) {
    if (!navigator_ || !skyObjectCache_) return nullptr;
    object = skyObjectCache_->Get(eventObject);
    if (!object) return nullptr;
    // Created after the lookup succeeds, then reused for every later object.
    if (!inverseCalculator_) inverseCalculator_ = std::make_shared<AzimuthAltitudeInverseCalculator>();
    return inverseCalculator_.get();
}

Calculator::Ranges Calculator::JdByAltitude(const CalendarEventObject& eventObject, double jdUtc, double period,
                                            double targetAltitude, double tolerance) {
    SkyObjectPtr object;
    auto* inverse = InverseFor(eventObject, object);
    if (!inverse) return std::nullopt;
    // A non-null inverse implies that object and navigator_ are set, as Bound needs.
    const Bound bound{object, navigator_};
    return inverse->JdByAltitude(*navigator_, bound.Altitude(), jdUtc, period, targetAltitude, tolerance);
}

Calculator::Ranges Calculator::JdByAzimuth(const CalendarEventObject& eventObject, double jdUtc, double period,
                                           double targetAzimuth, double tolerance) {
    SkyObjectPtr object;
    auto* inverse = InverseFor(eventObject, object);
    if (!inverse) return std::nullopt;
    const Bound bound{object, navigator_};
    return inverse->JdByAzimuth(*navigator_, bound.Azimuth(), jdUtc, period, targetAzimuth, tolerance);
}

Calculator::Ranges Calculator::JdByAzimuthAltitude(const CalendarEventObject& eventObject, double jdUtc, double period,
                                                   double targetAzimuth, double azimuthTolerance, double targetAltitude,
                                                   double altitudeTolerance) {
    SkyObjectPtr object;
    auto* inverse = InverseFor(eventObject, object);
    if (!inverse) return std::nullopt;
    const Bound bound{object, navigator_};
    // Azimuth precedes altitude; both functions have the same type, so swapping them would still
    // compile.
    return inverse->JdByAzimuthAltitude(*navigator_, bound.Azimuth(), bound.Altitude(), jdUtc, period, targetAzimuth,
                                        azimuthTolerance, targetAltitude, altitudeTolerance);
}

} // namespace Morvane::Sky::SkyCalculator
