/*
 * Samples astronomy objects over one local day and turns the results into numbers for a list and a
 * flat sky chart. The first UpdateData runs Initialize, which fills the object lists and calls
 * Reset to build the navigator; from then on each update settles the day's bounds first, because
 * the visibility counts and the ecliptic points are derived from them. Getters by id go through
 * Find and compute on demand with the same navigator, so they need an earlier successful Reset and
 * otherwise give neutral values. A change of place takes effect through Reset, and the day's
 * stored results follow at the next UpdateData.
 */
#include "app/Interface/PlanetsPanel/Providers/PlanetsDataProvider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "app/Objects/Selection/SelectionScript.h"
#include "app/Objects/Sky/DezOdir.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Initializer/ServiceFactory.h"
#include "common/Initializer/ServiceInitializer.h"
#include "math/MathEx.h"
#include "platform/Core/Debug.h"
#include "sky/ILocationProvider.h"
#include "sky/Objects/Constellations/Constellation.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/CalendarEventObject.h"
#include "sky/SkyCalculator/SkyObjectCache.h"
#include "sky/SunlightPhaseCalculator.h"
#include "sky/Utils/SkyUtils.h"

namespace Morvane::Noctilo::PlanetsPanel {

using Sky::SkyCalculator::CalendarEventObject;
using Sky::SkyCalculator::SkyObjectCache;

namespace {

// The step past a found crossing. It is used to read the altitude's sign just after the crossing
// and to start the next search beyond it.
constexpr double kSecond = Sky::SkyObjectCalculator::DT;

// clang-format off
const std::vector<float> kLatitudesForSchemeBoundaries = {0, 10, 20, 30, 40, 50, 60, 70, 80, 90};
// Azimuths in degrees, one per entry of kLatitudesForSchemeBoundaries, so these tables and the
// latitudes must keep the same length and order.
const std::vector<float> kFirstBoundariesNorth = {67, 66, 65, 63, 59, 53, 38, 4, 4, 4};
const std::vector<float> kSecondBoundariesNorth = {293, 294, 295, 297, 301, 307, 322, 356, 356, 356};
const std::vector<float> kFirstBoundariesSouth = {113, 114, 115, 117, 121, 127, 142, 176, 176, 176};
const std::vector<float> kSecondBoundariesSouth = {247, 246, 245, 243, 240, 233, 218, 184, 184, 184};
// clang-format on

const std::map<std::string, std::int32_t>& ZodiacConstellations() {
    // The table does two jobs: its keys decide which constellation names are accepted as zodiac
    // ones, and its values give the id when only a name is known.
    static const std::map<std::string, std::int32_t> table = {
        {"Ari", 73}, {"Tau", 7},  {"Gem", 82}, {"Cnc", 81}, {"Leo", 86}, {"Vir", 80},
        {"Lib", 79}, {"Sco", 76}, {"Sgr", 87}, {"Cap", 18}, {"Aqr", 17}, {"Psc", 19},
    };
    return table;
}

// The order here is the index order of the scheme and planetrail lists, and the planet list keeps
// it without the Sun and the Moon. With every object found, Mercury has index 1 in the first two
// and 0 in the last.
const std::vector<CalendarEventObject>& AllBodies() {
    static const std::vector<CalendarEventObject> bodies = {
        CalendarEventObject::Sun,    CalendarEventObject::Mercury, CalendarEventObject::Venus,
        CalendarEventObject::Moon,   CalendarEventObject::Mars,    CalendarEventObject::Jupiter,
        CalendarEventObject::Saturn, CalendarEventObject::Uranus,  CalendarEventObject::Neptune,
    };
    return bodies;
}

bool IsListPlanet(const CalendarEventObject& body) {
    return !(body == CalendarEventObject::Sun) && !(body == CalendarEventObject::Moon);
}

// Latitudes at or beyond the table's ends take the end value directly, so the lookup below only
// gets latitudes strictly inside 0..90.
float Interpolate(float latitude, const std::vector<float>& values) {
    if (latitude <= kLatitudesForSchemeBoundaries.front()) return values.front();
    if (latitude >= kLatitudesForSchemeBoundaries.back()) return values.back();
    return MathLib::MathEx::Interpolate(latitude, kLatitudesForSchemeBoundaries, values);
}

Sky::ILocationProvider* AppPlaces() { return ServiceInitializer::Instance<Sky::ILocationProvider>(); }

PlanetsDataProvider::Sources DefaultSources() {
    PlanetsDataProvider::Sources sources;
    // The location service comes first, then the observer of the app's navigator. The result may
    // be null, which Reset treats as having no place.
    sources.Location = []() -> LocationService::LocationPtr {
        if (auto* places = AppPlaces()) return places->CurrentLocation();
        const auto& sky = DezOdir::navigator;
        return sky && sky->Observer() ? sky->Observer()->CurrentLocation() : nullptr;
    };
    sources.TimeZone = []() -> const Astronomy::AstronomyTimeZoneInfo& {
        if (auto* places = AppPlaces()) return places->TimeZone();
        return Astronomy::AstronomyTimeZoneInfo::Utc();
    };
    sources.SkyJd = [] { return DezOdir::navigator ? DezOdir::navigator->JD() : Astronomy::TimeUtils::GetNowJD(); };
    sources.ConstellationAt = [](Engine::Vector2 raDec) -> std::shared_ptr<Sky::Constellation> {
        auto* selection = ServiceInitializer::Instance<SelectionScript>();
        return selection ? selection->GetConstellationFromBoundariesPoint(raDec) : nullptr;
    };
    return sources;
}

} // namespace

// One mutable set shared by all providers. A replaced member takes effect at its next use, and an
// emptied function is allowed because each caller checks it and falls back.
PlanetsDataProvider::Sources& PlanetsDataProvider::AppSources() {
    static Sources sources = DefaultSources();
    return sources;
}

void PlanetsDataProvider::ResetForTests() { AppSources() = DefaultSources(); }

void PlanetsDataProvider::RegisterServiceClass() {
    ServiceFactory::RegisterPlain<PlanetsDataProvider>(ServiceClassName);
}

PlanetsDataProvider::PlanetsDataProvider() = default;
PlanetsDataProvider::~PlanetsDataProvider() = default;

const Astronomy::AstronomyTimeZoneInfo& PlanetsDataProvider::Zone() const {
    return AppSources().TimeZone ? AppSources().TimeZone() : Astronomy::AstronomyTimeZoneInfo::Utc();
}

// Mixes two moments: the day is the one of the last UpdateData, while the place and zone are read
// from the sources at the time of the call.
Sky::SkyParams PlanetsDataProvider::CurrentParam() const {
    auto location = AppSources().Location ? AppSources().Location() : nullptr;
    return Sky::SkyParams(startOfDay_, std::move(location), Zone());
}

void PlanetsDataProvider::Initialize() {
    skyObjectCache_ = std::make_shared<SkyObjectCache>();
    skyObjectCache_->FetchPlanetObjects();
    planets_.clear();
    allObjects_.clear();
    for (const auto& body : AllBodies()) {
        // A missing object is logged and left out, so later bodies move up by one index. Callers
        // should go by GetObjectsCount and GetObjectId, not by fixed positions.
        auto object = skyObjectCache_->Get(body);
        if (!object) {
            Engine::Debug::LogError("PlanetsDataProvider.Initialize: no sky object for planet " +
                                    std::to_string(body.Number()));
            continue;
        }
        allObjects_.push_back(object);
        if (IsListPlanet(body)) planets_.push_back(object);
    }
    sun_ = std::dynamic_pointer_cast<Sky::SolarObject>(skyObjectCache_->Get(CalendarEventObject::Sun));
    schemeVerticalBorders_ = DoubleRange::CreateFromBounds(SchemeBottomBorder, SchemeTopBorder);
    skyCalculator_ = Sky::SkyCalculator::Calculator::Create(skyObjectCache_);
    // Must be set before Reset, which refuses to work on an uninitialised provider.
    init_ = true;
    Reset();
}

// The equator counts as southern. Latitude 50 reads 53 and 307 and gives 43..317, centred on south
// at 180. Latitude -50 reads 127 and 233 and gives 223..497, centred on north at 360.
DoubleRange PlanetsDataProvider::SchemeSpanForLatitude(double latitude) {
    const bool northern = latitude > 0;
    const float absolute = std::fabs(static_cast<float>(latitude));
    const float first = Interpolate(absolute, northern ? kFirstBoundariesNorth : kFirstBoundariesSouth);
    const float second = Interpolate(absolute, northern ? kSecondBoundariesNorth : kSecondBoundariesSouth);
    const double lo = std::min(first, second), hi = std::max(first, second);
    // The clamp keeps the widened span within one full turn: at latitude 70 the bounds 4 and 356
    // would become -6 and 366, and are cut to 0..360.
    if (northern)
        return DoubleRange::CreateFromBounds(std::clamp(lo - SchemeHorizontalOffset, 0.0, FullAngle),
                                             std::clamp(hi + SchemeHorizontalOffset, 0.0, FullAngle));
    // The southern view runs through north, so its lower azimuth is moved one turn up to keep the
    // span continuous. The limits 180..540 again hold it to one turn.
    const double low = FullAngle / 2, high = FullAngle * 1.5;
    return DoubleRange::CreateFromBounds(std::clamp(hi - SchemeHorizontalOffset, low, high),
                                         std::clamp(lo + FullAngle + SchemeHorizontalOffset, low, high));
}

// If it fails, the former navigator and borders stay in place. When the first call finds no place,
// UpdateData computes nothing until a later Reset succeeds, since Initialize is not run again.
void PlanetsDataProvider::Reset() {
    if (!init_) {
        Engine::Debug::LogError("PlanetsDataProvider.Reset: called before the first UpdateData");
        return;
    }
    auto location = AppSources().Location ? AppSources().Location() : nullptr;
    auto earth = std::dynamic_pointer_cast<Sky::SolarObject>(skyObjectCache_->Get(CalendarEventObject::Earth));
    if (!location || !earth) {
        Engine::Debug::LogError("PlanetsDataProvider.Reset: no place or no Earth");
        return;
    }
    navigator_ = std::make_shared<Sky::PlanetNavigator>(earth, location);
    navigator_->JD(AppSources().SkyJd ? AppSources().SkyJd() : Astronomy::TimeUtils::GetNowJD());
    skyCalculator_->SetLocation(location, &Zone(), navigator_);
    // The span depends on latitude alone, so it is fixed here and not on each update.
    schemeHorizontalBorders_ = SchemeSpanForLatitude(location->Latitude);
}

// Time data goes first: the visibility step reads nighttime_ and the scheme step reads
// todayNoonJd_. Listeners are notified even when there was no navigator or Sun and the old values
// remain.
void PlanetsDataProvider::UpdateData(double from) {
    if (!init_) Initialize();
    if (navigator_ && sun_) {
        UpdateTimeData(from);
        UpdateVisiblePlanetsData();
        UpdateSchemeData();
    }
    dataUpdated_.Raise();
}

void PlanetsDataProvider::UpdateTimeData(double from) {
    using Astronomy::TimeUtils;
    using Phase = Sky::SunlightPhaseCalculator::SunlightPhase;
    const auto& zone = Zone();
    startOfDay_ = TimeUtils::StartOfDay(from, zone);
    // Adding 1.5 days to the start lands near the middle of the next day even when a clock change
    // makes this one 23 or 25 hours long; adding exactly 1 could miss the next day after a 25-hour
    // one.
    endOfDay_ = TimeUtils::StartOfDay(startOfDay_ + 1.5, zone);
    // Twelve hours after the day's start, which on a day with a clock change need not be 12:00 on
    // the clock.
    todayNoonJd_ = startOfDay_ + SchemeTimeShiftToNoon;
    // Runs from the middle of the previous day to the middle of the next. With ordinary 24-hour
    // days that is startOfDay_ - 0.5 to startOfDay_ + 1.5, two days in all.
    schemeTime_ = DoubleRange::CreateFromBounds(TimeUtils::StartOfDay(startOfDay_ - 0.5, zone) + 0.5, endOfDay_ + 0.5);

    double evening = Sky::SunlightPhaseCalculator::GetTodaySunlightPhasesInfo(*sun_, startOfDay_, *navigator_,
                                                                              Phase::CivilTwilightEvening)
                         .StartDate;
    // Without a sunset the morning is searched from the day's start: from
    // date 0 it would find nothing and the night would end before it began.
    double morning = Sky::SunlightPhaseCalculator::GetTodaySunlightPhasesInfo(
                         *sun_, evening > 0 ? evening : startOfDay_, *navigator_, Phase::CivilTwilightMorning)
                         .EndDate;
    DayType type = DayType::Normal;
    // Only when both twilights are missing is the day polar, and the Sun's altitude at noon then
    // tells day from night. This has to precede the two substitutions below, which make both dates
    // positive.
    if (evening <= 0 && morning <= 0) type = GetSunAltitude(todayNoonJd_) > 0 ? DayType::PolarDay : DayType::PolarNight;
    // A missing bound is replaced by the day's own edge. With an evening at startOfDay_ + 0.9 and
    // no morning, the night runs from there to endOfDay_; with neither, it covers the whole day.
    if (evening <= 0) evening = startOfDay_;
    if (morning <= 0) morning = endOfDay_;
    nighttime_ = {type, DoubleRange::CreateFromBounds(evening, morning)};
}

// Subtracting the threshold turns the search for a given altitude into a search for zero, which is
// repeated from just after each hit until none is left. An empty or reversed range gives no
// crossings.
std::vector<ObjectAppearance> PlanetsDataProvider::GetCrossings(Sky::SkyObject& body, double from, double to,
                                                                double threshold) {
    std::vector<ObjectAppearance> crossings;
    if (!navigator_) return crossings;
    const Sky::VisualAltitudeDelegate altitude = [&body, threshold](double jdUtc, Sky::INavigator& navigator) {
        return body.GetCorrectedAltitude(jdUtc, navigator) - threshold;
    };
    for (double start = from; to > start;) {
        const double c = Sky::SkyObjectCalculator::NextCrossZeroTime(*navigator_, altitude, start, to, false);
        if (c == 0) break;
        // The direction comes from the altitude just after the crossing: above the threshold means
        // a rise, otherwise a set.
        crossings.push_back({c, altitude(c + kSecond, *navigator_) > 0});
        // Without this step the next search would begin on the crossing just found and could
        // return it again.
        start = c + kSecond;
    }
    return crossings;
}

std::vector<DoubleRange> PlanetsDataProvider::GetVisibility(Sky::SkyObject& body, double from, double to) {
    std::vector<DoubleRange> intervals;
    const auto crossings = GetCrossings(body, from, to, ObjectsMinAltitude);
    if (crossings.empty()) {
        // With no crossing the body stays on one side all the time, so a single sample just after
        // the start decides between the whole range and nothing.
        if (navigator_ && body.GetCorrectedAltitude(from + kSecond, *navigator_) > ObjectsMinAltitude)
            intervals.push_back(DoubleRange::CreateFromBounds(from, to));
        return intervals;
    }
    auto add = [&intervals](double low, double high) {
        const auto range = DoubleRange::CreateFromBounds(low, high);
        // An interval equal to one already stored is dropped, so it cannot be counted twice by
        // MostAtOnce.
        if (std::find(intervals.begin(), intervals.end(), range) == intervals.end()) intervals.push_back(range);
    };
    std::size_t i = 0;
    // A set as the first crossing means the body was already up at the start. For a range 0..1
    // with a set at 0.2 and a rise at 0.7, the result is 0..0.2 and 0.7..1.
    if (!crossings[0].IsRise) {
        add(from, crossings[0].Jd);
        i = 1;
    }
    // From here crossings are taken in pairs, a rise and the set after it; a rise without a set
    // stays open until the end of the range.
    for (; i < crossings.size(); i += 2) add(crossings[i].Jd, i + 1 < crossings.size() ? crossings[i + 1].Jd : to);
    return intervals;
}

// Turns each interval into +1 at its start and -1 at its end, then walks them by time and keeps
// the highest running sum.
int PlanetsDataProvider::MostAtOnce(const std::vector<std::vector<DoubleRange>>& intervals) {
    struct Change {
        double Jd;
        int Step;
    };
    std::vector<Change> changes;
    for (const auto& planet : intervals)
        for (const auto& interval : planet) {
            changes.push_back({interval.Low(), +1});
            changes.push_back({interval.High(), -1});
        }
    // The sort must be stable, since equal dates keep their input order. With 1..3 before 3..5 the
    // closing at 3 comes first and the result is 1; with 3..5 given first the opening comes first
    // and the result is 2.
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.Jd < b.Jd; });
    int open = 0, most = 0;
    for (const auto& change : changes) {
        open += change.Step;
        most = std::max(most, open);
    }
    return most;
}

