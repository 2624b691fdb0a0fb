/*
 * Turns a satellite's two-line element set into a body moving about its parent, and answers where
 * it is, whether it can be seen and how bright it looks. Both the constructor and UpdateData store
 * MinJd and MaxJd first, because CreateBodyMath reads them as members to bound the model's time
 * span; TakeOrbit then installs the result. An empty span leaves no model, which Visibility treats
 * as below the horizon. Brightness and the shadow checks build on Visibility. The model records
 * propagation errors while it is evaluated, and ValidateOrbit collects them afterwards, clearing
 * IsValid.
 */
#include "sky/Objects/Satellites/Satellite.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <tuple>

#include "platform/Text/DotNetFormat.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/CrashReportHook.h"
#include "astronomy/OrbitCache.h"
#include "astronomy/TimeUtils.h"
#include "astronomy/bodies/SatelliteBodyMath.h"
#include "astronomy/norad/DecayException.h"
#include "astronomy/norad/ElementSet.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"
#include "sky/ITimeData.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/Satellites/SatelliteInterval.h"
#include "sky/Scene/IViewer.h"

namespace Morvane::Sky {

using Astronomy::AstroConstants;
using Astronomy::SatelliteBodyMath;
using MathLib::Vector3D;

namespace {

constexpr double kRadToDeg = 57.29577951308232;
// Step in days: 86400 s / 8640 = 10 s. VisibilityPeriods finds a change with this step and narrows
// it down with kOneSecond.
constexpr double kTenSeconds = 1.0 / 8640.0;
constexpr double kOneSecond = 1.0 / 86400.0;

bool Contains(const std::string& text, std::string_view part) { return text.find(part) != std::string::npos; }

// Gives 0 for anything that is not wholly a number once outer spaces are gone: " 5544 " gives
// 5544, while "", "12a" and a value too big for 32 bits give 0. Callers therefore cannot tell a
// bad text from a real 0.
std::int32_t ParseWhole(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops quietly at the first character it cannot use, so the end check is what
    // rejects "12a".
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}

// The error, the crash log and the crash reporter hear of a failure each in their own words.
void ReportFailure(const std::string& message, const std::exception& error) {
    Engine::Debug::LogError(message + " | " + error.what());
    Astronomy::CrashReportHook::Log(message);
    // Only the text survives: the error is wrapped in a new runtime_error, so the reporter does
    // not see its original type.
    Astronomy::CrashReportHook::RecordNonFatal(message, std::make_exception_ptr(std::runtime_error(error.what())));
}

const char* ErrorName(Astronomy::Norad::PropagationError kind) {
    using E = Astronomy::Norad::PropagationError;
    switch (kind) {
    case E::MeanEccentricity: return "MeanEccentricity";
    case E::MeanMotion: return "MeanMotion";
    case E::PerturbedEccentricity: return "PerturbedEccentricity";
    case E::SemiLatusRectum: return "SemiLatusRectum";
    case E::Decayed: return "Decayed";
    default: return "None";
    }
}

std::string UtcText(double jdUtc) {
    return Astronomy::AstroDate(jdUtc, Astronomy::AstronomyTimeZoneInfo::Utc()).ToString();
}

} // namespace

// Throws std::invalid_argument when the lines do not parse; Create turns that into a null result.
Satellite::Satellite(std::int32_t id_, std::int32_t noradId, std::string name_, std::string cosparId,
                     std::shared_ptr<SolarObject> earth, std::string line1, std::string line2,
                     std::optional<double> minJd, std::optional<double> maxJd)
    : MissionSolarObject(id_, name_, nullptr, DefaultRadius, true), earth_(earth) {
    MinJd = minJd;
    MaxJd = maxJd;
    auto [model, orbit] = CreateBodyMath(line1, line2, earth);
    TakeOrbit(std::move(model), std::move(orbit));
    type_ = SkyObjectType::Satellite;
    LaunchDate = ParseLaunchDate(line1);
    // The lines are moved only here, after CreateBodyMath and ParseLaunchDate have read them.
    Tle1 = std::move(line1);
    Tle2 = std::move(line2);
    NoradId = noradId;
    CosparId = std::move(cosparId);
    Type = SatelliteType(name);
    pixelSize = 10 * Utils::NotRoundedPixelScale(1);
    // Comes last because its report quotes NoradId and both element lines.
    ValidateOrbit();
}

Satellite::~Satellite() = default;

// Null means a missing record or parent, or a failed construction; only the latter is reported.
std::shared_ptr<Satellite> Satellite::Create(const std::shared_ptr<Data::Satellite>& record,
                                             const std::shared_ptr<SolarObject>& earth) {
    if (!record || !earth) return nullptr;
    try {
        // Throwing sends a record without elements down the same reporting path as one with
        // malformed lines.
        if (!record->Tle) throw std::invalid_argument("no element set");
        const auto& tle = *record->Tle;
        auto satellite =
            std::make_shared<Satellite>(record->Id, ParseWhole(record->NoradId), record->Name, record->CosparId, earth,
                                        tle.Line1, tle.Line2, tle.MinJd, tle.MaxJd);
        satellite->AdditionalInit(*record);
        return satellite;
    } catch (const std::exception& e) {
        ReportFailure(
            Engine::DotNetFormat::Format("Satellite.Create: ID={0} noradId={1} exception on Satellite creation: {2}",
                                         record->Id, record->NoradId, e.what()),
            e);
        return nullptr;
    }
}

void Satellite::AdditionalInit(const Data::Satellite& record) {
    std::optional<float> magnitude;
    if (record.IntrinsicMagnitude) magnitude = static_cast<float>(*record.IntrinsicMagnitude);
    AdditionalInit(magnitude, record.Model, ParseWhole(record.NoradId), record.CosparId,
                   record.SatelliteGroupIds ? *record.SatelliteGroupIds : std::vector<std::int32_t>{});
}

void Satellite::AdditionalInit(std::optional<float> magnitude, std::string model, std::int32_t noradId,
                               std::string cosparId, std::vector<std::int32_t> groupIds) {
    // Without a catalogue brightness the default stands in, so Magnitude has a number to work
    // from.
    StdMagnitude = magnitude.value_or(DEFAULT_STD_MAGNITUDE);
    ModelId = std::move(model);
    NoradId = noradId;
    CosparId = std::move(cosparId);
    SatelliteGroupIds = std::move(groupIds);
}

// A record without elements changes nothing at all, not even the name.
void Satellite::UpdateData(const std::shared_ptr<Data::Satellite>& record, const std::shared_ptr<SolarObject>& earth) {
    if (!record || !earth || !record->Tle) return;
    SolarObject::UpdateData(record.get(), DefaultRadius);
    const auto& tle = *record->Tle;
    UpdateData(record->Name, tle.Line1, tle.Line2, earth, tle.MinJd, tle.MaxJd);
    AdditionalInit(*record);
}

void Satellite::UpdateData(const std::string& newName, const std::string& line1, const std::string& line2,
                           const std::shared_ptr<SolarObject>& earth, std::optional<double> minJd,
                           std::optional<double> maxJd) {
    name = newName;
    LaunchDate = ParseLaunchDate(line1);
    Type = SatelliteType(newName);
    const auto keptMin = MinJd, keptMax = MaxJd;
    try {
        // The window of the new model follows the new dates.
        MinJd = minJd, MaxJd = maxJd;
        // If this throws, the old model, parent, element lines and IsValid stay in force, since
        // they are assigned only after it returns.
        auto [model, orbit] = CreateBodyMath(line1, line2, earth);
        TakeOrbit(std::move(model), std::move(orbit));
        earth_ = earth;
        // New elements get a fresh start: ValidateOrbit ignores the model while IsValid is false,
        // so an earlier failure would otherwise hide errors of the new one.
        IsValid = true;
        Tle1 = line1;
        Tle2 = line2;
    } catch (const std::exception& e) {
        MinJd = keptMin, MaxJd = keptMax;
        ReportFailure(
            Engine::DotNetFormat::Format("Satellite.UpdateData: ID={0} noradId={1} exception on Satellite update: {2}",
                                         id(), NoradId, e.what()),
            e);
    }
    MinJd = minJd;
    MaxJd = maxJd;
    ValidateOrbit();
}

void Satellite::UpdateData(const Satellite& other, const std::shared_ptr<SolarObject>& earth) {
    UpdateData(other.name, other.Tle1, other.Tle2, earth, other.MinJd, other.MaxJd);
    AdditionalInit(other.StdMagnitude, other.ModelId, other.NoradId, other.CosparId, other.SatelliteGroupIds);
}

// Has three outcomes: an exception for lines that do not parse, a pair of nulls for an empty time
// span, or a model with its orbit. It changes no members, so the caller decides when to install
// the result.
std::pair<std::shared_ptr<SatelliteBodyMath>, std::shared_ptr<SolarOrbit>>
Satellite::CreateBodyMath(const std::string& line1, const std::string& line2,
                          const std::shared_ptr<SolarObject>& earth) {
    std::string error;
    auto elements = Astronomy::Norad::ElementSet::Parse(name, line1, line2, &error);
    if (!elements) throw std::invalid_argument(error.empty() ? "malformed element set" : error);
    const double now = Astronomy::TimeUtils::GetNowJD();
    const double start = SatelliteInterval::MinInterval(MinJd, now);
    const double end = SatelliteInterval::MaxInterval(MaxJd, now);
    if (start > end) {
        // The record's dates lie wholly outside the span around now: the model
        // would be asked to run backwards, so the satellite gets none and stays hidden.
        Engine::Debug::LogWarning(Engine::DotNetFormat::Format(
            "Satellite.CreateBodyMath: ID={0} noradId={1} element set outside the valid window: {2} > {3}", id(),
            elements->CatalogNumber(), start, end));
        return {};
    }
    auto model = std::make_shared<SatelliteBodyMath>(Astronomy::Norad::Sgp4Orbit(*elements), start, end);
    // The orbit is given the same model object that is returned for bodyMath_, so ValidateOrbit
    // can see errors met while the orbit is evaluated.
    auto orbit = std::make_shared<SolarOrbit>(name, earth, model, false, 1.0);
    return {model, orbit};
}

void Satellite::TakeOrbit(std::shared_ptr<SatelliteBodyMath> model, std::shared_ptr<SolarOrbit> orbit) {
    bodyMath_ = std::move(model);
    std::vector<std::shared_ptr<SolarOrbit>> orbits;
    // A null orbit becomes an empty list, not a list holding a null.
    if (orbit) orbits.push_back(std::move(orbit));
    Orbits(std::move(orbits));
    // Drops the cached date, or GetPosition could go on returning a Position computed from the
    // former elements.
    CachedJd = 0;
}

// earth_ is a weak reference, so this is null once nothing else owns the parent.
std::shared_ptr<SolarObject> Satellite::Earth() const { return earth_.lock(); }

// The first match wins, so the order matters: "DELTA 1 R/B DEB" is debris although it also
// contains "R/B", and debris of a Starlink is not STARLINK. Matching is by case-sensitive
// substring.
Satellite::BodyType Satellite::SatelliteType(const std::string& name) {
    for (auto part : {"DEB", "COOLANT", "SHROUD", "WESTFORD NEEDLES"})
        if (Contains(name, part)) return BodyType::DEBRIS;
    for (auto part : {"R/B", "AKM", "PKM"})
        if (Contains(name, part)) return BodyType::ROCKET_BODY;
    if (Contains(name, "NAVSTAR")) return BodyType::GPS;
    if (Contains(name, "STARLINK")) return BodyType::STARLINK;
    return BodyType::PAYLOAD;
}

const char* Satellite::BodyTypeName(BodyType type) {
    switch (type) {
    case BodyType::PAYLOAD: return "PAYLOAD";
    case BodyType::DEBRIS: return "DEBRIS";
    case BodyType::ROCKET_BODY: return "ROCKET_BODY";
    case BodyType::STARLINK: return "STARLINK";
    case BodyType::GPS: return "GPS";
    default: return "UNKNOWN";
    }
}

std::int32_t Satellite::GetNoradID(const std::string& line) {
    // Takes the five characters after the line number and its space: "1 25544U 98067A" gives
    // 25544. A shorter line gives 0.
    return line.size() >= 7 ? ParseWhole(std::string_view(line).substr(2, 5)) : 0;
}

// Returns only the launch year, read from the two digits at index 9: "1 25544U 98067A" gives
// "1998". Digits 00 to 39 become 2000 to 2039, and 40 to 99 become 1940 to 1999. A short line or a
// blank designator gives an empty string.
std::string Satellite::ParseLaunchDate(const std::string& line1) {
    if (line1.size() < 11) return {};
    const std::string digits = line1.substr(9, 2);
    // Keeps blanks away from std::stoi, which would throw on them. The casts are needed because
    // isdigit is undefined for negative char values.
    if (!std::isdigit(static_cast<unsigned char>(digits[0])) || !std::isdigit(static_cast<unsigned char>(digits[1])))
        return {};
    return (std::stoi(digits) < 40 ? "20" : "19") + digits;
}

// --- validity and clock speed

double Satellite::MinInterval(double nowJd) { return SatelliteInterval::MinInterval(*this, nowJd); }

double Satellite::MaxInterval(double nowJd) { return SatelliteInterval::MaxInterval(*this, nowJd); }

bool Satellite::IsValidTimeInterval(double nowJd, double jdUtc) {
    return SatelliteInterval::IsValidTimeInterval(*this, nowJd, jdUtc);
}

// The limit scales with the orbital period, so a low, quick orbit allows a smaller clock step than
// a high one. The tracked satellite has its own share.
double Satellite::TopSpeed(const ITimeData& timeData, const SkyObject* tracked) {
    const double share = tracked == this ? VALID_SELECTED_TOP_SPEED : VALID_TOP_SPEED;
    return share * Period(timeData.NowJd());
}

bool Satellite::IsValidTime(const ITimeData& timeData, const IViewer& viewer) {
    // The local keeps the tracked object alive while its raw pointer is in use.
    const auto tracked = viewer.TrackedObject();
    return IsValidTime(timeData, viewer, tracked.get());
}

bool Satellite::IsValidTime(const ITimeData& timeData, const IViewer&, const SkyObject* tracked) {
    // Both must hold: the shown date lies in the satellite's interval around now, and the clock
    // step is within TopSpeed. The absolute value applies the same limit to a clock running
    // backwards.
    return IsValidTimeInterval(timeData.NowJd(), timeData.Jd()) &&
           std::fabs(timeData.JdStep()) <= TopSpeed(timeData, tracked);
}

// --- visibility and brightness

Satellite::VisibilityType Satellite::ShadowType(const Vector3D& s, const Vector3D& u) {
    // The apparent angular radii of the Earth and the Sun from the satellite, in radians; s and u
    // must both be in kilometres. For |s| = 6778 km rhoE is about 70.2 degrees. The clamp keeps
    // asin defined if the distance is below the radius.
    const double rhoE = std::asin(std::min(1.0, AstroConstants::EarthRadiusKM / s.magnitude()));
    const double rhoS = std::asin(std::min(1.0, kSunRadiusKm / u.magnitude()));
    const double cosine = std::fabs(Vector3D::Dot(s, u)) / (s.magnitude() * u.magnitude());
    // Rounding can lift the cosine just above 1, where acos would return NaN.
    const double theta = std::acos(std::min(1.0, cosine));
    // With rhoE at 70.2 and rhoS at 0.27 degrees, a theta below about 69.9 gives Night, one from
    // there to about 70.5 gives Penumbral, and a larger one Visible.
    if (rhoE > rhoS && theta < rhoE - rhoS) return VisibilityType::Night;
    if (std::fabs(rhoE - rhoS) < theta && theta < rhoE + rhoS) return VisibilityType::Penumbral;
    if (theta < rhoS - rhoE && rhoE < rhoS) return VisibilityType::Annular;
    return VisibilityType::Visible;
}

// Gives one answer by precedence: a risen Sun hides the satellite whatever its place, then the
// horizon is checked, and only then the shadow.
Satellite::VisibilityType Satellite::Visibility(double jdUtc, INavigator& navigator, SkyObject* sun) {
    // The SunAltitude callback, when set, wins over the sun object; with neither, -90 makes it
    // count as night.
    const double sunAltitude =
        SunAltitude ? SunAltitude(jdUtc) : (sun ? sun->GetCorrectedAltitude(jdUtc, navigator) : -90);
    if (sunAltitude > 0) return VisibilityType::Sun;
    // Without a model (an empty window) the satellite is nowhere to be seen.
    if (!bodyMath_ || GetCorrectedAltitude(jdUtc, navigator) <= 0) return VisibilityType::BelowHorizon;
    if (!sun) return VisibilityType::Visible;
    // The shadow falls on the satellite where it is, not where the sky's observer is shown it.
    const Vector3D s =
        (GetPosition(jdUtc, navigator) - ObserverShift(jdUtc, navigator)) * AstroConstants::EarthRadiusKM;
    // Subtracting s makes this the vector from the satellite to the Sun, as ShadowType expects.
    // Positions are in Earth radii, hence the scaling.
    const Vector3D u = sun->GetPosition(jdUtc, navigator) * AstroConstants::EarthRadiusKM - s;
    return ShadowType(s, u);
}

// Splits the span into adjoining periods of constant visibility, the last one cut at toJd; an
// empty or reversed span gives none. A change that comes and goes between two ten-second samples
// can be missed.
std::vector<Satellite::VisibilityPeriod> Satellite::VisibilityPeriods(double fromJd, double toJd, INavigator& navigator,
                                                                      SkyObject* sun) {
    std::vector<VisibilityPeriod> periods;
    VisibilityType kind = Visibility(fromJd, navigator, sun);
    // The first date after `from`, in steps of `step`, whose visibility is not `kind`. The coarse
    // scan stops short of `limit`; the fine one ends on it, where the coarse scan saw the change.
    auto scan = [&](double from, double limit, double step, bool includeLimit) {
        for (int i = 1;; ++i) {
            // Multiplying from the start, not adding step by step, keeps rounding errors from
            // piling up.
            double t = from + i * step;
            if (t >= limit) {
                if (!includeLimit) break;
                t = limit;
            }
            const VisibilityType v = Visibility(t, navigator, sun);
            if (v != kind) return std::pair{t, v};
            // The exact comparison works because t was assigned from limit just above.
            if (t == limit) break;
        }
        return std::pair{limit, kind};
    };
    while (fromJd < toJd) {
        auto [change, next] = scan(fromJd, toJd, kTenSeconds, false);
        // If the coarse scan sees a change at 30 s that happened at 23.4 s, this pass tests each
        // second from the period's start and settles on 24 s. It is skipped when no change was
        // seen before toJd.
        if (change < toJd) std::tie(change, next) = scan(fromJd, change, kOneSecond, true);
        periods.push_back({fromJd, change - fromJd, kind});
        fromJd = change;
        kind = next;
    }
    return periods;
}

bool Satellite::CheckInEarthShadow(double jdUtc, INavigator& navigator, SkyObject* sun) {
    // True for every answer except Visible, so daylight, penumbra and a satellite below the
    // horizon count too.
    return Visibility(jdUtc, navigator, sun) != VisibilityType::Visible;
}

bool Satellite::CheckIntervalInEarthShadow(double fromJd, double toJd, INavigator& navigator, SkyObject* sun) {
    const auto periods = VisibilityPeriods(fromJd, toJd, navigator, sun);
    // An empty span has no periods and so gives true.
    return std::none_of(periods.begin(), periods.end(),
                        [](const VisibilityPeriod& p) { return p.type == VisibilityType::Visible; });
}

// A Starlink depends on range alone: 5.93 at 1000 km, about 4.63 at 550 km. For the others
// stdMagnitude is the brightness at 1000 km and half lit: k = 0.5 gives 2.5 * log10(2000000),
// about 15.75, which cancels the constant.
float Satellite::Magnitude(BodyType type, float stdMagnitude, float rangeKm, double phaseRad) {
    if (type == BodyType::STARLINK) return static_cast<float>(5 * std::log10(rangeKm / 1000.0) + 5.93);
    // The lit fraction of the disc: 1 at phase 0, 0 at 180 degrees. The floor prevents a division
    // by zero there.
    const double k = std::max(0.000001, (1 + std::cos(phaseRad)) / 2);
    return static_cast<float>(stdMagnitude - 15.75 + 2.5 * std::log10(double(rangeKm) * rangeKm / k));
}

double Satellite::GetMagnitude(SolarObject* sun, double jdUtc, INavigator& navigator) {
    if (Visibility(jdUtc, navigator, sun) != VisibilityType::Visible) return kInvisibleMagnitude;
    const Vector3D satellite = GetPosition(jdUtc, navigator);
    const Vector3D observer = navigator.Position(jdUtc);
    // GetPosition adds ObserverShift to the satellite, and subtracting navigator.Position takes it
    // off again, so the range is measured from the ellipsoid position.
    const auto range = static_cast<float>((satellite - observer).magnitude() * AstroConstants::EarthRadiusKM);
    double phase = 0;
    // The phase is the angle at the satellite between the Sun and the observer. Without a Sun it
    // stays 0, which means fully lit.
    if (sun) phase = Vector3D::Angle(sun->GetPosition(jdUtc, navigator) - satellite, observer - satellite);
    return Magnitude(Type, StdMagnitude, range, phase);
}

// --- positions

Vector3D Satellite::GetPosition(double jdUtc, const Vector3D& zeroPoint) {
    // A non-zero zeroPoint is not subtracted here; it only selects the position relative to the
    // parent.
    Vector3D p = zeroPoint == Vector3D::zero() ? SolarObject::GetPosition(jdUtc, zeroPoint) : LocalPosition(jdUtc);
    // Has to follow the computation, since evaluating the model is what can record an error.
    ValidateOrbit();
    return p;
}

Vector3D Satellite::ObserverShift(double jdUtc, INavigator& navigator) {
    return navigator.Position(jdUtc) - navigator.EllipsoidPosition(jdUtc);
}

Vector3D Satellite::GetPosition(double jdUtc, INavigator& navigator) {
    // Position already includes the observer shift, so it is returned as it is. Only the exact
    // same date matches.
    if (CachedJd == jdUtc) return Position;
    return GetPosition(jdUtc, navigator.Center(jdUtc)) + ObserverShift(jdUtc, navigator);
}

void Satellite::UpdatePosition(double jdUtc, INavigator& navigator) {
    // Relies on RealPosition being current, so UpdateRealPosition has to run first for the same
    // date.
    Position = RealPosition - navigator.Center(jdUtc) + ObserverShift(jdUtc, navigator);
}

void Satellite::UpdateRealPosition(double jdUtc, INavigator&) { RealPosition = GetPosition(jdUtc, Vector3D::zero()); }

Vector3D Satellite::HeliocentricEclipticParentPosition(const SolarOrbit& orbit, double jdUtc) {
    // The base method is passed the date in TDB, while the rest of this class works in UTC.
    return SolarObject::HeliocentricEclipticParentPosition(orbit, Astronomy::AstroDate::JDtoTDB(jdUtc));
}

// Returns degrees. A distance equal to 1.5 * kSurfaceRadius * aspect gives 2 * 45 = 90, and atan2
// copes with a distance of zero. An unknown screen size counts as square.
double Satellite::TargetFov(const Vector3D& from, double jdUtc, INavigator& navigator) {
    const double w = Engine::Screen::width(), h = Engine::Screen::height();
    const double aspect = w > 0 && h > 0 ? std::max(w, h) / std::min(w, h) : 1.0;
    return 2 * std::atan2(1.5 * kSurfaceRadius * aspect, Vector3D::Distance(from, GetPosition(jdUtc, navigator))) *
           kRadToDeg;
}

// Reports a failing model once: clearing IsValid makes later calls return early until UpdateData
// installs new elements.
void Satellite::ValidateOrbit() {
    if (!bodyMath_ || !IsValid || !bodyMath_->Error()) return;
    IsValid = false;
    const auto& error = *bodyMath_->Error();
    const std::string a =
        Engine::DotNetFormat::Format("Id: {0}, noradId: {1}, error: {2}", id(), NoradId, ErrorName(error.kind));
    const std::string b = Engine::DotNetFormat::Format("Wrong Satellite position: {0}, date: {1}, tle1: {2}, tle2: {3}",
                                                       a, UtcText(error.jdUtc), Tle1, Tle2);
    Astronomy::CrashReportHook::Log(b);
    // DecayException carries the time since the element epoch in minutes: a failure half a day
    // after it gives 0.5 * 1440 = 720. It is used for every error kind; the text in a names the
    // actual one.
    Astronomy::CrashReportHook::RecordNonFatal(
        a, std::make_exception_ptr(
               Astronomy::Norad::DecayException((error.jdUtc - bodyMath_->Orbit(error.jdUtc).EpochJd()) * 1440.0)));
    Engine::Debug::LogError(b);
}

} // namespace Morvane::Sky
