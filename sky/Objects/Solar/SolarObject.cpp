/*
 * Finds where a solar body stands, how it is turned and how it is lit, from a list of orbits each
 * tied to a span of dates. OrbitByJd picks the orbit, and positions add up along the parent chain
 * to a heliocentric place, from which the navigator's centre is subtracted. UpdatePositions stores
 * the results for one date, and the getters return them while date and light-time setting match.
 * Phase, shadow, size and zoom methods build on those getters. Lengths are in Earth radii and
 * angles in radians unless a method converts them.
 */
#include "sky/Objects/Solar/SolarObject.h"

#include "astronomy/AstroConstants.h"
#include "astronomy/AstroDate.h"
#include "astronomy/OrbitCache.h"
#include "astronomy/Refraction.h"
#include "astronomy/TimeUtils.h"
#include "astronomy/bodies/IBodyMath.h"
#include "platform/Core/Screen.h"
#include "sky/Data/Data.h"
#include "sky/DezOdirBase.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/Solar/MagnitudeLaws.h"
#include "sky/Objects/TrajectoryFactories.h"
#include "sky/Scene/IViewer.h"

#include <algorithm>
#include <cmath>

namespace Morvane::Sky {

using Astronomy::AstroConstants;
using MathLib::QuaternionD;
using MathLib::Vector3D;

namespace {

constexpr double kPi = 3.141592653589793;
constexpr double kRadToDeg = 57.29577951308232;
// The single-precision degrees-per-radian of the rise and set correction.
constexpr double kRadToDegSingle = 57.295780181884766;
constexpr double kCometMinRadius = 0.007848061528802385; // 50 km
// Caps the step in LocalRotationAt at a thousandth of this, 10,000 days.
constexpr double kLongestPeriod = 10000000.0;            // days, as the trajectory layer

int Sign(double v) { return v > 0 ? 1 : (v < 0 ? -1 : 0); }

// Law of cosines: the cosine of the angle opposite c, the three sides given squared.
double CosineOfAngle(double a2, double b2, double c2) { return (a2 + b2 - c2) / (2 * std::sqrt(a2 * b2)); }

} // namespace

// The radius comes in kilometres and is kept in Earth radii, the unit of the positions. A null
// orbit is dropped, and an object without orbits stands at the origin.
SolarObject::SolarObject(std::int32_t id_, SkyObjectType type, std::string name_, std::shared_ptr<SolarOrbit> orbit,
                         double radiusKm, bool isMoon)
    : IsMoon(isMoon), Radius(radiusKm * AstroConstants::EarthRadiusKMInverse), type_(type) {
    id(id_);
    name = std::move(name_);
    if (orbit) orbits_.push_back(std::move(orbit));
}

SolarObject::~SolarObject() = default;

double SolarObject::CalculationTime(double jdUtc) const { return Astronomy::AstroDate::JDtoTDB(jdUtc); }

// The current orbit is tried first, then the first match in list order. When no span holds the
// date, the last orbit found stays in use, so the answer can depend on earlier calls; it is null
// only if nothing has matched since the list was set.
std::shared_ptr<SolarOrbit> SolarObject::OrbitByJd(double jdTdb) {
    if (currentOrbit_ && currentOrbit_->IsInside(jdTdb)) return currentOrbit_;
    for (const auto& o : orbits_)
        if (o && o->IsInside(jdTdb)) {
            currentOrbit_ = o;
            break;
        }
    return currentOrbit_;
}

void SolarObject::Orbits(std::vector<std::shared_ptr<SolarOrbit>> orbits) {
    orbits_ = std::move(orbits);
    // Without this, OrbitByJd could go on returning an orbit of the old list.
    currentOrbit_.reset();
}

// Relative to the parent, not the Sun, and zero when no orbit applies. Takes TDB; LocalPosition
// converts from UTC first.
Vector3D SolarObject::EclipticPosition(double jdTdb) {
    const auto o = OrbitByJd(jdTdb);
    return o && o->orbit ? o->orbit->GetPositionFromCache(jdTdb) : Vector3D::zero();
}

Vector3D SolarObject::HeliocentricEclipticParentPosition(const SolarOrbit& orbit, double jdTdb) {
    return orbit.parent ? orbit.parent->HeliocentricEclipticPosition(jdTdb) : Vector3D::zero();
}

// Climbs the parents by recursion, each choosing its own orbit for the same date: a moon's place
// is its offset from the planet plus the planet's offset from the Sun. The parent links must
// therefore not form a loop.
Vector3D SolarObject::HeliocentricEclipticPosition(double jdTdb) {
    const auto o = OrbitByJd(jdTdb);
    if (!o || !o->orbit) return Vector3D::zero();
    Vector3D p = o->orbit->GetPositionFromCache(jdTdb);
    if (o->parent) p += HeliocentricEclipticParentPosition(*o, jdTdb);
    return p;
}

Vector3D SolarObject::LocalPosition(double jdUtc) { return EclipticPosition(CalculationTime(jdUtc)); }

Vector3D SolarObject::GetPosition(double jdUtc, const Vector3D& zeroPoint) {
    // RealPosition is heliocentric, so it answers only for a zero origin and exactly the stored
    // date.
    if (CachedJd == jdUtc && zeroPoint == Vector3D::zero()) return RealPosition;
    return HeliocentricEclipticPosition(CalculationTime(jdUtc)) - zeroPoint;
}

Vector3D SolarObject::GetPosition(double jdUtc, INavigator& navigator) {
    const bool lightTime = DezOdirBase::SimulateLightSpeed();
    // The light-time setting is part of the key, since switching it moves the body at an unchanged
    // date. The navigator is not, so Position belongs to the one last given to UpdatePositions.
    if (cachedSimulateLightSpeed_ == lightTime && CachedJd == jdUtc) return Position;
    if (!lightTime) return GetPosition(jdUtc, navigator.Center(jdUtc));
    // Both ends when the light left: the light time with the aberration of the home planet's
    // motion, as the eye sees the body (the home planet's place now would leave up to 20 arcseconds).
    const double at = jdUtc - LightSpeedTimeCorrection(jdUtc, navigator);
    // The Sun is the origin, so its place is the reversed centre, taken at the earlier time.
    if (IsSun()) return -navigator.Center(at);
    return GetPosition(at, navigator.Center(at));
}

Vector3D SolarObject::GetDirection(const IViewer& viewer, double jdUtc, INavigator& navigator) {
    const Vector3D from = viewer.Position();
    if (CachedJd == jdUtc && cachedViewerPosition_ == from) return Direction;
    return GetDirection(from, jdUtc, navigator);
}

// Days for light to reach the home planet's centre, from the distance at jdUtc in a single pass: a
// body 2 AU away gets twice LightTimePerAu. It is 0 with the setting off, so callers can subtract
// it unconditionally.
double SolarObject::LightSpeedTimeCorrection(double jdUtc, INavigator& navigator) {
    if (!DezOdirBase::SimulateLightSpeed()) return 0;
    const Vector3D helio = HeliocentricEclipticPosition(CalculationTime(jdUtc));
    return Vector3D::Distance(helio, navigator.Center(jdUtc)) / AstroConstants::AU * LightTimePerAu;
}

void SolarObject::UpdatePosition(double jdUtc, INavigator& navigator) { Position = GetPosition(jdUtc, navigator); }

void SolarObject::UpdateRealPosition(double jdUtc, INavigator&) { RealPosition = GetPosition(jdUtc, Vector3D::zero()); }

void SolarObject::UpdatePositions(double jdUtc, INavigator& navigator, const IViewer* viewer) {
    UpdateRealPosition(jdUtc, navigator);
    UpdatePosition(jdUtc, navigator);
    // The keys are stored after both positions. Set earlier, they would make GetPosition hand back
    // the previous date's values as if they were new.
    CachedJd = jdUtc;
    cachedSimulateLightSpeed_ = DezOdirBase::SimulateLightSpeed();
    if (viewer) {
        const Vector3D from = viewer->Position();
        Direction = GetDirection(from, jdUtc, navigator);
        cachedViewerPosition_ = from;
    }
}

void SolarObject::UpdateData(const Data::SkyObject* record, double radiusKm) {
    if (!record) return;
    name = record->Name;
    Radius = radiusKm * AstroConstants::EarthRadiusKMInverse;
    // Date 0 marks the stored positions as stale, and dropping the trajectories has them built
    // again on the next request.
    CachedJd = 0;
    ResetTrajectoryObject();
    usualTrajectory_.reset();
}

// An explicitly set trajectory wins. Otherwise the usual one is made on first use and kept; if no
// factory is installed the result is null and the next call tries again.
std::shared_ptr<ITrajectoryObject> SolarObject::TrajectoryObject() const {
    if (auto set = SkyObject::TrajectoryObject()) return set;
    if (!usualTrajectory_) usualTrajectory_ = const_cast<SolarObject*>(this)->CreateUsualTrajectoryObject();
    return usualTrajectory_;
}

std::shared_ptr<ITrajectoryObject> SolarObject::CreateUsualTrajectoryObject() {
    const auto& make = TrajectoryFactories::Installed().usual;
    return make ? make(*this) : nullptr;
}

// The field of view in degrees that frames the body; a moon is framed at its parent's radius. The
// point from must be relative to the navigator's centre, as GetPosition is.
double SolarObject::TargetFov(const Vector3D& from, double jdUtc, INavigator& navigator) {
    double r = SurfaceRadiusAtMaximalZoom();
    if (IsMoon) {
        const auto parent = Parent(jdUtc);
        if (parent) r = parent->Radius;
    }
    const double w = Engine::Screen::width(), h = Engine::Screen::height();
    // Widens the margin by the screen's aspect: 1920 by 1080 gives 1.5 * 1920 / 1080 = 2.67. A
    // screen without size falls back to 1.5, avoiding a division by zero.
    const double k = w > 0 && h > 0 ? 1.5 * std::max(w, h) / std::min(w, h) : 1.5;
    return 2 * std::atan2(r * k, Vector3D::Distance(GetPosition(jdUtc, navigator), from)) * kRadToDeg;
}

double SolarObject::GetMagnitude(SolarObject*, double jdUtc, INavigator& navigator) {
    const double au = AstroConstants::AU;
    const Vector3D helio = GetPosition(jdUtc, Vector3D::zero());
    const Vector3D relative = GetPosition(jdUtc, navigator);
    const double observer = Vector3D::Distance(navigator.Position(jdUtc), relative) / au;
    // Reversing both vectors gives the directions from the body to the Sun and to the home
    // planet's centre, so the angle between them is the phase.
    const double phase = Vector3D::Angle(-helio, -relative);
    return MagnitudeLaws::LambertSphere(Albedo, Radius / au, helio.magnitude() / au, observer, phase);
}

// The full apparent diameter in radians; callers halve it to get from centre to limb.
double SolarObject::AngularSize(double jdUtc, INavigator& navigator) {
    return 2 * std::atan2(Radius, Vector3D::Distance(GetPosition(jdUtc, navigator), navigator.Position(jdUtc)));
}

double SolarObject::GetRiseSetCorrection(double jdUtc, INavigator& navigator) {
    return AngularSize(jdUtc, navigator) * 0.5 * kRadToDegSingle;
}

double SolarObject::GetRefractionCorrection(double jdUtc, INavigator& navigator) {
    // Refraction is taken at the upper limb, half a diameter above the centre, with both terms in
    // degrees.
    const double limb = GetAltitude(jdUtc, navigator) + AngularSize(jdUtc, navigator) * 0.5 * kRadToDeg;
    return Astronomy::Refraction::ForwardCorrection(limb, 1013, 15);
}

// --- rotation

QuaternionD SolarObject::LocalRotationAt(const SolarOrbit& orbit, double t) {
    // The conjugate reverses the model's rotation, and Rh2Lh2 carries it into the left-handed
    // frame used for drawing.
    const auto& model = orbit.bodyMath;
    if (model && model->HasRotation())
        return QuaternionD::Rh2Lh2(QuaternionD::Conjugate(model->GetSpin(t) * model->GetEquatorOrientation(t)));
    // A body that does not turn faces along its orbit, its top away from the parent.
    const Vector3D p = orbit.orbit->GetPositionFromCache(t);
    // A second point a thousandth of a period ahead gives the direction of travel: 365 days means
    // a step of 0.365 days.
    const Vector3D q = orbit.orbit->GetPositionFromCache(t + std::min(kLongestPeriod, Period(t)) / 1000);
    const Vector3D up = p.normalized();
    const Vector3D d = (q - p).normalized();
    // Takes out the part of the motion along up, leaving forward at right angles to it. With up =
    // (0, 1, 0) and d = (0.6, 0.8, 0) the rest is (0.6, 0, 0), normalised to (1, 0, 0).
    const Vector3D forward = (d - up * Vector3D::Dot(d, up)).normalized();
    return QuaternionD::LookRotation(forward, up);
}

QuaternionD SolarObject::LocalRotation(double jdUtc) {
    const double t = CalculationTime(jdUtc);
    const auto o = OrbitByJd(t);
    return o ? LocalRotationAt(*o, t) : QuaternionD::identity();
}

// The attitude when the light left. The orbit is still chosen at the uncorrected time.
QuaternionD SolarObject::LocalRotation(double jdUtc, INavigator& navigator) {
    const double t = CalculationTime(jdUtc);
    const auto o = OrbitByJd(t);
    return o ? LocalRotationAt(*o, t - LightSpeedTimeCorrection(jdUtc, navigator)) : QuaternionD::identity();
}

// The model's spin as it stands, neither conjugated nor changed in handedness as in
// LocalRotationAt.
QuaternionD SolarObject::GetSpin(double jdUtc, INavigator& navigator) {
    const double t = CalculationTime(jdUtc);
    const auto o = OrbitByJd(t);
    if (!o || !o->bodyMath || !o->bodyMath->HasRotation()) return QuaternionD::identity();
    return o->bodyMath->GetSpin(t - LightSpeedTimeCorrection(jdUtc, navigator));
}

// The tilt of the equator without the daily spin, so it does not need HasRotation.
QuaternionD SolarObject::EquatorialRotation(double jdUtc) {
    const double t = CalculationTime(jdUtc);
    const auto o = OrbitByJd(t);
    if (!o || !o->bodyMath) return QuaternionD::identity();
    return QuaternionD::Rh2Lh2(QuaternionD::Conjugate(o->bodyMath->GetEquatorOrientation(t)));
}

QuaternionD SolarObject::RotationEquatorialToVSOP(double jdUtc) {
    const QuaternionD local = LocalRotation(jdUtc);
    const auto o = OrbitByJd(CalculationTime(jdUtc));
    // Parents multiply from the left, so the body's own rotation applies first and the outermost
    // parent's last.
    if (o && o->parent) return o->parent->RotationEquatorialToVSOP(jdUtc) * local;
    return local;
}

// --- parents and periods

std::shared_ptr<SolarObject> SolarObject::Parent(double jdUtc) {
    const auto o = OrbitByJd(jdUtc);
    return o ? o->parent : nullptr;
}

std::string SolarObject::ParentName(double jdUtc) {
    const auto p = Parent(jdUtc);
    return p ? p->name : std::string();
}

// Parents come in orbit order without merging: two orbits about the same planet list it twice.
std::vector<std::shared_ptr<SolarObject>> SolarObject::AllParents() const {
    std::vector<std::shared_ptr<SolarObject>> parents;
    for (const auto& o : orbits_)
        if (o && o->parent) parents.push_back(o->parent);
    return parents;
}

double SolarObject::Period(double jdUtc) {
    const auto o = OrbitByJd(jdUtc);
    return o && o->orbit ? o->orbit->OrbitPeriod(jdUtc) : 0;
}

double SolarObject::OrbitSize(double jdUtc) {
    const auto o = OrbitByJd(jdUtc);
    return o && o->orbit ? o->orbit->OrbitSize(jdUtc) : 0;
}

double SolarObject::SpinPeriod(double jdUtc) {
    const auto o = OrbitByJd(jdUtc);
    if (!o) return 0;
    // A body without its own rotation turns once per orbit, matching the attitude LocalRotationAt
    // gives it.
    if (o->bodyMath && o->bodyMath->HasRotation()) return o->bodyMath->RotationPeriod();
    return o->orbit ? o->orbit->OrbitPeriod(jdUtc) : 0;
}

// Climbs to the ancestor whose parent has no parent and returns its period. For the Moon the walk
// steps to the Earth and stops there, because the Sun has no parent, giving the Earth's year.
double SolarObject::GlobalPeriod(double jdUtc) {
    SolarObject* body = this;
    for (auto parent = body->Parent(jdUtc); parent && parent->Parent(jdUtc); parent = body->Parent(jdUtc))
        body = parent.get();
    return body->Period(jdUtc);
}

// --- phase and illumination

double SolarObject::CosChi(SkyObject& sun, double jdUtc, INavigator& navigator) {
    const Vector3D s = sun.GetPosition(jdUtc, navigator);
    const Vector3D o = navigator.Position(jdUtc);
    const Vector3D b = GetPosition(jdUtc, navigator);
    // The angle lies at the body, opposite the side from observer to Sun. With the Sun 2 away from
    // the body and the observer 1 from both, (4 + 1 - 1) / 4 = 1, a full disc.
    return CosineOfAngle((b - s).sqrMagnitude(), (o - b).sqrMagnitude(), (o - s).sqrMagnitude());
}

double SolarObject::IlluminatedFraction(double angle) { return (std::cos(angle) + 1) / 2; }

double SolarObject::Illumination(SkyObject& sun, double jdUtc, INavigator& navigator) {
    // The Sun's distance to itself is zero and would put a zero under the division in CosChi.
    if (IsSun()) return 0;
    return std::fabs(CosChi(sun, jdUtc, navigator) + 1) * 0.5;
}

double SolarObject::PhaseAngle(SkyObject& sun, double jdUtc, INavigator& navigator) {
    const Vector3D b = GetPosition(jdUtc, navigator);
    const Vector3D s = (sun.GetPosition(jdUtc, navigator) - b).normalized();
    const Vector3D o = (navigator.Position(jdUtc) - b).normalized();
    // The sign tells on which side of the Sun the observer stands as seen from the body; swapping
    // the two directions would flip it.
    return Vector3D::Angle(s, o) * Sign(Vector3D::Dot(Vector3D::Cross(s, o), Vector3D::up()));
}

// Ignores the sun argument and the observer's place on the surface: the angle is between the
// origin and the home planet's centre.
double SolarObject::UnsignedPhaseAngle(SkyObject&, double jdUtc, INavigator& navigator) {
    return Vector3D::Angle(-GetPosition(jdUtc, Vector3D::zero()), -GetPosition(jdUtc, navigator));
}

double SolarObject::PhaseAngleAtTransitTime(SkyObject& sun, double jdUtc, const Astronomy::AstronomyTimeZoneInfo& zone,
                                            INavigator& navigator) {
    // Turning the observer's up direction back into the planet's own frame lets its x and z give
    // the longitude.
    const Vector3D v = QuaternionD::Inverse(navigator.PlanetLocalRotation(jdUtc)) * navigator.Up(jdUtc);
    const double longitude = std::atan2(v.z, v.x) * kRadToDeg;
    const double d0 = Astronomy::TimeUtils::StartOfDay(jdUtc, zone);
    double t = SkyObjectCalculator::GetTransitTime(*this, navigator, longitude, d0, d0 + 1);
    // A result of 0 means no transit in that day. The Moon, crossing about 50 minutes later each
    // day, can skip one, and the Sun's culmination then supplies the time.
    if (t == 0) t = SkyObjectCalculator::GetCulminationTime(sun, navigator, d0, d0 + 1, 1);
    return PhaseAngle(sun, t, navigator);
}

double SolarObject::Elongation(double jdUtc, INavigator& navigator) {
    const Vector3D o = navigator.Position(jdUtc) + navigator.Center(jdUtc);
    const Vector3D b = GetPosition(jdUtc, Vector3D::zero());
    // The angle at the observer between Sun and body, in radians. With squared sides 1, 1 and 2
    // the cosine is 0, a right angle. The clamp keeps rounding from giving acos a value outside
    // its range.
    return std::acos(std::clamp(CosineOfAngle(o.sqrMagnitude(), (o - b).sqrMagnitude(), b.sqrMagnitude()), -1.0, 1.0));
}

// --- the Earth's shadow

SolarObject::ShadowGeometry SolarObject::Shadow(double jdUtc, INavigator& navigator) {
    const Vector3D centre = navigator.Center(jdUtc);
    ShadowGeometry g;
    g.body = GetPosition(jdUtc, centre);
    // The Sun taken as 109 planet radii puts the umbra's apex at |C|/108 behind the planet.
    g.apex = centre / 108;
    // The planet's radius is 1 in these units. At a Sun distance of about 23,480 the apex lies
    // some 217 radii out and the half angle is near 0.0046.
    g.halfAngle = std::asin(1 / g.apex.magnitude());
    return g;
}

double SolarObject::DayAngle(const ShadowGeometry& g) const {
    // The cone touches the planet at 90 degrees less the half angle from the axis. The result is
    // positive while some of the body's disc lies within that limit.
    return kPi / 2 - g.halfAngle + std::asin(Radius / g.body.magnitude()) - Vector3D::Angle(g.body, g.apex);
}

double SolarObject::ConeAngle(const ShadowGeometry& g) const {
    const Vector3D fromApex = g.body - g.apex;
    // Seen from the apex, the body's near edge is compared with the cone's wall, so a partly
    // covered body counts as inside. Half angle 0.0046, offset 0.006 and body radius 0.002 give
    // 0.0046 - 0.004 = 0.0006, inside.
    return g.halfAngle - (Vector3D::Angle(fromApex, -g.apex) - std::asin(Radius / fromApex.magnitude()));
}

bool SolarObject::CheckInEarthShadow(double jdUtc, INavigator& navigator, SkyObject*) {
    const Vector3D centre = navigator.Center(jdUtc);
    const ShadowGeometry g = Shadow(jdUtc, navigator);
    if (Vector3D::Dot(g.body, centre) < 0) return false; // the day side
    if (DayAngle(g) < 0) return false;
    return ConeAngle(g) >= 0;
}

// Both ends must lie in shadow, and neither limit may cross zero between them, which would mean
// the body left and came back. The search starts and ends DT inside the interval.
bool SolarObject::CheckIntervalInEarthShadow(double fromJd, double toJd, INavigator& navigator, SkyObject* sun) {
    if (!CheckInEarthShadow(fromJd, navigator, sun) || !CheckInEarthShadow(toJd, navigator, sun)) return false;
    const double from = fromJd + SkyObjectCalculator::DT, to = toJd - SkyObjectCalculator::DT;
    auto within = [&](double t) { return t != 0 && t >= fromJd && t <= toJd; };
    const double dayCrossing = SkyObjectCalculator::NextCrossZeroTime(
        navigator, [this](double jdUtc, INavigator& nav) { return DayAngle(Shadow(jdUtc, nav)); }, from, to);
    if (within(dayCrossing)) return false;
    const double coneCrossing = SkyObjectCalculator::NextCrossZeroTime(
        navigator, [this](double jdUtc, INavigator& nav) { return ConeAngle(Shadow(jdUtc, nav)); }, from, to);
    return !within(coneCrossing);
}

// --- drawing and zoom

bool SolarObject::HasLandingMission(const SkyObject* skyObject, double jdUtc) {
    // Missions are the solar bodies of kind Mission.
    auto* mission = dynamic_cast<SolarObject*>(const_cast<SkyObject*>(skyObject));
    // A null object fails the cast and ends here too. The const cast above is needed because
    // OrbitByJd may change the current orbit.
    if (!mission || mission->type() != SkyObjectType::Mission) return false;
    const auto o = mission->OrbitByJd(jdUtc);
    return o && o->parent.get() == this && o->orbitType == SolarOrbit::OrbitType::Stationary;
}

// Small bodies get a floor so that the closest zoom keeps a usable size: an asteroid of radius
// 0.02 is treated as 1, a comet as at least 50 km. TargetFov uses this for bodies that are not
// moons.
double SolarObject::SurfaceRadiusAtMaximalZoom() const {
    switch (type()) {
    case SkyObjectType::Asteroid:
    case SkyObjectType::Dwarf: return std::max(Radius, 1.0);
    case SkyObjectType::Comet: return std::max(Radius, kCometMinRadius);
    default: return Radius > 0 ? Radius : 1;
    }
}

// Values outside 0 to 1 are pulled to the nearer end, so 1.2 is stored as 1.
void SolarObject::FakeSizeProgress(float value) { fakeSizeProgress_ = std::clamp(value, 0.0f, 1.0f); }

std::pair<double, double> SolarObject::GetLocalNearFar(double, const IViewer*, double nearPlane, double farMNear,
                                                       bool) {
    return {nearPlane, farMNear};
}

} // namespace Morvane::Sky
