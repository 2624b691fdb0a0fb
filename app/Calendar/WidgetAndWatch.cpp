/*
 * Computes day summaries for a span of nights and saves one JSON file per night for the widgets
 * and the watch. A gate on the main thread admits one run at a time and remembers only the latest
 * request behind it. A run loads its data, drops outdated files and then takes the nights in
 * portions, each computed on the pool, formatted on the main thread, written on the pool and
 * reported on the main thread. Between these stages it compares its generation with the global
 * counter; once CancelAndWait has raised that, the run ends without calling its completion.
 */
#include "app/Calendar/WidgetAndWatch.h"
#include "platform/Core/JsonReader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <sstream>
#include <utility>
#include <vector>

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "astronomy/TimeUtils.h"
#include "common/Device.h"
#include "common/Formatters/AstroDateFormatter.h"
#include "common/Localization/Localization.h"
#include "common/Utils.h"
#include "common/Utils/Dispatcher.h"
#include "common/Utils/Paths.h"
#include "common/Utils/PlayerPrefsEx.h"
#include "common/Utils/ThreadPool.h"
#include "platform/Core/Debug.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/SkyCalculator/CalendarEventExtensions_Visibility.h"
#include "sky/SkyCalculator/CalendarEventObject.h"
#include "sky/SkyCalculator/CalendarEventType.h"
#include "sky/SkyCalculator/DataProvider.h"
#include "sky/SkyCalculator/Format/DataFormatter.h"
#include "sky/SkyCalculator/LocationHelper.h"
#include "sky/SkyCalculator/TodayData.h"