void PlanetsDataProvider::UpdateVisiblePlanetsData() {
    // Cleared before the early return, so a polar day reports zero and not the counts of the day
    // before it.
    planetsVisibleAtNightCount_ = 0;
    planetsVisibleAtOnceAtNightCount_ = 0;
    if (nighttime_.Type == DayType::PolarDay) return;
    const double from = nighttime_.Interval.Low(), to = nighttime_.Interval.High();
    std::vector<std::vector<DoubleRange>> visible;
    for (const auto& planet : planets_) {
        auto intervals = GetVisibility(*planet, from, to);
        if (!intervals.empty()) visible.push_back(std::move(intervals));
    }
    // Counts planets, not intervals: one that sets and rises again in the same night still adds
    // one.
    planetsVisibleAtNightCount_ = static_cast<int>(visible.size());
    planetsVisibleAtOnceAtNightCount_ = MostAtOnce(visible);
}

void PlanetsDataProvider::UpdateSchemeData() {
    eclipticPositions_.clear();
    const int year = Astronomy::AstroDate(todayNoonJd_, Zone()).year;
    // The divisor is 183, so a 366-day year gives a step of 2 days and the farthest points lie 182
    // days either side of noon. The two ends stay one step short of meeting, so no point is
    // doubled.
    const float step =
        static_cast<float>(Astronomy::AstroDate::DaysInYear(year)) / (2 * HalfEclipticPositionsCount + 1);
    eclipticPositions_.push_back(sun_->GetPosition(todayNoonJd_, *navigator_));
    // Points are stored as noon, one step back, one step on, two back, two on, and so on. They are
    // not in date order, which matters to whoever joins them into a line.
    for (int k = 1; k <= HalfEclipticPositionsCount; ++k) {
        const double shift = static_cast<double>(static_cast<float>(k) * step);
        eclipticPositions_.push_back(sun_->GetPosition(todayNoonJd_ - shift, *navigator_));
        eclipticPositions_.push_back(sun_->GetPosition(todayNoonJd_ + shift, *navigator_));
    }
}

