/*
 * Answers questions about ten fixed sky objects at a given Julian date: texts, brightness,
 * position, and the rise, transit and set events of a local day. The first ItemCount call runs
 * Init, which fetches the services, subscribes to changes of place and fills the object array;
 * before that GetSkyObject gives null and days are cut in UTC. Day-based answers first turn the
 * date into the start of its local day through StartOfDay, so two moments of one day share a
 * result. GetDayInfo keeps its results in a memo under object and day, and the place subscription
 * empties it.
 */
#include "app/Interface/VuvOvedPanel/VuvOvedProvider.h"

#include <cmath>
#include <utility>
#include <vector>

#include "app/Interface/VuvOvedPanel/Symbols.h"
#include "app/Objects/Lines/MilkyWayObject.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Formatters/FormatUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Localization/Localization.h"
#include "common/Localization/TextCase.h"
#include "platform/Scene/Component.h"
#include "platform/Scene/Ref.h"
#include "platform/Text/DotNetFormat.h"
#include "sky/DezOdirBase.h"
#include "sky/ILocationProvider.h"
#include "sky/Objects/INavigator.h"
#include "sky/Objects/IObjects.h"
#include "sky/Objects/Info/ISkyObjectsInfoProviderExtensions.h"
#include "sky/Objects/MoonObjectCalculator.h"
#include "sky/Objects/SkyObject.h"
#include "sky/Objects/SkyObjectCalculator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/SkyCalculator/CalendarEventObject.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/SkyObjectCache.h"
#include "sky/SkyParams.h"
#include "sky/SunObjectCalculator.h"
#include "sky/SunlightPhaseCalculator.h"