namespace Morvane::Noctilo::Calendar {

namespace fs = std::filesystem;
using Sky::SkyCalculator::Calculator;
using Sky::SkyCalculator::CalendarEventExtensions_Visibility;
using Sky::SkyCalculator::DataFormatter;
using Sky::SkyCalculator::LocationHelper;
using T = Sky::SkyCalculator::CalendarEventType;
using W = TodayDataHelper::WidgetAndWatch;
using AstroDateFormatter = Sky::Formatters::AstroDateFormatter;
using Completion = W::Completion;
using CalendarEvent = W::CalendarEvent;
using CalendarEventObject = W::CalendarEventObject;

// The state of one run, shared by the callbacks of its stages, so it lives until the last of them
// is released.
struct W::Run {
    double localNightJd = 0, jdPeriod = 0;
    Sky::ISkyObjectsInfoProvider* infoProvider = nullptr;
    // The run's own copy: the sky clock may change or lose its zone while a portion computes.
    std::shared_ptr<const Zone> zone;
    // Points into the copy above and is what the summary and the formatters receive.
    const Zone* timeZone = nullptr;
    Completion completion;
    // After the zone, so that it goes first: its calculator points at the zone.
    std::shared_ptr<TodayData> todayData;
    // The counter's value when the run started; a different value now means the run was cancelled.
    int generation = 0;
};

namespace {

// Carries no info provider and no zone: a waiting request takes over those of the run it waits
// for.
struct Pending {
    double localNightJd, jdPeriod;
    Completion completion;
};

// Main thread only, like the gate itself.
bool isUpdating = false;
// One slot and not a queue, so a newer request replaces the one that waits.
std::optional<Pending> nextUpdateParams;
// Atomic because pool jobs read it while the main thread may raise it.
std::atomic<int> generation{0};

bool Current(int runGeneration) { return runGeneration == generation.load(); }

// Pool jobs of runs still under way, so that a teardown can wait for them.
std::mutex jobsLock;
std::condition_variable jobsEnded;
// Guarded by jobsLock.
int jobsUnderWay = 0;

// Counted from the moment it is queued until it has returned, thrown or not.
void QueueJob(std::function<void()> job) {
    {
        std::lock_guard lock(jobsLock);
        ++jobsUnderWay;
    }
    ThreadPool::QueueUserWorkItem([job = std::move(job)] {
        struct Ended {
            ~Ended() {
                {
                    std::lock_guard lock(jobsLock);
                    --jobsUnderWay;
                }
                // Notified after the lock is released, so a woken waiter can take it straight
                // away.
                jobsEnded.notify_all();
            }
        } ended;
        job();
    });
}

// Serves both the widget and the watch lists. Rise, Set and Culmination are absent because those
// events reach the file through the planets' own lists.
const std::set<T> kEventTypes{T::TotalLunarEclipse,
                              T::PartialLunarEclipse,
                              T::PenumbralLunarEclipse,
                              T::TotalSolarEclipse,
                              T::PartialSolarEclipse,
                              T::AnnularSolarEclipse,
                              T::HybridSolarEclipse,
                              T::ClosestApproach,
                              T::Conjunction,
                              T::MoonCloseToPlanet,
                              T::Occultation,
                              T::Elongation,
                              T::Opposition,
                              T::MoonAtPerigee,
                              T::NewMoon,
                              T::FullMoon,
                              T::Equinox,
                              T::Solstice,
                              T::MeteorShowerPeak,
                              T::AboveHorizon};

// A missing text is written as null, so its key stays in the file.
Json OrNull(const std::optional<std::string>& text) { return text ? Json(*text) : Json(nullptr); }

// The visibility window when the event carries one, else its own dates.
std::pair<double, double> EventSpan(const CalendarEvent& e) {
    if (const auto window = CalendarEventExtensions_Visibility::VisibilityInfo(e))
        return {window->Period.Low(), window->Period.High()};
    return {e.StartDate, e.EndDate};
}

std::optional<std::string> TimeText(double jdUtc, const W::Zone& zone) {
    // A date of zero or less stands for a time that is not known, and a date without a local
    // counterpart cannot be shown; both give no text.
    if (jdUtc <= 0 || !Astronomy::TimeUtils::LocalDate(jdUtc, zone)) return std::nullopt;
    return AstroDateFormatter::FormatTime(Astronomy::AstroDate(jdUtc, zone), AstroDateFormatter::Style::Short);
}

std::optional<std::string> DateText(double jdUtc, const W::Zone& zone) {
    if (jdUtc <= 0 || !Astronomy::TimeUtils::LocalDate(jdUtc, zone)) return std::nullopt;
    return AstroDateFormatter::FormatMonthDay(Astronomy::AstroDate(jdUtc, zone), AstroDateFormatter::Style::Long);
}

// The argument is the distance in days from the start of the local day. For example, 0.75 and
// exactly 1 give Today and 1.25 gives Tomorrow, while 0 and below give no word.
std::optional<std::string> DayWord(double d) {
    if (d > 0 && d <= 1) return Localization::Localize("Today");
    if (d > 1 && d <= 2) return Localization::Localize("Tomorrow");
    return std::nullopt;
}

Json WatchEvent(const CalendarEvent& e, const DataFormatter& f, double localNightJd, const W::Zone& zone) {
    // The start of the span feeds both the text and start_jd, so the two agree even when a
    // visibility window replaces the event's own dates.
    const auto [start, finish] = EventSpan(e);
    Json o = Json::object();
    o["name"] = OrNull(f.FormatEventName(&e));
    o["time"] = OrNull(W::WatchTimeText(start, CalendarEvent::IsAllDay(e), localNightJd, zone));
    o["start_jd"] = start;
    o["finish_jd"] = finish;
    o["image"] = W::EventImageName(e);
    return o;
}

Json WidgetEvent(const CalendarEvent& e, const DataFormatter& f, double localNightJd, const W::Zone& zone) {
    const auto [start, finish] = EventSpan(e);
    Json o = Json::object();
    o["name"] = OrNull(f.FormatEventName(&e));
    o["time"] = OrNull(W::WidgetTimeText(e, localNightJd, zone));
    o["start_jd"] = start;
    o["finish_jd"] = finish;
    // Only the first object is written. AddFormattedData passes events that have one, so null is
    // just the guard for other callers.
    o["object"] = e.Objects && !e.Objects->empty() ? e.Objects->front().ToDictionary() : Json(nullptr);
    return o;
}

void LogDirectoryError(const char* what, const std::string& path, const std::string& message) {
    Engine::Debug::LogError(std::string(what) + path + "\nException: " + message);
}

} // namespace

const std::set<T>& W::TodayWidgetEventTypes() { return kEventTypes; }
const std::set<T>& W::WatchEventTypes() { return kEventTypes; }

bool W::IsUpdating() { return isUpdating; }

// The counter is raised before the wait, so that jobs stop at their next check and do not finish
// the whole portion. Neither the current run's completion nor that of the waiting request is
// called. A pool job must not call this, as it would wait for itself.
void W::CancelAndWait() {
    ++generation;
    isUpdating = false;
    nextUpdateParams.reset();
    std::unique_lock lock(jobsLock);
    // The condition is tested first, so with no jobs this returns at once, and it is tested again
    // after each wake-up.
    jobsEnded.wait(lock, [] { return jobsUnderWay == 0; });
}

int W::PoolJobsUnderWay() {
    std::lock_guard lock(jobsLock);
    return jobsUnderWay;
}

void W::ResetForTests() { CancelAndWait(); }

// ---- names and files

std::string W::DirectoryPath() { return (fs::path(Paths::PersistentDataPath()) / DirectoryName).string(); }

std::string W::FileName(double localNightJd) {
    // Adding a half before the cut rounds a positive date to the nearest second. With 86400
    // seconds to the day, 2460000.5 becomes 212544043200, which needs the 64-bit type.
    const auto seconds = static_cast<std::int64_t>(localNightJd * DaySecondsCount + 0.5);
    return TodayDataFilenamePrefix + std::to_string(seconds) + ".json";
}

// The inverse of FileName, for a bare name or a full path. Zero means that the name is not one of
// these files or its number cannot be read.
double W::DateFromFileName(const std::string& fileName) {
    std::string stem = fs::path(fileName).stem().string();
    const std::string prefix = TodayDataFilenamePrefix;
    if (stem.rfind(prefix, 0) != 0) return 0;
    std::string digits = stem.substr(prefix.size());
    // Any number style: blanks around and a leading plus are allowed.
    const auto first = digits.find_first_not_of(" \t");
    const auto last = digits.find_last_not_of(" \t");
    if (first == std::string::npos) return 0;
    digits = digits.substr(first, last - first + 1);
    // from_chars accepts a minus sign but no plus.
    if (!digits.empty() && digits[0] == '+') digits.erase(0, 1);
    std::int64_t seconds = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), seconds);
    // The number must fill the whole rest of the name: 12 is accepted, 12a is not.
    if (error != std::errc() || end != digits.data() + digits.size()) return 0;
    return static_cast<double>(seconds) / DaySecondsCount;
}