// The pointer belongs to allObjects_ and must not be kept as an owner. An unknown id gives null,
// which the callers turn into 0 or an empty result.
Sky::SkyObject* PlanetsDataProvider::Find(std::int32_t id) const {
    for (const auto& object : allObjects_)
        if (object->id() == id) return object.get();
    return nullptr;
}

int PlanetsDataProvider::GetObjectsCount(ObjectsDataType type) const {
    switch (type) {
    case ObjectsDataType::Scheme:
    case ObjectsDataType::Planetrail: return static_cast<int>(allObjects_.size());
    case ObjectsDataType::PlanetList: return static_cast<int>(planets_.size());
    }
    return 0;
}

std::int32_t PlanetsDataProvider::GetObjectId(int index, ObjectsDataType type) const {
    const std::vector<Sky::SkyObjectPtr>* list = nullptr;
    if (type == ObjectsDataType::Scheme || type == ObjectsDataType::Planetrail) list = &allObjects_;
    if (type == ObjectsDataType::PlanetList) list = &planets_;
    if (!list || index < 0 || index >= static_cast<int>(list->size())) return 0;
    return (*list)[index]->id();
}

// An id that is not in the list gives -1, while an unknown list type gives 0.
int PlanetsDataProvider::GetObjectIndex(std::int32_t id, ObjectsDataType type) const {
    const std::vector<Sky::SkyObjectPtr>* list = nullptr;
    if (type == ObjectsDataType::Scheme || type == ObjectsDataType::Planetrail) list = &allObjects_;
    if (type == ObjectsDataType::PlanetList) list = &planets_;
    if (!list) return 0;
    for (std::size_t i = 0; i < list->size(); ++i)
        if ((*list)[i]->id() == id) return static_cast<int>(i);
    return -1;
}