namespace Morvane::Noctilo::VuvOved {

using Sky::SkyCalculator::CalendarEventObject;

namespace {

constexpr double kRadToDeg = 57.29577951308232;

// An empty table name selects the default table. The result is upper case, which matters to
// callers that search it for a marker.
std::string Text(const std::string& tag, const std::string& table = {}) {
    return TextCase::Upper(
        Localization::Localize(tag, table.empty() ? std::string(Localization::defaultTable) : table));
}

// Compares type and id rather than pointers, so an object obtained elsewhere matches as well. A
// null object matches nothing.
bool Is(const Sky::SkyObject* skyObject, const CalendarEventObject& which) {
    return skyObject && skyObject->type() == which.Type() && skyObject->id() == which.Number();
}

} // namespace

// Without a registered IObjects both the Sun and the Earth stay null, and the methods that need
// them return their neutral values.
VuvOvedProvider::Services VuvOvedProvider::Services::FromRegistry() {
    Services s;
    if (auto* objects = ServiceInitializer::Instance<Sky::IObjects>()) {
        s.sun = objects->Sun();
        s.earth = objects->Earth();
    }
    s.navigator = Sky::DezOdirBase::Navigator();
    s.locationProvider = ServiceInitializer::Instance<Sky::ILocationProvider>();
    // The sky's place is a scene component that may go before this service at
    // a teardown: it is told goodbye only while it exists.
    if (auto* component = dynamic_cast<Engine::Component*>(s.locationProvider))
        s.locationProviderAlive = [ref = Engine::Ref<Engine::Component>(component)] { return bool(ref); };
    s.infoProvider = ServiceInitializer::Instance<Sky::ISkyObjectsInfoProvider>();
    return s;
}

// Passes the function, not its result: the registry is read when Init runs, so the provider can be
// made before the services are registered.
VuvOvedProvider::VuvOvedProvider() : VuvOvedProvider(&Services::FromRegistry) {}

VuvOvedProvider::VuvOvedProvider(std::function<Services()> services) : servicesSource_(std::move(services)) {}

// The subscription captures this, so it has to be removed before the provider goes. An id of 0
// means none was made, and an empty locationProviderAlive counts as alive.
VuvOvedProvider::~VuvOvedProvider() {
    auto* place = services_.locationProvider;
    if (place && locationChangedId_ != 0 && (!services_.locationProviderAlive || services_.locationProviderAlive()))
        place->CurrentLocationChanged().Unsubscribe(locationChangedId_);
}

// Runs once, from ItemCount. With an empty source the services keep their defaults, and the object
// list is still built.
void VuvOvedProvider::Init() {
    init_ = true;
    if (servicesSource_) services_ = servicesSource_();
    // Rise and set times and the bounds of the local day both depend on the place, so memoized
    // days are stale once it changes.
    if (services_.locationProvider)
        locationChangedId_ =
            services_.locationProvider->CurrentLocationChanged().Subscribe([this](auto) { ClearCache(); });
    skyObjectCache_ = std::make_unique<Sky::SkyCalculator::SkyObjectCache>();
    auto& cache = *skyObjectCache_;
    // Made here instead of being taken from the cache; IsMilkyWay later tells it apart by its
    // class.
    auto milkyWay = std::make_shared<MilkyWayObject>();
    // The order is the list order that GetSkyObject indexes: 0 is the Sun, 2 the Milky Way, 3
    // Mercury and 9 Neptune. The number of entries has to agree with kItemCount.
    skyObjects_ = {cache.Get(CalendarEventObject::Sun),
                   cache.Get(CalendarEventObject::Moon),
                   milkyWay,
                   cache.Get(CalendarEventObject::Mercury),
                   cache.Get(CalendarEventObject::Venus),
                   cache.Get(CalendarEventObject::Mars),
                   cache.Get(CalendarEventObject::Jupiter),
                   cache.Get(CalendarEventObject::Saturn),
                   cache.Get(CalendarEventObject::Uranus),
                   cache.Get(CalendarEventObject::Neptune)};
}

// Callers have to ask for the count before they ask for objects, because this is where the lazy
// set-up happens.
int VuvOvedProvider::ItemCount() {
    if (!init_) Init();
    return kItemCount;
}

IVuvOvedProvider::SkyObjectPtr VuvOvedProvider::GetSkyObject(int index) {
    if (!init_ || index < 0 || index >= kItemCount) return nullptr;
    return skyObjects_[static_cast<std::size_t>(index)];
}

bool VuvOvedProvider::IsMilkyWay(const Sky::SkyObject* skyObject) {
    return dynamic_cast<const MilkyWayObject*>(skyObject) != nullptr;
}

// Gives UTC when there is no location provider, which is also the case until Init has run.
const Astronomy::AstronomyTimeZoneInfo& VuvOvedProvider::Zone() const {
    return services_.locationProvider ? services_.locationProvider->TimeZone()
                                      : Astronomy::AstronomyTimeZoneInfo::Utc();
}

// Julian days begin at noon, so a midnight in UTC ends in .5: with a UTC zone, 2460000.75 (06:00)
// gives 2460000.5.
double VuvOvedProvider::StartOfDay(double jdUtc) const { return Astronomy::TimeUtils::StartOfDay(jdUtc, Zone()); }

// The Milky Way has a fixed name that is not localized. The sharing card appends names to a colour
// tag to find a style, so a changed name also changes the colour key.
std::string VuvOvedProvider::GetName(const SkyObjectPtr& skyObject) {
    if (IsMilkyWay(skyObject.get())) return "MilkyWay";
    return Sky::ISkyObjectsInfoProviderExtensions::GetName(services_.infoProvider, skyObject.get()).value_or("");
}

std::string VuvOvedProvider::GetTitle(const SkyObjectPtr& skyObject) {
    if (IsMilkyWay(skyObject.get())) return Text("MILKY_WAY_CENTER", "main");
    return TextCase::Upper(
        Sky::ISkyObjectsInfoProviderExtensions::GetTitle(services_.infoProvider, skyObject.get()).value_or(""));
}

std::string VuvOvedProvider::Elongation(Sky::SolarObject& solarObject, double jdUtc) {
    if (!services_.navigator) return {};
    const double degrees = solarObject.Elongation(jdUtc, *services_.navigator) * kRadToDeg;
    return Text("ELONGATION_TAG") + " " +
           Sky::Formatters::FormatUtils::DegreeToString(degrees, false, Sky::Formatters::FormatType::Medium);
}

// Objects that are not solar, such as the Milky Way or null, get an empty comment. The Moon has a
// short and a detailed form; the Sun and the planets say something only in the detailed one.
std::string VuvOvedProvider::GetComment(const SkyObjectPtr& skyObject, double jdUtc, bool isDetailed) {
    const auto* object = skyObject.get();
    auto* solar = dynamic_cast<Sky::SolarObject*>(skyObject.get());
    if (!solar) return {};
    std::string comment;
    if (Is(object, CalendarEventObject::Sun)) {
        if (!isDetailed) return {};
        std::string text = Text("DAY_LENGTH");
        const std::string duration = FormatTimeIntervalShort(DayLength(*solar, jdUtc), false);
        // The marker is written in capitals, so it survives the upper-casing done by Text. A
        // translation without it is used unchanged.
        static const std::string kPlaceholder = "%{RT_DAY_LENGTH}";
        if (const auto at = text.find(kPlaceholder); at != std::string::npos)
            text.replace(at, kPlaceholder.size(), duration);
        comment = text;
    } else if (Is(object, CalendarEventObject::Moon)) {
        // The phase name follows jdUtc itself, while the percentage is computed at the transit of
        // that local day and so does not drift as the time moves within the day.
        comment =
            TextCase::Upper(Sky::SkyCalculator::DataFormatter::MoonPhaseName(Sky::MoonObjectCalculator::Phase(jdUtc))) +
            " (" + IlluminationFormat(*solar, jdUtc) + ")";
        if (isDetailed) comment += ", " + MoonAgeFormat(jdUtc);
    } else if (Is(object, CalendarEventObject::Mercury) || Is(object, CalendarEventObject::Venus) ||
               Is(object, CalendarEventObject::Mars)) {
        if (!isDetailed) return {};
        comment = Elongation(*solar, jdUtc) + " (" + Text("PHASE_TAG") + " " + IlluminationFormat(*solar, jdUtc) + ")";
    } else if (Is(object, CalendarEventObject::Jupiter) || Is(object, CalendarEventObject::Saturn) ||
               Is(object, CalendarEventObject::Uranus) || Is(object, CalendarEventObject::Neptune)) {
        if (!isDetailed) return {};
        comment = Elongation(*solar, jdUtc);
    }
    return comment;
}

double VuvOvedProvider::DayLength(Sky::SolarObject& sun, double jdUtc) {
    auto* place = services_.locationProvider;
    if (!services_.navigator || !services_.earth || !place) return 0;
    // The rise and set are searched in the local day that holds jdUtc.
    const Sky::SkyParams params(StartOfDay(jdUtc), place->CurrentLocation(), place->TimeZone());
    const auto riseSet = Sky::SunObjectCalculator::RiseSet(sun, *services_.earth, params, *services_.navigator);
    // A rise or set near zero stands for one that was not found. Then, or when the rise comes
    // after the set, the altitude at jdUtc decides between a full day (1.0) and none (0.0), and
    // FormatTimeIntervalShort shows the latter as a dash.
    if (std::fabs(riseSet.Rise) < 1e-5 || std::fabs(riseSet.Set) < 1e-5 || riseSet.Rise > riseSet.Set)
        return sun.GetCorrectedAltitude(jdUtc, *services_.navigator) > 0 ? 1.0 : 0.0;
    return riseSet.Set - riseSet.Rise;
}

// The sign is printed only on request; without it a negative interval reads like a positive one.
std::string VuvOvedProvider::FormatTimeIntervalShort(double v, bool useSign) {
    if (v == 0) return "-";
    const std::string prefix = useSign ? (v >= 0 ? "+" : "-") : "";
    const double a = std::fabs(v);
    // Each unit is counted over the whole interval and cut, not rounded; the smaller one then
    // loses what the larger already shows. For 0.53 days h is 12 and m is 763, so the minutes are
    // 763 - 720 = 43 and the text is "12H 43M".
    const auto h = static_cast<std::int64_t>(a * 24);
    const auto m = static_cast<std::int64_t>(a * 1440);
    const auto s = static_cast<std::int64_t>(a * 86400);
    if (h >= 1)
        return prefix + Engine::DotNetFormat::Format("{0:0}{2} {1:00}{3}", h, m - 60 * h,
                                                     Text("COMMON_TIME_HOUR_SHORT", "common"),
                                                     Text("COMMON_TIME_MINUTE_SHORT", "common"));
    return prefix + Engine::DotNetFormat::Format("{0:0}{2} {1:00}{3}", m, s - 60 * m,
                                                 Text("COMMON_TIME_MINUTE_SHORT", "common"),
                                                 Text("COMMON_TIME_SECOND_SHORT", "common"));
}

// One moment per local day at which to judge illumination. A transit near zero means none was
// found, and half a day after midnight takes its place, as it does without a navigator.
double VuvOvedProvider::PhaseTime(Sky::SolarObject& solarObject, double jdUtc) {
    const double start = StartOfDay(jdUtc);
    if (!services_.navigator) return start + 0.5;
    const double transit = Sky::SkyObjectCalculator::MeridianTime(solarObject, start, *services_.navigator);
    return std::fabs(transit) < 1e-7 ? start + 0.5 : transit;
}

std::string VuvOvedProvider::IlluminationFormat(Sky::SolarObject& solarObject, double jdUtc) {
    if (!services_.sun || !services_.navigator) return {};
    const double fraction =
        solarObject.Illumination(*services_.sun, PhaseTime(solarObject, jdUtc), *services_.navigator);
    // The fraction runs from 0 to 1: 0.4127 becomes "41.3%".
    return Engine::DotNetFormat::Format("{0:0.0}%", fraction * 100);
}

std::string VuvOvedProvider::MoonAgeFormat(double jdUtc) {
    return Engine::DotNetFormat::Format("{0:0.0} {1}", Sky::MoonObjectCalculator::Age(jdUtc),
                                        Text("COMMON_TIME_DAYS", "common"));
}

// The size is in radians; the sharing card converts it. No value means the object has no such size
// here, which differs from a size of zero.
std::optional<double> VuvOvedProvider::GetAngularSize(const SkyObjectPtr& skyObject, double jdUtc) {
    auto* solar = dynamic_cast<Sky::SolarObject*>(skyObject.get());
    if (!solar || !services_.navigator) return std::nullopt;
    return solar->AngularSize(jdUtc, *services_.navigator);
}

std::optional<double> VuvOvedProvider::GetMagnitude(const SkyObjectPtr& skyObject, double jdUtc) {
    if (!skyObject || IsMilkyWay(skyObject.get()) || !services_.navigator) return std::nullopt;
    return skyObject->GetMagnitude(services_.sun.get(), jdUtc, *services_.navigator);
}

// Without an object or navigator the answer is 0, which the tests for an altitude above 0 in this
// class treat as below the horizon.
double VuvOvedProvider::GetAltitude(const SkyObjectPtr& skyObject, double jdUtc) {
    return skyObject && services_.navigator ? skyObject->GetAltitude(jdUtc, *services_.navigator) : 0;
}

double VuvOvedProvider::GetAzimuth(const SkyObjectPtr& skyObject, double jdUtc) {
    return skyObject && services_.navigator ? skyObject->GetAzimuth(jdUtc, *services_.navigator) : 0;
}

double VuvOvedProvider::GetRa(const SkyObjectPtr& skyObject, double jdUtc) {
    return skyObject && services_.navigator ? skyObject->GetRa(jdUtc, *services_.navigator, true) : 0;
}

double VuvOvedProvider::GetDec(const SkyObjectPtr& skyObject, double jdUtc) {
    return skyObject && services_.navigator ? skyObject->GetDec(jdUtc, *services_.navigator, true) : 0;
}

// Evening civil twilight starts at sunset and morning civil twilight ends at sunrise, so a
// positive date for either shows that the Sun crosses the horizon that day. With neither, its
// altitude at the given moment tells polar day from polar night.
VuvOvedDayType VuvOvedProvider::GetSunDayType(double from) {
    if (!services_.sun || !services_.navigator) return VuvOvedDayType::Normal;
    using Phase = Sky::SunlightPhaseCalculator::SunlightPhase;
    auto& sun = *services_.sun;
    auto& navigator = *services_.navigator;
    const double start = StartOfDay(from);
    const auto evening =
        Sky::SunlightPhaseCalculator::GetTodaySunlightPhasesInfo(sun, start, navigator, Phase::CivilTwilightEvening);
    const auto morning =
        Sky::SunlightPhaseCalculator::GetTodaySunlightPhasesInfo(sun, start, navigator, Phase::CivilTwilightMorning);
    if (evening.StartDate > 0 || morning.EndDate > 0) return VuvOvedDayType::Normal;
    return sun.GetAltitude(from, navigator) > 0 ? VuvOvedDayType::PolarDay : VuvOvedDayType::PolarNight;
}

std::shared_ptr<const VuvOvedDayInfo> VuvOvedProvider::GetDayInfo(const SkyObjectPtr& skyObject, double from) {
    if (!skyObject) return nullptr;
    const double start = StartOfDay(from);
    // The day start is keyed in whole hours: 2460000.5 * 24 gives 59040012. Moments of one local
    // day share the key, so the entry made by the day's first request answers the later ones.
    const DayKey key{skyObject->type(), skyObject->id(), static_cast<std::int64_t>(start * 24)};
    if (const auto hit = dayInfoCache_.find(key); hit != dayInfoCache_.end()) return hit->second;
    ++dayInfoSearches_;
    std::shared_ptr<const VuvOvedDayInfo> info;
    if (Is(skyObject.get(), CalendarEventObject::Sun)) {
        const auto sunDay = GetSunDayType(from);
        // A polar day or night is settled without an event search and carries no event list at
        // all, unlike the other types, whose list may be empty.
        if (sunDay == VuvOvedDayType::PolarDay || sunDay == VuvOvedDayType::PolarNight)
            info = std::make_shared<const VuvOvedDayInfo>(sunDay, std::nullopt);
    }
    if (!info) {
        std::vector<VuvOvedAppearance> events;
        if (services_.navigator) {
            // The Moon's cycle is about 50 minutes longer than a day, so a local day can hold the
            // set of one pass and the rise of the next; two passes are requested to cover both.
            const int count = Is(skyObject.get(), CalendarEventObject::Moon) ? 2 : 1;
            const auto appearances =
                Sky::SkyObjectCalculator::GetAppearances(*skyObject, *services_.navigator, count, start, start + 1, 0);
            // A pass may reach beyond the day, so events outside it are dropped. With a start of
            // 2460000.5, a rise at 2460000.4 is left out and one at 2460000.75 is kept. The bounds
            // themselves are excluded.
            const auto add = [&](VuvOvedAppearanceType type, double jdUtc) {
                if (jdUtc > start && jdUtc < start + 1) events.emplace_back(type, jdUtc);
            };
            for (const auto& a : appearances) {
                add(VuvOvedAppearanceType::Rise, a.rise);
                add(VuvOvedAppearanceType::Max, a.max);
                add(VuvOvedAppearanceType::Set, a.set);
            }
        }
        VuvOvedDayType type = VuvOvedDayType::Normal;
        // No event inside the day means that the object stays on one side of the horizon, so a
        // single altitude tells which. Without a navigator this ends as BelowHorizon.
        if (events.empty())
            type = GetAltitude(skyObject, from) > 0 ? VuvOvedDayType::AboveHorizon : VuvOvedDayType::BelowHorizon;
        info = std::make_shared<const VuvOvedDayInfo>(type, std::move(events));
    }
    dayInfoCache_.emplace(key, info);
    return info;
}

// Callers share ownership of the day infos they were given, so those stay valid after the memo is
// emptied.
void VuvOvedProvider::ClearCache() { dayInfoCache_.clear(); }

Astronomy::AstroDate VuvOvedProvider::GetAstroDate(double jdUtc) { return Astronomy::AstroDate(jdUtc, Zone()); }

char32_t VuvOvedProvider::GetSymbol(const SkyObjectPtr& skyObject, SymbolType symbolType) {
    const auto* object = skyObject.get();
    const bool sun = Is(object, CalendarEventObject::Sun);
    const bool moon = Is(object, CalendarEventObject::Moon);
    const bool milkyWay = IsMilkyWay(object);
    switch (symbolType) {
    case SymbolType::AngularSize: return Symbols::AngularSize;
    case SymbolType::Magnitude: return Symbols::Magnitude;
    case SymbolType::Altitude: return Symbols::Altitude;
    case SymbolType::Azimuth: return Symbols::Azimuth;
    case SymbolType::Rise:
        return sun        ? Symbols::RiseSun
               : moon     ? Symbols::RiseMoon
               : milkyWay ? Symbols::RiseMilkyWay
                          : Symbols::RisePlanet;
    // The Moon and the Milky Way have no transit symbol of their own and use the planets' one.
    case SymbolType::Max: return sun ? Symbols::MaxSun : Symbols::MaxPlanet;
    case SymbolType::Set:
        return sun ? Symbols::SetSun : moon ? Symbols::SetMoon : milkyWay ? Symbols::SetMilkyWay : Symbols::SetPlanet;
    }
    // Reached for a symbol type that none of the cases handles; a space keeps the text valid.
    return U' ';
}

} // namespace Morvane::Noctilo::VuvOved