bool W::DataIsSaved(double localNightJd) {
    // Looks only at whether the file exists, not at what it holds. Outdated files must therefore
    // be deleted before a run asks, or their nights would be skipped.
    return Utils::IsFileExists((fs::path(DirectoryPath()) / FileName(localNightJd)).string());
}

void W::DeleteNotActualData(double jdUtc, bool clearAll) {
    const std::string folder = DirectoryPath();
    std::error_code ec;
    if (clearAll) {
        // Takes the whole folder, whatever else is in it; the writing stage creates it again.
        fs::remove_all(folder, ec);
        if (ec) LogDirectoryError("DeleteDirectorySafe: ", folder, ec.message());
        return;
    }
    if (!fs::exists(folder, ec)) return;
    // The names are gathered first, so that no file is deleted while the folder is still being
    // walked.
    std::vector<std::string> files;
    // Errors arrive in ec and not as exceptions. One ends the loop, and the check below then
    // leaves without deleting from a partial list.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(TodayDataFilenamePrefix, 0) == 0 && it->path().extension() == ".json")
            files.push_back(it->path().string());
    }
    if (ec) {
        LogDirectoryError("GetDirectoryFilesSafe: ", folder, ec.message());
        return;
    }
    // A file with the right prefix but an unreadable number dates as 0, so it also goes for any
    // positive limit.
    for (const auto& file : files)
        if (DateFromFileName(file) < jdUtc) Utils::DeleteFileSafe(file);
}

std::string W::FormatSettingsText() {
    // A plain (sorted) object: the readers compare the text as a whole.
    nlohmann::json settings;
    settings["activeLanguage"] = Localization::activeLanguage();
    settings["RegionCultureInfo"] = Localization::RegionCultureInfo().Name();
    settings["Is12HourFormat"] = Device::Is12HourFormat();
    return settings.dump();
}

// ---- the gate

void W::UpdateDataAsync(double localNightJd, double jdPeriod, Sky::ISkyObjectsInfoProvider* infoProvider,
                        const Zone* timeZone, Completion completion) {
    if (isUpdating) {
        // While A runs and B waits, a request C makes B's completion receive false and takes its
        // place; C starts when A ends.
        if (nextUpdateParams && nextUpdateParams->completion) nextUpdateParams->completion(false);
        nextUpdateParams = Pending{localNightJd, jdPeriod, std::move(completion)};
        return;
    }
    // Set before StartRun, because a run that fails its first checks calls the completion before
    // StartRun returns. Set afterwards, the gate would stay shut.
    isUpdating = true;
    const int runGeneration = generation.load();
    // A waiting request runs with this one's zone; kept here, the caller's may be gone by then.
    auto zone = std::make_shared<const Zone>(timeZone ? *timeZone : Zone::Utc());
    StartRun(localNightJd, jdPeriod, infoProvider, zone.get(),
             [infoProvider, zone, completion = std::move(completion), runGeneration](bool result) {
                 // A cancelled run must leave the gate alone: CancelAndWait has already opened it,
                 // and a newer run may hold it by now.
                 if (runGeneration == generation.load()) {
                     // Opened before the waiting request is started, which would otherwise just be
                     // put back in the slot.
                     isUpdating = false;
                     if (nextUpdateParams) {
                         Pending next = std::move(*nextUpdateParams);
                         nextUpdateParams.reset();
                         UpdateDataAsync(next.localNightJd, next.jdPeriod, infoProvider, zone.get(),
                                         std::move(next.completion));
                     }
                 }
                 // Comes after the waiting request has been started, so IsUpdating may still be
                 // true in here.
                 if (completion) completion(result);
             });
}