double PlanetsDataProvider::GetSunAltitude(double jdUtc) {
    return sun_ && navigator_ ? sun_->GetAltitude(jdUtc, *navigator_) : 0;
}

// Uses the first two crossings of the whole local day, not of the night. The flag says whether the
// rise comes first, then follow the rise and the set: a set at 0.2 and a rise at 0.7 give false,
// 0.7, 0.2. No crossing gives the default result, which does not tell a body up all day from one
// that is down.
ObjectRiseSet PlanetsDataProvider::GetObjectRiseSet(std::int32_t id) {
    auto* body = Find(id);
    if (!body) return {};
    const auto crossings = GetCrossings(*body, startOfDay_, endOfDay_, ObjectsMinAltitude);
    if (crossings.empty()) return {};
    const std::optional<double> c1 = crossings[0].Jd;
    const std::optional<double> c2 = crossings.size() > 1 ? std::optional(crossings[1].Jd) : std::nullopt;
    if (crossings[0].IsRise) return {true, c1, c2};
    return {false, c2, c1};
}

double PlanetsDataProvider::GetObjectMagnitude(std::int32_t id) {
    auto* body = Find(id);
    if (!body || !navigator_) return 0;
    return body->GetMagnitude(sun_.get(), todayNoonJd_, *navigator_);
}

