/*
 * Answers queries for Jupiter-moon events from fixed-length blocks of days per moon, computing a
 * block only when neither memory nor disk supplies it. GetEvents loads the block and its
 * neighbours; ComputeBlock then gives raw events their ids and tags, reuses those already known by
 * id, and saves the block as JSON. GetEvent finds an event by id in memory or in the files its
 * date points to, without computing. The maps change on reads and nothing here locks, so callers
 * must serialize their calls.
 */
#include "sky/Calendar/JupiterMoonEventsProvider.h"
#include "platform/Core/JsonReader.h"

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "common/DoubleRange.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"
#include "sky/Calendar/ComputedEventTags.h"
#include "sky/Calendar/EarthCalculator.h"
#include "sky/SkyCalculator/Calculator.h"
#include "sky/TimeManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>

namespace Morvane::Sky::Calendar {
namespace {

using SkyCalculator::CalendarEventType;
using SkyCalculator::CalendarEventTypeExtensions;

// These prefixes begin the ids stored in block files, so a changed spelling would no longer match
// saved events. Other kinds give null, which leaves an event without an id and out of its block.
const char* IdPrefix(CalendarEventType type) {
    switch (type) {
    case CalendarEventType::PlanetMoonTransit: return "planet-moon-transit";
    case CalendarEventType::PlanetMoonShadowTransit: return "planet-moon-shadow-transit";
    case CalendarEventType::PlanetMoonOccultationStart: return "planet-moon-occultation-start";
    case CalendarEventType::PlanetMoonOccultationEnd: return "planet-moon-occultation-end";
    case CalendarEventType::PlanetMoonShadowedStart: return "planet-moon-shadowed-start";
    case CalendarEventType::PlanetMoonShadowedEnd: return "planet-moon-shadowed-end";
    default: return nullptr;
    }
}

// Digits only, an optional leading minus: ids come from links and must not
// reach the date code with anything else.
std::optional<int> StrictInt(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no leading space or plus sign and reports overflow; the end test rejects
    // leftovers, so "12x" fails. Empty text fails too.
    auto [at, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || at != end) return std::nullopt;
    return value;
}

bool ByStartThenEnd(const SkyCalculator::CalendarEvent& a, const SkyCalculator::CalendarEvent& b) {
    return a.StartDate != b.StartDate ? a.StartDate < b.StartDate : a.EndDate < b.EndDate;
}

} // namespace

const std::vector<SkyCalculator::CalendarEventObject>& JupiterMoonEventsProvider::JupiterMoons() {
    static const std::vector<CalendarEventObject> moons{{SkyObjectType::Planet, 54},
                                                        {SkyObjectType::Planet, 53},
                                                        {SkyObjectType::Planet, 52},
                                                        {SkyObjectType::Planet, 51}};
    return moons;
}

JupiterMoonEventsProvider::JupiterMoonEventsProvider() : calculator_(EarthCalculator::Create()) {
    auto calculator = calculator_;
    compute_ = [calculator](const CalendarEventObject& moon, double jdUtc, double period) {
        return calculator->CalcPlanetMoonEvents(&moon, jdUtc, period, false, 0, ExtraPeriod);
    };
    nameOf_ = [calculator](const CalendarEventObject& object) -> std::optional<std::string> {
        return EarthCalculator::IdName(*calculator, object);
    };
}

// Either function may be empty: without compute no new block is calculated, and without nameOf ids
// fall back to kind and number.
JupiterMoonEventsProvider::JupiterMoonEventsProvider(Compute compute, NameOf nameOf)
    : compute_(std::move(compute)), nameOf_(std::move(nameOf)) {}

JupiterMoonEventsProvider::~JupiterMoonEventsProvider() = default;

// Start of the block holding a date. Were JdStep 30, 2460025 / 30 = 82000.83 would truncate to
// 82000 and give 2460000. Truncation rounds down only for non-negative dates.
double JupiterMoonEventsProvider::KeyJd(double jdUtc) { return std::trunc(jdUtc / JdStep) * JdStep; }

std::string JupiterMoonEventsProvider::CombineDirPath() {
    return (std::filesystem::path(Paths::PersistentDataPath()) / DirectoryName).string();
}

// The step is part of the name, so files written with another block length are not picked up.
std::string JupiterMoonEventsProvider::CombineFileName(const CalendarEventObject& moon, double blockStart) {
    char start[32];
    std::snprintf(start, sizeof start, "%.0f", blockStart);
    return ToString(moon.Type()) + "_" + std::to_string(moon.Number()) + "_" + start + "_" +
           std::to_string(static_cast<int>(JdStep));
}

std::string JupiterMoonEventsProvider::CombineFilePath(const CalendarEventObject& moon, double blockStart) {
    return (std::filesystem::path(CombineDirPath()) / CombineFileName(moon, blockStart)).string();
}

// A block without events still counts as held, which spares computing it again. The start is
// compared as an exact double, so it must come from KeyJd plus or minus whole steps.
bool JupiterMoonEventsProvider::HasBlock(const CalendarEventObject& moon, double blockStart) const {
    return moonAndjdToEvents_.count({moon, blockStart}) > 0;
}

void JupiterMoonEventsProvider::FillTags(CalendarEvent& event) {
    FillComputedEventTags(event);
    const bool transit =
        event.Type == CalendarEventType::PlanetMoonTransit || event.Type == CalendarEventType::PlanetMoonShadowTransit;
    // The suffix counts one less than the objects: three of them give "_2obj".
    if (transit && event.Objects && event.Objects->size() >= 3)
        event.NameTag = *event.NameTag + "_" + std::to_string(event.Objects->size() - 1) + "obj";
}

// Joins the prefix, the object names and the UTC start day, so the id does not depend on the
// user's zone: a transit with objects named jupiter and io starting on 5 March 2024 becomes
// "planet-moon-transit-jupiter-io-2024-03-05". GetEvent takes this form apart again, so the two
// must change together. The negated test on StartDate also turns away NaN.
std::optional<std::string> JupiterMoonEventsProvider::CombineId(const CalendarEvent& event) const {
    const char* prefix = IdPrefix(event.Type);
    if (!prefix || !(event.StartDate > 0) || !event.Objects || event.Objects->empty()) return std::nullopt;
    std::string id = prefix;
    for (const auto& o : *event.Objects) {
        auto name = nameOf_ ? nameOf_(o) : std::nullopt;
        if (!name) {
            std::string kind = ToString(o.Type());
            for (auto& c : kind) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            name = kind + "-" + std::to_string(o.Number());
        }
        id += "-" + *name;
    }
    const Astronomy::AstroDate date(event.StartDate, Astronomy::AstronomyTimeZoneInfo::Utc());
    char day[32];
    std::snprintf(day, sizeof day, "-%d-%02d-%02d", date.year, date.month, date.day);
    return id + day;
}

std::optional<SkyCalculator::CalendarEvent>
JupiterMoonEventsProvider::CreateCompletedEvent(const CalendarEvent& computed) const {
    auto id = CombineId(computed);
    if (!id) return std::nullopt;
    CalendarEvent event(*id, computed.Type, computed.StartDate, computed.EndDate, computed.Objects);
    FillTags(event);
    for (const auto& [key, value] : computed.AssociatedInfo().items()) event.AssociatedInfo()[key] = value;
    return event;
}

// ---- blocks

void JupiterMoonEventsProvider::CheckModelVersion() {
    // Has to run before the first block is read or written, as it may empty the folder. Load and
    // Save both call it, and the flag limits the work to once per provider.
    if (versionChecked_) return;
    versionChecked_ = true;
    const std::string dir = CombineDirPath();
    const std::string versionFile = (std::filesystem::path(dir) / VersionFileName).string();
    std::error_code ec;
    if (std::filesystem::exists(dir, ec)) {
        if (Utils::ReadAllTextSafe(versionFile) == std::string(ModelVersion)) return;
        // Blocks of another model or of unknown age: their events and ids may differ.
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            std::filesystem::remove_all(entry.path(), ec);
    }
    std::filesystem::create_directories(dir, ec);
    // Written after the clearing, so a run interrupted before this point finds no matching version
    // next time and clears again.
    Utils::WriteAllTextSafe(versionFile, ModelVersion);
}

JupiterMoonEventsProvider::EventPtr JupiterMoonEventsProvider::FindInBlock(const CalendarEventObject& moon,
                                                                           double blockStart,
                                                                           const std::string& id) const {
    auto it = moonAndjdToEvents_.find({moon, blockStart});
    if (it == moonAndjdToEvents_.end()) return nullptr;
    for (const auto& e : it->second)
        if (e->Id() == id) return e;
    return nullptr;
}

void JupiterMoonEventsProvider::Load(const CalendarEventObject& moon, double blockStart) {
    CheckModelVersion();
    if (HasBlock(moon, blockStart)) return;
    auto text = Utils::ReadAllTextSafe(CombineFilePath(moon, blockStart));
    // Without a readable array no block entry is made, so GetEvents goes on to compute the block.
    if (!text) return;
    Json array = Engine::JsonReader::ParseOrDiscarded<Json>(*text, "the moon events");
    if (!array.is_array()) return;
    auto& block = moonAndjdToEvents_[{moon, blockStart}];
    for (const auto& element : array) {
        auto event = CalendarEvent::FromDictionary(&element);
        if (!event || !event->Id()) {
            Engine::Debug::LogError("JupiterMoonEventsProvider.Load: Bad event data: " + element.dump());
            continue;
        }
        // An event already known under this id is preferred to the one just read, so neighbouring
        // blocks share one object.
        auto& known = idToEvent_[*event->Id()];
        if (!known) known = std::make_shared<const CalendarEvent>(std::move(*event));
        block.push_back(known);
    }
}

void JupiterMoonEventsProvider::Save(const CalendarEventObject& moon, double blockStart) {
    auto it = moonAndjdToEvents_.find({moon, blockStart});
    if (it == moonAndjdToEvents_.end()) return;
    CheckModelVersion();
    Json array = Json::array();
    for (const auto& e : it->second) array.push_back(e->ToDictionary());
    std::error_code ec;
    std::filesystem::create_directories(CombineDirPath(), ec);
    const std::string path = CombineFilePath(moon, blockStart);
    if (Utils::WriteAllTextSafe(path, array.dump())) Utils::SetNoBackupFlag(path);
}

void JupiterMoonEventsProvider::ComputeBlock(const CalendarEventObject& moon, double b) {
    auto computed = compute_ ? compute_(moon, b, JdStep) : std::nullopt;
    // No result stores nothing, so a later request tries again; an empty result is stored and
    // saved as a block.
    if (!computed) return;
    std::vector<EventPtr> list;
    for (const auto& e : *computed) {
        auto id = CombineId(e);
        if (!id) continue;
        EventPtr found;
        // An event across a block edge may already be held by the neighbour; reusing it keeps its
        // dates the same in both. With b 2460000 and a step of 30, one running from 2459999.9 to
        // 2460000.1 is sought in block 2459970. The id map is the last place tried before a new
        // event is made.
        if (e.StartDate <= b) found = FindInBlock(moon, b - JdStep, *id);
        if (!found && e.EndDate >= b + JdStep) found = FindInBlock(moon, b + JdStep, *id);
        if (!found) {
            auto it = idToEvent_.find(*id);
            if (it != idToEvent_.end()) found = it->second;
        }
        if (!found) {
            auto completed = CreateCompletedEvent(e);
            if (!completed) continue;
            found = std::make_shared<const CalendarEvent>(std::move(*completed));
            idToEvent_[*id] = found;
        }
        list.push_back(found);
    }
    moonAndjdToEvents_[{moon, b}] = std::move(list);
    Save(moon, b);
}

std::vector<SkyCalculator::CalendarEvent>
JupiterMoonEventsProvider::GetEvents(const std::optional<CalendarEventObject>& moon, double jdUtc, double jdPeriod) {
    // No moon gives an empty result, not the events of all moons. A period reaching past the
    // clock's limits is refused whole rather than clipped.
    if (!moon || !std::isfinite(jdUtc) || !std::isfinite(jdPeriod)) return {};
    if (jdUtc < TimeManager::kFromJd || jdUtc + jdPeriod > TimeManager::kToJd) return {};
    const auto range = DoubleRange::CreateFromBounds(jdUtc, jdUtc + jdPeriod);
    DoubleRange shared;
    std::vector<CalendarEvent> result;
    std::vector<std::string> taken;
    // With a step of 30, a query at 2460025 for 10 days visits blocks 2460000 and 2460030.
    for (double b = KeyJd(jdUtc); b < range.High(); b += JdStep) {
        // The neighbours are loaded before computing, so ComputeBlock can find events that cross
        // the edges.
        if (!HasBlock(*moon, b))
            for (double n : {b - JdStep, b, b + JdStep}) Load(*moon, n);
        if (!HasBlock(*moon, b)) ComputeBlock(*moon, b);
        auto it = moonAndjdToEvents_.find({*moon, b});
        if (it == moonAndjdToEvents_.end()) continue;
        for (const auto& e : it->second) {
            if (!DoubleRange::CreateFromBounds(e->StartDate, e->EndDate).Intersect(range, shared)) continue;
            // An event crossing an edge is listed in two blocks but must be returned once.
            if (std::find(taken.begin(), taken.end(), *e->Id()) != taken.end()) continue;
            taken.push_back(*e->Id());
            result.push_back(*e);
        }
    }
    std::stable_sort(result.begin(), result.end(), ByStartThenEnd);
    return result;
}

std::optional<SkyCalculator::CalendarEvent> JupiterMoonEventsProvider::GetEvent(const std::string& id) {
    if (id.empty()) return std::nullopt;
    if (auto it = idToEvent_.find(id); it != idToEvent_.end()) return *it->second;
    std::vector<std::string> parts;
    for (std::size_t at = 0; at <= id.size();) {
        const auto next = std::min(id.find('-', at), id.size());
        if (next > at) parts.push_back(id.substr(at, next - at));
        at = next + 1;
    }
    // At least one part must precede the three of the date; this also keeps the size minus 4 below
    // from wrapping.
    if (parts.size() <= 3) return std::nullopt;
    const auto year = StrictInt(parts[parts.size() - 3]);
    const auto month = StrictInt(parts[parts.size() - 2]);
    const auto day = StrictInt(parts[parts.size() - 1]);
    if (!year || !month || !day || *month < 1 || *month > 12 || *day < 1 || *day > 31) return std::nullopt;
    std::optional<CalendarEventObject> moon;
    // Walks back from the part before the date: in "planet-moon-transit-jupiter-io-2024-03-05" it
    // starts at index 4, io. Indexes 0 and 1 hold words of the prefix and are not tried.
    for (std::size_t i = parts.size() - 4; !moon && i >= 2 && i < parts.size(); --i)
        for (const auto& m : JupiterMoons())
            if (nameOf_ && nameOf_(m) == parts[i]) moon = m;
    if (!moon) return std::nullopt;
    // Only dates the sky clock can show; anything else is a malformed link.
    const double jdUtc =
        Astronomy::AstroDate::CalculateJd(*year, *month, *day, 0, 0, 0, 0, &Astronomy::AstronomyTimeZoneInfo::Utc());
    if (!std::isfinite(jdUtc) || jdUtc < TimeManager::kFromJd || jdUtc > TimeManager::kToJd) return std::nullopt;
    const double b = KeyJd(jdUtc);
    // The date stands for 0h, so the event itself may start in the next block: with a step of 30,
    // 0h at 2460029.5 keys to 2460000, but a start at 18h, 2460030.25, lies in block 2460030.
    for (double n : {b - JdStep, b, b + JdStep}) Load(*moon, n);
    if (auto it = idToEvent_.find(id); it != idToEvent_.end()) return *it->second;
    return std::nullopt;
}

} // namespace Morvane::Sky::Calendar