// Starts a run without asking the gate. The zone is copied and the generation stamped before the
// first stage, so a later change of either on the caller's side does not reach the run unnoticed.
void W::StartRun(double localNightJd, double jdPeriod, Sky::ISkyObjectsInfoProvider* infoProvider, const Zone* timeZone,
                 Completion completion) {
    auto run = std::make_shared<Run>();
    run->localNightJd = localNightJd;
    run->jdPeriod = jdPeriod;
    run->infoProvider = infoProvider;
    run->zone = std::make_shared<const Zone>(timeZone ? *timeZone : Zone::Utc());
    run->timeZone = run->zone.get();
    run->completion = std::move(completion);
    run->generation = generation.load();
    UpdateDataAsync_Implementation(run);
}

// ---- the run

void W::UpdateDataAsync_Implementation(const std::shared_ptr<Run>& run) {
    // A date of zero or less, or a period under one day, fails at once on the caller's thread.
    if (run->localNightJd <= 0 || run->jdPeriod < 1) {
        run->completion(false);
        return;
    }
    // The flag adds the station request to the server events.
    run->todayData = TodayDataHelper::CreateTodayData(run->localNightJd, true, run->timeZone);
    if (!run->todayData) {
        run->completion(false);
        return;
    }
    // The completion may come on a pool thread, so Prepare is posted to the main thread.
    TodayDataHelper::UpdateData(run->todayData, true, [run] { Dispatcher::Add([run] { Prepare(run); }); });
}

// Decides which saved files are still good before any night is computed. The stored place, formats
// and partial flag are read first and overwritten only after the comparison, otherwise they would
// match themselves.
void W::Prepare(const std::shared_ptr<Run>& run) {
    if (!Current(run->generation)) return;
    TodayData& today = *run->todayData;
    const std::string container = today.ContainerName();
    const auto& place = today.GetCalculator().GetLocation();
    const auto placeDictionary = LocationHelper::ToDictionary(place.get());
    const std::string formatSettings = FormatSettingsText();

    std::optional<LocationService::Location> storedPlace;
    if (PlayerPrefsEx::HasKey(LocationKey, container)) {
        const Json stored = Engine::JsonReader::ParseOrDiscarded<Json>(
            PlayerPrefsEx::GetString(LocationKey, {}, container), LocationKey);
        // Stays empty when the key is missing or its text is not a JSON object.
        if (stored.is_object()) storedPlace = LocationHelper::FromDictionary(&stored);
    }
    const std::string storedFormatSettings = PlayerPrefsEx::GetString(FormatSettingsKey, {}, container);
    const bool storedPartial = PlayerPrefsEx::GetBool(IsPartialDataKey, false, container);
    const bool partial = today.NeedLoadDataProvider();

    // Files hold finished texts for one place, so another place, language, region or clock style
    // spoils them all. So does data that has become complete: partial before and whole now clears,
    // partial both times keeps, and whole before but partial now keeps the fuller files.
    const bool clearAll = !LocationHelper::AreNear(place.get(), storedPlace ? &*storedPlace : nullptr) ||
                          formatSettings != storedFormatSettings || (storedPartial && !partial);
    // The limit lies slightly before the first night. File names are rounded to a whole second,
    // and without this margin the first night's own file could read as older than the night
    // itself.
    DeleteNotActualData(run->localNightJd - TodayData::SecondJd, clearAll);

    if (placeDictionary) {
        PlayerPrefsEx::SetString(LocationKey, placeDictionary->dump(), container);
        PlayerPrefsEx::SetString(FormatSettingsKey, formatSettings, container);
        PlayerPrefsEx::Save(container);
    }
    PlayerPrefsEx::SetBool(IsPartialDataKey, partial, container);
    PlayerPrefsEx::Save(container);
    NextPortion(run, run->localNightJd);
}