std::int32_t PlanetsDataProvider::GetZodiacConstellationIdForObject(std::int32_t id) {
    auto* body = Find(id);
    if (!body || !navigator_) return 0;
    const auto& table = ZodiacConstellations();
    const Engine::Vector2 raDec(body->GetRa(todayNoonJd_, *navigator_, true),
                                body->GetDec(todayNoonJd_, *navigator_, true));
    if (AppSources().ConstellationAt) {
        // A constellation outside the table is not accepted, as planets and the Moon can stand in
        // one that is not zodiacal, such as Ophiuchus. The calculator's answer below is used then.
        if (auto constellation = AppSources().ConstellationAt(raDec); constellation && table.count(constellation->name))
            return constellation->id();
    }
    const CalendarEventObject eventObject{Sky::SkyObjectType::Planet, id};
    const double position = skyCalculator_->CalcPlanetPositionInConstellation(eventObject, todayNoonJd_);
    const auto found = table.find(skyCalculator_->GetPlanetInConstellation(static_cast<float>(position)));
    return found == table.end() ? 0 : found->second;
}

bool PlanetsDataProvider::IsCorrectObjectForPlanetrail(const Sky::SkyObject* skyObject) const {
    if (!skyObject || !init_) return false;
    // Compares through AreObjectsEqual and not by pointer or id as Find and the index lookup do.
    for (const auto& object : allObjects_)
        if (Sky::SkyObject::AreObjectsEqual(object.get(), skyObject)) return true;
    return false;
}

