/*
 * Finds the planetary alignments of one local year per UpdateData call, either from the JSON file
 * or through a search on a worker task, and serves them by section and index. The search collects
 * raw finds in calculatedAlignments_, and UpdateCache regroups them into data_ after each portion
 * that finds something and once more at the end. The main thread reads data_ through getters that
 * take the same recursive lock as the worker. UpdateData must set the navigator, zone and today
 * before LoadCache or the worker runs, since both depend on them. Reset cancels and clears without
 * waiting; the next UpdateData waits for the cancelled worker.
 */
#include "app/Interface/PlanetsPanel/Providers/PlanetaryAlignmentsProvider.h"
#include "platform/Core/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <utility>

#include "app/Objects/Sky/DezOdir.h"
#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Utils.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "sky/Objects/LocationObserver.h"
#include "sky/Objects/PlanetNavigator.h"
#include "sky/Objects/Solar/SolarObject.h"
#include "sky/SkyCalculator/CalendarEventObject.h"
#include "sky/SkyCalculator/SkyObjectCache.h"
#include "sky/TimeProvider.h"

namespace Morvane::Noctilo::PlanetsPanel {

using Astronomy::TimeUtils;
using PlanetaryAlignments::ConditionInfo;
using PlanetaryAlignments::SkippablePlanets;

namespace {

// The year is taken in the given zone, so an instant that is still 31 December in UTC can already
// belong to the next year east of Greenwich.
int LocalYear(double jdUtc, const Astronomy::AstronomyTimeZoneInfo& zone) {
    return Astronomy::AstroDate(jdUtc, zone).year;
}

// The midnight that opens 31 December, not the end of the year. Comparing an EndJd with it tells
// whether an alignment reaches the year's last day.
double LastDayOfYear(int year, const Astronomy::AstronomyTimeZoneInfo& zone) {
    return TimeUtils::StartOfDay(year, 12, 31, zone);
}

// Checks the type before reading, because get<double> throws on a string or an object; a missing
// key and a wrong type look the same to the caller.
std::optional<double> Number(const Json& object, const char* key) {
    const auto found = object.find(key);
    if (found == object.end() || !found->is_number()) return std::nullopt;
    return found->get<double>();
}

// One record of the file, or none when it does not have the shape written.
std::optional<PlanetaryAlignmentsProvider::Info> ReadAlignment(const Json& node) {
    using P = PlanetaryAlignmentsProvider;
    // A record is taken whole or not at all: one missing number or one planet id that is not an
    // integer rejects it, and LoadCache then rejects the entire file.
    if (!node.is_object()) return std::nullopt;
    const auto start = Number(node, P::StartJdKey), end = Number(node, P::EndJdKey);
    const auto angle = Number(node, P::AngleKey), bestJd = Number(node, P::MinAngleJdKey);
    const auto best = Number(node, P::MinAngleKey);
    const auto ids = node.find(P::PlanetIdsKey);
    if (!start || !end || !angle || !bestJd || !best || ids == node.end() || !ids->is_array()) return std::nullopt;
    auto planets = std::make_shared<std::vector<std::int32_t>>();
    for (const auto& id : *ids) {
        if (!id.is_number_integer()) return std::nullopt;
        planets->push_back(id.get<std::int32_t>());
    }
    return P::Info(*start, *end, *angle, *bestJd, *best, std::move(planets));
}

} // namespace

// Each source is a function, so UpdateData asks for the current place, time and zone on every
// call. Without the core or its TimeProvider, the clock falls back to TimeUtils and the zone to
// UTC. The zone comes back as a reference whose address is kept in zone_, so the object behind it
// has to outlive the search.
PlanetaryAlignmentsProvider::Sources PlanetaryAlignmentsProvider::AppSources() {
    Sources sources;
    sources.SkyNavigator = [] { return DezOdir::navigator; };
    sources.NowJd = [] {
        auto* core = ServiceInitializer::Instance<DezOdir>();
        return core && core->TimeProvider() ? core->TimeProvider()->NowJd() : TimeUtils::GetNowJD();
    };
    sources.TimeZone = []() -> const Zone& {
        auto* core = ServiceInitializer::Instance<DezOdir>();
        return core && core->TimeProvider() ? core->TimeProvider()->TimeZone() : Zone::Utc();
    };
    sources.DataFolder = [] { return Engine::Application::persistentDataPath(); };
    return sources;
}

// Built on the first call and shared from then on, so the worker can use the reference during a
// whole search without a copy.
const std::vector<ConditionInfo>& PlanetaryAlignmentsProvider::Conditions() {
    static const std::vector<ConditionInfo> conditions = {
        {3, 30, SkippablePlanets::UranusAndNeptune},
        {4, 60, SkippablePlanets::UranusOrNeptune},
        {5, 90, SkippablePlanets::None},
        {5, 120, SkippablePlanets::UranusOrNeptune},
        {6, 180, SkippablePlanets::None},
        {7, 180, SkippablePlanets::None},
    };
    return conditions;
}

PlanetaryAlignmentsProvider::PlanetaryAlignmentsProvider(Sources sources, PortionSearch search)
    : sources_(std::move(sources)), search_(std::move(search)) {
    // Calling an empty std::function throws, so a missing search is replaced here by the
    // calculator's own.
    if (!search_)
        search_ = [](Calculator& calculator, double jdUtc, int days, const std::vector<ConditionInfo>& conditions) {
            return calculator.CalculatePlanetaryAlignments(jdUtc, days, MinAltitude, TimeStep, MinDuration, conditions);
        };
}

// Cancelling before waiting limits the wait to the portion in progress; Wait alone would last for
// the rest of the year's search.
PlanetaryAlignmentsProvider::~PlanetaryAlignmentsProvider() {
    task_.Cancel();
    task_.Wait();
}

// UTC stands in until the first UpdateData has set zone_.
const PlanetaryAlignmentsProvider::Zone& PlanetaryAlignmentsProvider::TimeZone() const {
    return zone_ ? *zone_ : Zone::Utc();
}

// An empty folder leaves the bare file name, which resolves against the working directory.
std::string PlanetaryAlignmentsProvider::CachePath() const {
    const std::string folder = sources_.DataFolder ? sources_.DataFolder() : std::string();
    return (std::filesystem::path(folder) / FilePath).string();
}

// Runs on the caller's thread up to task_.Start. It prepares the place, zone and today, then picks
// the year: the current one when nothing is held, possibly answered from the file, or the one
// after the last searched. A call during a live search does nothing; after a Reset it blocks until
// the cancelled worker has left, so that two searches never share the found alignments.
void PlanetaryAlignmentsProvider::UpdateData() {
    if (task_.IsRunning()) {
        if (!task_.IsCancellationRequested()) return;
        task_.Wait(); // a cancelled search ends at its next portion
    }
    auto cache = std::make_shared<Sky::SkyCalculator::SkyObjectCache>();
    cache->FetchPlanetObjects();
    auto earth =
        std::dynamic_pointer_cast<Sky::SolarObject>(cache->Get(Sky::SkyCalculator::CalendarEventObject::Earth));
    const auto sky = sources_.SkyNavigator ? sources_.SkyNavigator() : nullptr;
    const auto location = sky && sky->Observer() ? sky->Observer()->CurrentLocation() : nullptr;
    // Leaves before any member is changed, so the years already held stay readable; neither event
    // is raised.
    if (!earth || !location) {
        Engine::Debug::LogError("PlanetaryAlignmentsProvider.UpdateData: no place or no Earth");
        return;
    }
    // The search works with a navigator of its own, set to the sky's place and date, apart from
    // the one the sky uses.
    navigator_ = std::make_shared<Sky::PlanetNavigator>(earth, location);
    navigator_->JD(sky->JD());
    // The worker reads the zone and today as taken here, never the sky clock itself.
    zone_ = sources_.TimeZone ? &sources_.TimeZone() : &Zone::Utc();
    const auto& zone = *zone_;
    const double now = sources_.NowJd ? sources_.NowJd() : TimeUtils::GetNowJD();
    // Midnight rather than the present moment, so an alignment that ended earlier today still
    // counts as up to date.
    today_ = TimeUtils::StartOfDay(now, zone);
    const int year = LocalYear(TimeUtils::StartOfYear(now, zone), zone);

    int yearToCompute = year;
    {
        std::lock_guard guard(lock_);
        if (data_.empty()) {
            // The base for AddToData, which finds a section by its distance from this year, so it
            // is set before any year is stored.
            firstYear_ = year;
            if (auto cached = LoadCache()) {
                std::vector<YearData> taken;
                for (auto& y : *cached)
                    if (y.Year >= firstYear_) taken.push_back(std::move(y));
                // The file serves only if its first remaining year is the current one. If it
                // starts a year later, the current year would have no section, so the code goes on
                // to a search.
                if (!taken.empty() && taken.front().Year == firstYear_) {
                    // Sections go by the year of the start, so an alignment from 20 December to 10
                    // January is filed under the old year. Once the year has changed that section
                    // is dropped, and its alignments still running on 1 January move into the new
                    // first section.
                    const double firstDay = TimeUtils::StartOfDay(firstYear_, 1, 1, zone);
                    auto alignments = taken.front().Alignments;
                    bool added = false;
                    // Years moved into taken above have lost their lists, but their Year is a
                    // plain int and still compares correctly, so the filter touches only the older
                    // entries that were left intact.
                    for (const auto& y : *cached)
                        if (y.Year < firstYear_)
                            for (const auto& a : y.Alignments)
                                if (a.EndJd >= firstDay) {
                                    alignments.push_back(a);
                                    added = true;
                                }
                    if (added)
                        std::stable_sort(alignments.begin(), alignments.end(),
                                         [](const Info& a, const Info& b) { return a.StartJd < b.StartJd; });
                    // The file may be days old, so ended alignments are removed now. Sorting comes
                    // first because several starts may be shifted to the same day here.
                    taken.front().Alignments = GetUpToDateAlignments(std::move(alignments));
                    data_ = std::move(taken);
                    currentYear_ = firstYear_;
                    lastYear_ = data_.back().Year;
                    // After a cache hit the event comes on the caller's thread, before UpdateData
                    // returns and with the lock held. The mutex is recursive, so a handler can
                    // call the getters directly.
                    dataUpdateEnded_.Raise();
                    return;
                }
            }
        } else {
            // The year after the last one searched (or read): an alignment of a
            // year's last night that starts after midnight opens the next
            // year's section before that year is searched, so counting the
            // sections would skip a year.
            yearToCompute = lastYear_ > 0 ? lastYear_ + 1 : year + static_cast<int>(data_.size());
            // After a cache hit nothing found is held: an alignment running
            // past the last held year's end must still merge with the next
            // year's start, so that year is held as if just computed.
            const auto& last = data_.back();
            const double lastDay = LastDayOfYear(last.Year, zone);
            if (calculatedAlignments_.empty() && std::any_of(last.Alignments.begin(), last.Alignments.end(),
                                                             [lastDay](const Info& a) { return a.EndJd >= lastDay; }))
                calculatedAlignments_ = last.Alignments;
        }
        // Tells UpdateCache which year needs a section even when the search finds nothing in it.
        currentYear_ = yearToCompute;
    }
    // The lambda below holds its own shared pointer, so the calculator lives as long as the job
    // even if calculator_ is replaced.
    auto calculator = std::make_shared<Calculator>(cache);
    calculator->SetLocation(location, &zone, navigator_);
    calculator_ = calculator;
    const double firstDay = TimeUtils::StartOfDay(yearToCompute, 1, 1, zone);
    task_.Start([this, calculator, firstDay](const Engine::CancellationToken& token) {
        CalculateAlignments(*calculator, firstDay, token);
        // Reset cancels first and locks second. Either this block finishes before Reset clears the
        // years, or it sees the cancellation here and writes nothing, so a cancelled search cannot
        // bring old years back.
        std::lock_guard guard(lock_);
        if (token.IsCancellationRequested()) return;
        // Needed even when no portion found anything, because it gives the year its empty section
        // before the file is written.
        UpdateCache(*calculator, true);
        // Set only after a complete search. If 2025 ends with an alignment starting at 00:30 on 1
        // January, data_ already has a 2026 section, but lastYear_ is 2025 and the next call still
        // searches 2026.
        lastYear_ = currentYear_;
        SaveCache();
        // Raised on the worker with the lock held. A handler may read through the getters, but
        // must not wait for another thread that reads them.
        dataUpdateEnded_.Raise();
    });
}

// Searches the year portion by portion, publishing after each so that the panel fills up during
// the search. The search itself runs without the lock; only storing and regrouping the results
// take it.
void PlanetaryAlignmentsProvider::CalculateAlignments(Calculator& calculator, double firstDay,
                                                      const Engine::CancellationToken& token) {
    const auto& zone = TimeZone();
    const int days = Astronomy::AstroDate::DaysInYear(LocalYear(firstDay, zone));
    // Rounds up to cover the remainder: 365 days give (365 + 29) / 30 = 13 portions, twelve of 30
    // days and a last one of 365 − 360 = 5. A leap year ends with 6.
    const int portions = (days + PortionSize - 1) / PortionSize;
    for (int i = 0; i < portions; ++i) {
        if (token.IsCancellationRequested()) return;
        const int length = std::min(PortionSize, days - PortionSize * i);
        // Noon of the portion's first day, whatever the clock changes on the way.
        const auto found = search_(calculator, firstDay + PortionSize * i + 0.5, length, Conditions());
        if (!found || found->empty()) continue;
        std::lock_guard guard(lock_);
        // Asked again under the lock, because Reset may have cleared the years while this portion
        // was being searched.
        if (token.IsCancellationRequested()) return;
        // The held list can include alignments carried over from the previous year as well as
        // earlier portions, so an equal one is not added twice.
        for (const auto& a : *found)
            if (std::none_of(calculatedAlignments_.begin(), calculatedAlignments_.end(),
                             [&a](const Info& held) { return held.Equals(a); }))
                calculatedAlignments_.push_back(a);
        UpdateCache(calculator, false);
        // The count is the portion's raw finds, before duplicates, merging and cleaning, so it can
        // differ from the number of alignments the sections gain.
        dataPortionUpdated_.Raise(static_cast<int>(found->size()));
    }
}

std::vector<PlanetaryAlignmentsProvider::Info>
PlanetaryAlignmentsProvider::GetUpToDateAlignments(std::vector<Info> alignments) const {
    // Works on its own copy, so the caller's raw list keeps its original starts. With today at
    // 2460000.5, an alignment ending at 2460000.4 is dropped, one ending at 2460000.6 stays, and
    // one running from 2459998.2 to 2460003.4 has its start shifted to today.
    const double today = today_;
    std::erase_if(alignments, [today](const Info& a) { return a.EndJd < today; });
    for (auto& a : alignments)
        if (a.StartJd < today) a.ShiftStartJd(today);
    return alignments;
}

// Rebuilds sections from the complete raw list every time: trim to today, merge, remove the
// smaller ones, then group by the local year of the start. Starting from the raw list lets an
// alignment cut by a portion border join its other half once the next portion is in.
void PlanetaryAlignmentsProvider::UpdateCache(Calculator& calculator, bool fullYear) {
    const auto& zone = TimeZone();
    const auto merged = calculator.MergeAlignments(GetUpToDateAlignments(calculatedAlignments_));
    const auto cleaned = calculator.RemoveSmallerAlignments(merged, true);
    std::vector<YearData> groups;
    if (cleaned)
        for (const auto& a : *cleaned) {
            // The start decides, so an alignment from 28 December to 5 January appears once, in
            // the December year's section.
            const int year = LocalYear(a.StartJd, zone);
            auto group =
                std::find_if(groups.begin(), groups.end(), [year](const YearData& g) { return g.Year == year; });
            // insert returns the iterator to the new group; the old one is invalid once the vector
            // grows.
            if (group == groups.end()) group = groups.insert(groups.end(), YearData{year, {}});
            group->Alignments.push_back(a);
        }
    bool hasCurrent = false;
    for (auto& group : groups) {
        // Equal starts are common after shifting to today, so the best date and then the end
        // settle the order and keep the rows steady between portions.
        std::sort(group.Alignments.begin(), group.Alignments.end(), [](const Info& a, const Info& b) {
            if (a.StartJd != b.StartJd) return a.StartJd < b.StartJd;
            if (a.MinAngleJd != b.MinAngleJd) return a.MinAngleJd < b.MinAngleJd;
            return a.EndJd < b.EndJd;
        });
        hasCurrent = hasCurrent || group.Year == currentYear_;
        // Passed as a copy, because the last group's alignments are read again below.
        AddToData(group);
    }
    // A year without alignments still takes its place, since sections are found by their distance
    // from the first year.
    if (!hasCurrent) AddToData({currentYear_, {}});
    if (!fullYear) return;
    // Runs only after the last portion and decides what the next year's search starts with. If an
    // alignment reaches 31 December, the whole raw list is kept, not just that one: the next
    // regrouping replaces the old year's section outright and would otherwise lose its other
    // alignments.
    const double lastDay = LastDayOfYear(currentYear_, zone);
    const bool runsOn = !groups.empty() && std::any_of(groups.back().Alignments.begin(), groups.back().Alignments.end(),
                                                       [lastDay](const Info& a) { return a.EndJd >= lastDay; });
    if (!runsOn) calculatedAlignments_.clear();
}

// With firstYear_ 2025, year 2026 has index 1: it replaces the second section if there is one and
// is appended otherwise. Appending puts a year in its right place only when years arrive in order
// without gaps.
void PlanetaryAlignmentsProvider::AddToData(YearData year) {
    const int index = year.Year - firstYear_;
    if (index >= 0 && index < static_cast<int>(data_.size())) data_[index] = std::move(year);
    else data_.push_back(std::move(year));
}

// Returns every year of the file or nothing, and nothing makes UpdateData search instead. It needs
// navigator_ set for the current place, because alignments depend on where the observer stands.
std::optional<std::vector<PlanetaryAlignmentsProvider::YearData>> PlanetaryAlignmentsProvider::LoadCache() const {
    const std::string path = CachePath();
    if (!std::filesystem::exists(path)) return std::nullopt;
    Json root;
    // ParseOrThrow reports broken text by exception; caught here, it costs a log entry and a new
    // search.
    try {
        const auto text = Utils::ReadAllText(path);
        root = Engine::JsonReader::ParseOrThrow<Json>(text, path);
    } catch (const std::exception& e) {
        Engine::Debug::LogError("PlanetaryAlignmentsProvider.LoadJson: can't load json " + path + ": " + e.what());
        return std::nullopt;
    }
    if (!root.is_object() || !root.contains(LocationKey) || !root[LocationKey].is_object()) return std::nullopt;
    const auto& place = root[LocationKey];
    const LocationService::Location written(Number(place, LatitudeKey).value_or(0),
                                            Number(place, LongitudeKey).value_or(0),
                                            Number(place, AltitudeKey).value_or(0));
    const auto here = navigator_ && navigator_->Observer() ? navigator_->Observer()->CurrentLocation() : nullptr;
    // The limit itself is excluded: a file written 4999 m away is used, one written 5000 m away is
    // not.
    if (!here || LocationService::Location::Distance(written, *here) >= MinDistanceForUpdate) return std::nullopt;
    const auto data = root.find(DataKey);
    if (data == root.end() || !data->is_array()) return std::nullopt;
    std::vector<YearData> years;
    for (const auto& entry : *data) {
        if (!entry.is_object()) return std::nullopt;
        const auto year = entry.find(YearKey);
        const auto alignments = entry.find(AlignmentsKey);
        // One malformed year discards the file, since skipping it would leave a gap in the run of
        // sections.
        if (year == entry.end() || !year->is_number_integer() || alignments == entry.end() || !alignments->is_array())
            return std::nullopt;
        YearData read{year->get<int>(), {}};
        for (const auto& node : *alignments) {
            auto alignment = ReadAlignment(node);
            if (!alignment) return std::nullopt;
            read.Alignments.push_back(std::move(*alignment));
        }
        years.push_back(std::move(read));
    }
    return years;
}

// Called on the worker with the lock held, as it walks through data_. It writes all held years
// anew under the keys LoadCache reads, together with the place they were computed for.
void PlanetaryAlignmentsProvider::SaveCache() const {
    const auto here = navigator_ && navigator_->Observer() ? navigator_->Observer()->CurrentLocation() : nullptr;
    if (!here) return;
    Json root = Json::object();
    root[LocationKey] = {{LatitudeKey, here->Latitude}, {LongitudeKey, here->Longitude}, {AltitudeKey, here->Altitude}};
    Json years = Json::array();
    for (const auto& y : data_) {
        Json alignments = Json::array();
        for (const auto& a : y.Alignments) {
            Json ids = Json::array();
            // A null list is written as an empty array, because ReadAlignment rejects a record
            // without one.
            if (a.PlanetIds)
                for (auto id : *a.PlanetIds) ids.push_back(id);
            alignments.push_back({{StartJdKey, a.StartJd},
                                  {EndJdKey, a.EndJd},
                                  {AngleKey, a.Angle},
                                  {MinAngleJdKey, a.MinAngleJd},
                                  {MinAngleKey, a.MinAngle},
                                  {PlanetIdsKey, ids}});
        }
        years.push_back({{YearKey, y.Year}, {AlignmentsKey, alignments}});
    }
    root[DataKey] = years;
    const std::string path = CachePath();
    // The flag is set only after a successful write; the file can always be computed again, so it
    // needs no place in a backup.
    if (Utils::WriteAllTextSafe(path, root.dump())) Utils::SetNoBackupFlag(path);
}

// Cancels before taking the lock, so a worker waiting for it sees the cancellation as soon as it
// gets in. The zone and navigator are left alone because the portion still running may be using
// them.
void PlanetaryAlignmentsProvider::Reset() {
    task_.Cancel();
    std::lock_guard guard(lock_);
    data_.clear();
    calculatedAlignments_.clear();
    firstYear_ = 0;
    currentYear_ = 0;
    lastYear_ = 0;
}

int PlanetaryAlignmentsProvider::AlignmentSectionsCount() const {
    std::lock_guard guard(lock_);
    return static_cast<int>(data_.size());
}

int PlanetaryAlignmentsProvider::GetAlignmentsCount(int section) const {
    std::lock_guard guard(lock_);
    if (section < 0 || section >= static_cast<int>(data_.size())) return 0;
    return static_cast<int>(data_[section].Alignments.size());
}

// Together with GetNextYear this names the two years on either side of the section's beginning:
// for 2026 they are 2025 and 2026.
int PlanetaryAlignmentsProvider::GetPreviousYear(int section) const {
    std::lock_guard guard(lock_);
    if (section < 0 || section >= static_cast<int>(data_.size())) return 0;
    return data_[section].Year - 1;
}

int PlanetaryAlignmentsProvider::GetNextYear(int section) const {
    std::lock_guard guard(lock_);
    if (section < 0 || section >= static_cast<int>(data_.size())) return 0;
    return data_[section].Year;
}

// Hands out a copy made under the lock, since the worker may replace the section's vector as soon
// as the lock is released. The copy still shares its planet list through the pointer.
std::optional<PlanetaryAlignmentsProvider::Info> PlanetaryAlignmentsProvider::At(int section, int index) const {
    std::lock_guard guard(lock_);
    if (section < 0 || section >= static_cast<int>(data_.size())) return std::nullopt;
    const auto& alignments = data_[section].Alignments;
    if (index < 0 || index >= static_cast<int>(alignments.size())) return std::nullopt;
    return alignments[index];
}

// This getter and the ones below each lock separately through At, so an index holds only until the
// next regrouping; read the rows again after an update event.
double PlanetaryAlignmentsProvider::GetAlignmentStartJd(int section, int index) const {
    const auto a = At(section, index);
    return a ? a->StartJd : 0;
}

double PlanetaryAlignmentsProvider::GetAlignmentEndJd(int section, int index) const {
    const auto a = At(section, index);
    return a ? a->EndJd : 0;
}

double PlanetaryAlignmentsProvider::GetAlignmentBestDateJd(int section, int index) const {
    const auto a = At(section, index);
    return a ? a->MinAngleJd : 0;
}

double PlanetaryAlignmentsProvider::GetAlignmentBestAngle(int section, int index) const {
    const auto a = At(section, index);
    return a ? a->MinAngle : 0;
}

// Copies the ids out, so the caller's vector is independent of the shared list; a null list gives
// an empty vector, just like an index out of range.
std::vector<std::int32_t> PlanetaryAlignmentsProvider::GetAlignmentPlanetIds(int section, int index) const {
    const auto a = At(section, index);
    return a && a->PlanetIds ? *a->PlanetIds : std::vector<std::int32_t>{};
}

} // namespace Morvane::Noctilo::PlanetsPanel