// Handles one portion and calls itself from its completion, so portions follow one another and do
// not overlap. With a portion of 3 days, a period of 7 would go as 3, 3 and 1. A failed portion
// ends the run, while files of earlier portions stay.
void W::NextPortion(const std::shared_ptr<Run>& run, double current) {
    const double end = run->localNightJd + run->jdPeriod;
    const double days = std::min<double>(UpdateDataPortion, end - current);
    // Exact comparison works because the first call passes this very value on unchanged.
    const bool first = current == run->localNightJd;
    CalcAndSaveDataAsync(run, current, days, first, [run, current, end](bool ok) {
        if (!ok) {
            run->completion(false);
            return;
        }
        const double next = current + UpdateDataPortion;
        if (next < end) NextPortion(run, next);
        else run->completion(true);
    });
}

// Each stage is queued at the end of the one before, so the run's summary is used by one thread at
// a time and needs no lock.
void W::CalcAndSaveDataAsync(const std::shared_ptr<Run>& run, double day, double days, bool withVisibility,
                             Completion completion) {
    if (day <= 0 || days < 1) {
        completion(false);
        return;
    }
    QueueJob([run, day, days, withVisibility, completion = std::move(completion)] {
        // A cancelled run stops between days: its sky may be going.
        if (!Current(run->generation)) return;
        TodayData& today = *run->todayData;
        // Done with the first portion only, over the run's full period plus the days from which
        // soon events are drawn; later portions rely on the same cache.
        if (withVisibility)
            today.EventVisibility().UpdateCacheForServerEvents(
                &today.GetDataProvider(),
                DoubleRange(run->localNightJd, run->jdPeriod + TodayData::SoonEventsJdPeriod));
        // Shared by the stages, so the dictionaries are completed in place and not copied from
        // thread to thread.
        auto kept = std::make_shared<std::vector<std::pair<double, Json>>>();
        bool calculated = true;
        for (double d = day; d < day + days; d += 1) {
            if (!Current(run->generation)) return;
            // A night whose file survived Prepare is not computed again.
            if (DataIsSaved(d)) continue;
            today.LocalNightJd(d);
            if (!today.RecalculateData()) {
                // The nights before the failing one are still formatted and written, but the
                // portion reports failure.
                calculated = false;
                break;
            }
            kept->emplace_back(d, today.ToDictionary());
        }
        Dispatcher::Add([run, kept, calculated, days, completion] {
            if (!Current(run->generation)) return;
            DataFormatter formatter(run->infoProvider);
            // Done on the main thread, after the loop over the nights is over, since it loads each
            // night back into the same summary.
            for (auto& entry : *kept) AddFormattedData(entry.second, *run->todayData, formatter, *run->timeZone);
            QueueJob([run, kept, calculated, days, completion] {
                if (!Current(run->generation)) return;
                const std::string folder = DirectoryPath();
                std::error_code ec;
                // The folder is missing on a first run and after Prepare has cleared everything.
                fs::create_directories(folder, ec);
                int written = 0;
                // Starts from the computing result, so good writes do not hide a failed night.
                // When all nights were saved already, nothing is written and the portion still
                // succeeds.
                bool ok = calculated;
                for (const auto& [d, dictionary] : *kept) {
                    const std::string path = (fs::path(folder) / FileName(d)).string();
                    if (Utils::WriteAllTextReplacing(path, dictionary.dump())) {
                        ++written;
                    } else {
                        Engine::Debug::LogError("TodayDataHelper.WidgetAndWatch.CalcAndSaveDataAsync: can't write " +
                                                path);
                        ok = false;
                        // The first failed write ends the portion; files written before it remain.
                        break;
                    }
                }
                Dispatcher::Add([run, written, days, ok, completion] {
                    if (!Current(run->generation)) return;
                    // Written files against days asked for: 1/3 can simply mean that two nights
                    // had files already.
                    Engine::Debug::Log("TodayDataHelper.WidgetAndWatch.CalcAndSaveDataAsync: " +
                                       std::to_string(written) + "/" + std::to_string(static_cast<int>(days)));
                    completion(ok);
                });
            });
        });
    });
}

// ---- formatting

std::optional<std::string> W::WidgetTimeText(const CalendarEvent& event, double localNightJd, const Zone& timeZone) {
    // For a night starting at 100, a timed event at 100.8 gives Today with its time, and an
    // all-day one at 101.3 gives Tomorrow alone. From 102 on the date stands alone, even for a
    // timed event. An all-day event that began at 100 or earlier gets no text.
    const double jd = EventSpan(event).first;
    if (jd >= localNightJd + 2) return DateText(jd, timeZone);
    std::optional<std::string> text = DayWord(jd - localNightJd);
    if (!CalendarEvent::IsAllDay(event)) {
        // A day word and the time share one line; either may be missing.
        if (const auto time = TimeText(jd, timeZone)) text = text ? *text + " " + *time : *time;
    }
    return text;
}