// Zero is returned for an unknown id or without a navigator, and cannot be told from a true zero.
// The same holds for the three getters that follow.
double PlanetsDataProvider::GetObjectRa(std::int32_t id, double jdUtc) {
    auto* body = Find(id);
    return body && navigator_ ? body->GetRa(jdUtc, *navigator_, true) : 0;
}

double PlanetsDataProvider::GetObjectDec(std::int32_t id, double jdUtc) {
    auto* body = Find(id);
    return body && navigator_ ? body->GetDec(jdUtc, *navigator_, true) : 0;
}

double PlanetsDataProvider::GetObjectAzimuth(std::int32_t id, double jdUtc) {
    auto* body = Find(id);
    return body && navigator_ ? body->GetAzimuth(jdUtc, *navigator_) : 0;
}

// Uses GetAltitude, while rises, sets and visibility use GetCorrectedAltitude, so close to the
// horizon the two can disagree on whether a body is up.
double PlanetsDataProvider::GetObjectAltitude(std::int32_t id, double jdUtc) {
    auto* body = Find(id);
    return body && navigator_ ? body->GetAltitude(jdUtc, *navigator_) : 0;
}

double PlanetsDataProvider::SchemeX(double azimuth) const {
    const double start = schemeHorizontalBorders_.Low();
    return ((azimuth < start ? azimuth + FullAngle : azimuth) - start) / schemeHorizontalBorders_.Length();
}