std::optional<std::string> W::WatchTimeText(double jdUtc, bool isAllDay, double localNightJd, const Zone& timeZone) {
    if (jdUtc <= 0) return std::nullopt;
    if (jdUtc >= localNightJd + 2) return DateText(jdUtc, timeZone);
    // A timed event shows its time without a day word, unlike on the widget. This also serves
    // planet rises and sets, which are passed as timed.
    if (!isAllDay) return TimeText(jdUtc, timeZone);
    if (auto word = DayWord(jdUtc - localNightJd)) return word;
    // Reached by an all-day event that began at or before the start of the day, such as 99.5 for a
    // night at 100: it shows its date.
    return DateText(jdUtc, timeZone);
}

std::string W::EventImageName(const CalendarEvent& event) {
    switch (event.Type) {
    case T::NewMoon: return "NewMoon";
    case T::FullMoon: return "FullMoon";
    case T::Equinox:
    case T::Solstice: return "Earth";
    case T::MeteorShower:
    case T::MeteorShowerPeak: return "MeteorShower";
    case T::Rise: return "Rise";
    case T::Set: return "Set";
    case T::Culmination: return "Culmination";
    case T::AboveHorizon: return "ISS";
    case T::TotalLunarEclipse:
    case T::PartialLunarEclipse:
    case T::PenumbralLunarEclipse: return "LunarEclipse";
    case T::ClosestApproach: return "ClosestApproach";
    case T::Conjunction: return "Conjunction";
    case T::Occultation: return "Occultation";
    case T::Opposition: return "Opposition";
    case T::TotalSolarEclipse:
    case T::PartialSolarEclipse:
    case T::AnnularSolarEclipse:
    case T::HybridSolarEclipse: return "SolarEclipse";
    case T::MoonCloseToPlanet: return "MoonCloseToPlanet";
    case T::Perihelion: return "Comet";
    case T::FirstQuarterMoon: return "FirstQuarter";
    case T::LastQuarterMoon: return "LastQuarter";
    // Elongation and MoonAtPerigee, which are among the listed types, have no case and so are
    // decided by their objects below.
    default: break;
    }
    auto any = [&event](Sky::SkyObjectType type) {
        return event.Objects && std::any_of(event.Objects->begin(), event.Objects->end(),
                                            [type](const CalendarEventObject& o) { return o.Type() == type; });
    };
    // With both kinds among the objects, the comet wins.
    if (any(Sky::SkyObjectType::Comet)) return "Comet";
    if (any(Sky::SkyObjectType::Asteroid)) return "Asteroid";
    return "Default";
}

std::string W::PlanetImageName(const CalendarEventObject& object) {
    switch (object.Number()) {
    case 0: return "Sun";
    case 1: return "Mercury";
    case 2: return "Venus";
    case 4: return "Mars";
    case 5: return "Jupiter";
    case 6: return "Saturn";
    case 7: return "Uranus";
    case 8: return "Neptune";
    case 31: return "Moon";
    case 91: return "Pluto";
    // An unlisted number, such as 3, gives an empty name, which goes into the file as it is.
    default: return "";
    }
}

void W::AddFormattedData(Json& dictionary, TodayData& today, const DataFormatter& f, const Zone& zone) {
    // The summary still holds the last night that was computed or formatted. Reading this night's
    // dictionary back makes the times and lists used below belong to this night, so it has to come
    // first.
    today.FromDictionary(&dictionary);
    const double night = today.LocalNightJd();
    Json format = Json::object();
    format["sun_rise_time"] = OrNull(TimeText(today.SunRiseTime, zone));
    format["sun_set_time"] = OrNull(TimeText(today.SunSetTime, zone));
    format["sun_next_rise_time"] = OrNull(TimeText(today.SunNextRiseTime, zone));
    format["sun_next_set_time"] = OrNull(TimeText(today.SunNextSetTime, zone));
    format["moon_phase"] = Calculator::MoonPhaseFunction(today.MoonPhaseAngle);
    format["moon_phase_name"] = DataFormatter::MoonPhaseName(today.MoonPhase);

    Json widgetEvents = Json::array();
    int taken = 0;
    for (const auto& e : today.GetTodayAndSoonEvents()) {
        if (!TodayWidgetEventTypes().contains(e.Type)) continue;
        // The limit counts events of a listed type before their objects are looked at. If the
        // second of three has none, two are written.
        if (++taken > 3) break;
        if (e.Objects && !e.Objects->empty()) widgetEvents.push_back(WidgetEvent(e, f, night, zone));
    }
    format["widget_events"] = std::move(widgetEvents);

    Json watchEvents = Json::array();
    // The watch list covers today only and has no limit on its length.
    for (const auto& e : today.GetTodayEvents())
        if (WatchEventTypes().contains(e.Type)) watchEvents.push_back(WatchEvent(e, f, night, zone));
    format["watch_calendar_events"] = std::move(watchEvents);

    Json planets = Json::array();
    if (today.PlanetEvents) {
        for (const auto& entry : *today.PlanetEvents) {
            // Named, not bound: clang 14 cannot capture a binding.
            const auto& planet = entry.first;
            const auto& events = entry.second;
            auto firstOf = [&events](T type) -> const CalendarEvent* {
                const auto it = std::find_if(events.begin(), events.end(),
                                             [type](const CalendarEvent& e) { return e.Type == type; });
                return it == events.end() ? nullptr : &*it;
            };
            const CalendarEvent* rise = firstOf(T::Rise);
            const CalendarEvent* set = firstOf(T::Set);
            // A planet with neither a rise nor a set is left out, even if it has other events.
            if (!rise && !set) continue;
            Json o = Json::object();
            // The title is formatted from the rise, or from the set when there is no rise.
            o["name"] = OrNull(f.FormatEventObjectTitle(rise ? rise : set, &planet));
            o["start_time"] = rise ? OrNull(WatchTimeText(EventSpan(*rise).first, false, night, zone)) : Json(nullptr);
            o["finish_time"] = set ? OrNull(WatchTimeText(EventSpan(*set).first, false, night, zone)) : Json(nullptr);
            // A missing rise or set is 0 in the numbers and null in the texts.
            o["start_jd"] = rise ? rise->StartDate : 0.0;
            o["finish_jd"] = set ? set->StartDate : 0.0;
            o["image"] = PlanetImageName(planet);
            Json all = Json::array();
            // The planet's whole list goes in, with its culminations, without the filter by type.
            for (const auto& e : events) all.push_back(WatchEvent(e, f, night, zone));
            o["events"] = std::move(all);
            planets.push_back(std::move(o));
        }
    }
    format["watch_planet_events"] = std::move(planets);
    AddGraphWidgetData(format, today, zone);

    // The formatted lists replace these raw ones in the file. They are removed after
    // FromDictionary has had the full dictionary.
    dictionary.erase("planetEvents");
    dictionary.erase("issEvents");
    dictionary.erase("calendarEvents");
    dictionary["format"] = std::move(format);
}

// Picks the sunset and sunrise that bound the coming night, then repeats the graph for the night
// before. Usually that is today's sunset and the next sunrise.
void W::AddGraphWidgetData(Json& format, TodayData& today, const Zone& zone) {
    double sunset = today.SunSetTime;
    double sunrise = today.SunNextRiseTime;
    // When today's sunset comes before the sunrise, it closed the previous night. With a set at
    // 100.02 and a rise at 100.15, the coming night begins at the next sunset, about 101.02. An
    // unknown sunset of 0 leads here as well.
    if (today.SunRiseTime > today.SunSetTime) {
        sunset = today.SunNextSetTime;
        if (sunrise > 0 && sunrise <= sunset) {
            std::ostringstream message;
            message.precision(15);
            message << "TodayDataHelper.WidgetAndWatch.AddGraphWidgetData: bad JD period: " << sunset << "-" << sunrise
                    << ". Will use fallback. ";
            Engine::Debug::LogError(message.str());
            // Zeroes count as unknown, so the graph falls back to its fixed interval around
            // midnight.
            sunset = sunrise = 0;
        }
    }
    Calculator& calculator = today.GetCalculator();
    Json graph = FormatGraphWidgetData(calculator, sunset, sunrise, today.LocalNightJd(), zone);
    // The search for the previous night starts a day and a small margin before this graph: about
    // 99.75 for a start at 100.75. It must be read here, before graph is moved away.
    const double previous = graph["start_jd"].get<double>() - 1 - TodayData::SecondJd;
    const auto [rise, set] = calculator.CalcRiseSetTime(CalendarEventObject::Sun, previous, false);
    format["graph_widget_data"] = std::move(graph);
    // The previous night's fallback interval hangs on that night's midnight,
    // not on the search start (which would graph the day's middle).
    format["prev_graph_widget_data"] =
        FormatGraphWidgetData(calculator, set, rise, Astronomy::TimeUtils::StartOfDay(previous, zone), zone);
}