// Holds four entries for azimuths 0, 90, 180 and 270, with -1 for a point outside the span. For
// 43..317 they are -1, about 0.17, 0.5 and about 0.83.
std::vector<float> PlanetsDataProvider::GetSchemeCardinalPointPositions() const {
    std::vector<float> positions;
    const double start = schemeHorizontalBorders_.Low(), end = schemeHorizontalBorders_.High();
    const double length = schemeHorizontalBorders_.Length();
    for (int i = 0; i < 4; ++i) {
        const double azimuth = i * CardinalPointShift;
        float fraction = -1;
        if (azimuth >= start && azimuth <= end) fraction = static_cast<float>((azimuth - start) / length);
        else if (azimuth + FullAngle >= start && azimuth + FullAngle <= end)
            fraction = static_cast<float>((azimuth + FullAngle - start) / length);
        positions.push_back(fraction);
    }
    return positions;
}

std::vector<Engine::Vector2> PlanetsDataProvider::GetSchemeEclipticSegmentPositions(double jdUtc) {
    std::vector<Engine::Vector2> points;
    if (!navigator_) return points;
    // The observer's place and orientation depend only on the date, so they are taken once and
    // reused for all the stored points.
    const auto observer = navigator_->Position(jdUtc);
    const auto rotation = navigator_->LookRotation(jdUtc);
    const auto up = navigator_->Up(jdUtc);
    for (const auto& position : eclipticPositions_) {
        const auto direction = position - observer;
        // SchemeX adds at most one turn, so the azimuth has to be brought into a single circle
        // first.
        const double azimuth = MathLib::MathEx::CircleRemainder(Sky::SkyUtils::Azimuth(direction, rotation), FullAngle);
        const double x = SchemeX(azimuth);
        // Points outside the frame are dropped, so the result may be shorter than
        // eclipticPositions_ and its indices do not match.
        if (x < 0 || x > 1) continue;
        const double y =
            (Sky::SkyUtils::Altitude(direction, up) - SchemeBottomBorder) / schemeVerticalBorders_.Length();
        if (y < 0 || y > 1) continue;
        points.emplace_back(static_cast<float>(x), static_cast<float>(y));
    }
    return points;
}

// Keeps an entry for every body, even outside the frame or below the horizon, in the order of
// allObjects_, so an index here fits GetObjectId for the scheme.
std::vector<Engine::Vector3> PlanetsDataProvider::GetObjectPositionsOnScheme(double jdUtc) {
    std::vector<Engine::Vector3> positions;
    if (!navigator_) return positions;
    const double start = schemeHorizontalBorders_.Low(), end = schemeHorizontalBorders_.High();
    const double length = schemeHorizontalBorders_.Length();
    const auto observer = navigator_->Position(jdUtc);
    std::vector<double> distances;
    for (const auto& object : allObjects_) {
        double azimuth = object->GetAzimuth(jdUtc, *navigator_);
        if (azimuth < start) azimuth += FullAngle;
        // Limits x to one frame width beyond either side, that is -1..2.
        azimuth = std::clamp(azimuth, start - length, end + length);
        // Dividing by 90 below makes y run from -1 to 1, negative under the horizon: an altitude
        // of -45 gives -0.5.
        const double altitude = std::clamp(object->GetAltitude(jdUtc, *navigator_), -90.0, 90.0);
        // Squared distances are enough, because only their order is used.
        distances.push_back((object->GetPosition(jdUtc, *navigator_) - observer).sqrMagnitude());
        positions.emplace_back(static_cast<float>((azimuth - start) / length), static_cast<float>(altitude / 90),
                               static_cast<float>(distances.back()));
    }
    // Farthest first: 0.9, 0.8 … ; an entry without distance keeps its value.
    std::vector<bool> ranked(positions.size(), false);
    // Each pass ranks one more body and the loop ends when none is left. Nine bodies get 0.9 for
    // the farthest down to 0.1 for the nearest, and of two equally far the earlier in the list
    // ranks first.
    for (int rank = 0;; ++rank) {
        int best = -1;
        for (std::size_t i = 0; i < positions.size(); ++i)
            if (!ranked[i] && distances[i] > 0 && (best < 0 || distances[i] > distances[best]))
                best = static_cast<int>(i);
        if (best < 0) break;
        ranked[best] = true;
        positions[best].z = SchemeMaxOrder - SchemeZOrderStep * static_cast<float>(rank);
    }
    return positions;
}

} // namespace Morvane::Noctilo::PlanetsPanel