Json W::FormatGraphWidgetData(Calculator& calculator, double sunSetJd, double sunRiseJd, double localNightJd,
                              const Zone& zone) {
    double start, finish;
    // The interval is filled in where a sun time is unknown. For a night at 100: with neither time
    // it is 100.75 to 101.25, twelve hours around the coming midnight; with only a sunset at
    // 100.8, 100.8 to 101.3; with only a sunrise at 101.2, 100.7 to 101.2.
    if (sunSetJd <= 0 && sunRiseJd <= 0) {
        start = localNightJd + 1 - 0.25;
        finish = localNightJd + 1 + 0.25;
    } else if (sunRiseJd <= 0) {
        start = sunSetJd;
        finish = sunSetJd + 0.5;
    } else if (sunSetJd <= 0) {
        start = sunRiseJd - 0.5;
        finish = sunRiseJd;
    } else {
        start = sunSetJd;
        finish = sunRiseJd;
    }
    auto point = [&calculator](const CalendarEventObject& body, double jdUtc) {
        Json p = Json::object();
        p["jd"] = jdUtc;
        const auto altitude = calculator.CalcAltitude(body, jdUtc);
        // An altitude that cannot be computed is written as null and the point keeps its date.
        p["angle"] = altitude ? Json(*altitude) : Json(nullptr);
        return p;
    };
    static const std::pair<CalendarEventObject, const char*> bodies[] = {{CalendarEventObject::Moon, "Moon"},
                                                                         {CalendarEventObject::Venus, "Venus"},
                                                                         {CalendarEventObject::Mars, "Mars"},
                                                                         {CalendarEventObject::Jupiter, "Jupiter"},
                                                                         {CalendarEventObject::Saturn, "Saturn"}};
    Json data = Json::object();
    for (const auto& [body, name] : bodies) {
        // Each arc is one stretch above the horizon: its start, peak and end as Julian dates.
        std::vector<std::array<double, 3>> arcs;
        const auto events = calculator.CalcEventsForPasses(body, start, finish - start,
                                                           std::set{T::Rise, T::Set, T::Culmination}, 0, false, 0);
        // Without arcStart the body was up when the interval began. The walk below depends on the
        // events coming in time order.
        std::optional<double> arcStart, peak;
        bool open = false;
        // Fills the gaps of an arc. In an interval from 100.8 to 101.2, a first event that is a
        // set at 100.9 gives 100.8, 100.85 and 100.9, the middle standing in for the peak.
        auto close = [&](double end) {
            const double s = arcStart.value_or(start);
            arcs.push_back({s, peak.value_or((s + end) / 2), end});
            arcStart.reset();
            peak.reset();
            open = false;
        };
        if (events) {
            for (const auto& e : *events) {
                if (e.Type == T::Rise) {
                    arcStart = e.StartDate;
                    // A peak left from before this rise must not be given to the new arc.
                    peak.reset();
                    open = true;
                } else if (e.Type == T::Culmination) {
                    peak = e.StartDate;
                    // A culmination with no rise before it also opens an arc, which then starts
                    // with the interval.
                    open = true;
                } else if (e.Type == T::Set) {
                    close(e.StartDate);
                }
            }
        }
        // A body that has not set is cut off at the end: a rise at 101.1 with the end at 101.2
        // gives 101.1, 101.15 and 101.2.
        if (open) close(finish);
        // With no arc from the events, the body stayed on one side of the horizon, and its
        // altitude at the middle tells which. Above, it gets one arc over the whole interval.
        if (arcs.empty()) {
            const auto middle = calculator.CalcAltitude(body, (start + finish) / 2);
            if (middle && *middle > 0) arcs.push_back({start, (start + finish) / 2, finish});
        }
        // A body that stays down has no entry in data at all, not an empty list.
        if (arcs.empty()) continue;
        Json list = Json::array();
        for (const auto& arc : arcs)
            list.push_back(Json::array({point(body, arc[0]), point(body, arc[1]), point(body, arc[2])}));
        data[name] = std::move(list);
    }
    Json graph = Json::object();
    // AddGraphWidgetData reads this back to find the previous night.
    graph["start_jd"] = start;
    graph["finish_jd"] = finish;
    graph["data"] = std::move(data);
    // The sun times are written as given, so an unknown one stays at zero or below and has a null
    // text, although start_jd and finish_jd hold the substitutes.
    graph["sun_set_jd"] = sunSetJd;
    graph["sun_rise_jd"] = sunRiseJd;
    graph["sun_set_time"] = OrNull(TimeText(sunSetJd, zone));
    graph["sun_rise_time"] = OrNull(TimeText(sunRiseJd, zone));
    return graph;
}

} // namespace Morvane::Noctilo::Calendar
