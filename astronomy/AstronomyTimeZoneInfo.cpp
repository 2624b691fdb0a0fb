/*
 * Resolves time zone ids to zone objects that live for the whole process, and answers which UTC
 * offset a zone has at a Julian date, a calendar time or a local reading. Lookups share one
 * registry that caches zones by id under a mutex, while the local zone is found through a chain of
 * fallbacks and published through an atomic pointer. The offset queries reduce their input to
 * whole Unix seconds, rounding down, before asking the zone's rules; an object without rules
 * answers 0. The mutex is not recursive, so no id lookup may run while it is held.
 */
#include "astronomy/AstronomyTimeZoneInfo.h"

#include <cxxabi.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include <date/tz.h>

#include "astronomy/CrashReportHook.h"
#include "astronomy/TimeUtils.h"
#include "astronomy/TimeZoneNotFoundException.h"
#include "astronomy/TzdbTimeZoneRules.h"
#include "platform/Core/Debug.h"

namespace Morvane::Astronomy {
namespace {

constexpr double UnixEpochJd = 2440587.5;
// In days: 0.0005 / 86400.
constexpr double HalfMillisecond = 5.787037037037037e-9;
// About 28,500 years either side of 1970, far inside what int64_t holds.
constexpr double MaxSeconds = 900000000000.0;

// Bounds the value before the cast, because converting a double outside the integer's range is
// undefined. The floor puts -0.5 into second -1, where truncation would give 0.
int64_t ClampSeconds(double seconds) {
    if (!(seconds > -MaxSeconds)) return static_cast<int64_t>(-MaxSeconds); // also NaN
    if (seconds > MaxSeconds) return static_cast<int64_t>(MaxSeconds);
    return static_cast<int64_t>(std::floor(seconds));
}

// Rounds toward minus infinity, unlike plain division: -1 gives -1, -1000 gives -1 and -1001 gives
// -2.
int64_t FloorDiv1000(int64_t ms) { return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000); }

// Zones stay alive for the whole process: dates hold plain pointers to them.
struct Registry {
    // Guards byId, sources and kept; local is atomic and read without it.
    std::mutex mutex;
    // Keyed by the text asked for, not by the zone's own Id(). Failed lookups are not stored.
    std::unordered_map<std::string, const AstronomyTimeZoneInfo*> byId;
    std::atomic<const AstronomyTimeZoneInfo*> local{nullptr};
    AstronomyTimeZoneInfo::LocalSources sources = AstronomyTimeZoneInfo::DefaultLocalSources();
    // Owns the zones. Growing the vector moves the unique_ptrs, not the objects, so pointers
    // already handed out stay valid.
    std::vector<std::unique_ptr<AstronomyTimeZoneInfo>> kept;
};

// Never deleted, so zones can still be used by static destructors at exit.
Registry& GetRegistry() {
    static Registry* registry = new Registry();
    return *registry;
}

// Fixed UTC for a machine whose database has no UTC zone.
class FixedUtcRules final : public TimeZoneRules {
public:
    std::string Id() const override { return "UTC"; }
    std::string DisplayName() const override { return "UTC"; }
    int32_t OffsetSecondsAt(int64_t) const override { return 0; }
};

std::string TypeName(const std::exception& e) {
    const char* mangled = typeid(e).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    std::string name = (status == 0 && demangled) ? demangled : mangled;
    // The demangler allocates with malloc; the name was copied above, and free accepts the null of
    // a failed call.
    std::free(demangled);
    auto pos = name.rfind("::");
    return pos == std::string::npos ? name : name.substr(pos + 2);
}

// "-05:00:00", "05:45:00": the text form of an offset.
std::string OffsetText(int32_t seconds) {
    // The sign is written apart from the hours, otherwise -1800 would lose it: its hour part is 0,
    // and the text must be "-00:30:00".
    std::string text = seconds < 0 ? "-" : "";
    int32_t s = seconds < 0 ? -seconds : seconds;
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", s / 3600, s / 60 % 60, s % 60);
    return text + buf;
}

// Rethrows the stored exception to recover its type and text, so error must not be null. Anything
// not derived from std::exception keeps the default words.
void ReportFailure(const std::string& message, std::exception_ptr error) {
    std::string type = "Exception", what = "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        type = TypeName(e);
        what = e.what();
    } catch (...) {
    }
    Engine::Debug::LogError("AstronomyTimeZoneInfo.Local: " + message + ", exception: " + what);
    CrashReportHook::Log(message);
    CrashReportHook::RecordNonFatal(type + ", message: " + what, error);
}

// Tries the current zone name, then the database's guess, then the platform's zone, reporting each
// failure of the first two. Call it without registry.mutex, which the lookups and the last step
// lock themselves.
const AstronomyTimeZoneInfo& CreateLocal(const AstronomyTimeZoneInfo::LocalSources& sources, Registry& registry) {
    const AstronomyTimeZoneInfo* kept = nullptr;
    std::exception_ptr firstError;
    try {
        kept = &AstronomyTimeZoneInfo::FindSystemTimeZoneById(TimeUtils::CurrentTimeZoneName());
    } catch (...) {
        firstError = std::current_exception();
    }
    if (!kept) {
        ReportFailure("Unknown timezone name", firstError);
        std::exception_ptr secondError;
        try {
            // Thrown so that an absent source ends in secondError like a failed lookup, giving
            // ReportFailure an exception to rethrow.
            if (!sources.databaseGuess) throw TimeZoneNotFoundException("no default zone in the database");
            kept = &AstronomyTimeZoneInfo::FindSystemTimeZoneById(sources.databaseGuess());
        } catch (...) {
            secondError = std::current_exception();
        }
        if (!kept) {
            std::shared_ptr<const PlatformLocalZone> platform;
            try {
                if (sources.platformZone) platform = sources.platformZone();
            } catch (const std::exception& e) {
                Engine::Debug::LogError(std::string("AstronomyTimeZoneInfo.Local: no platform zone, exception: ") +
                                        e.what());
            }
            std::string text =
                platform ? "Unknown timezone in TZDB: " + platform->Id() + ", name: " + platform->DisplayName() +
                               ", min: " + OffsetText(platform->MinOffsetSeconds()) +
                               ", max: " + OffsetText(platform->MaxOffsetSeconds())
                         : std::string("Unknown timezone in TZDB: , name: , min: 00:00:00, max: 00:00:00");
            // Reported before locking, so the logging and crash hooks run without the mutex.
            ReportFailure(text, secondError);
            std::lock_guard lock(registry.mutex);
            // Without even the platform's zone, the zone-less object reads every offset as 0.
            registry.kept.push_back(platform ? std::make_unique<AstronomyTimeZoneInfo>(platform)
                                             : std::make_unique<AstronomyTimeZoneInfo>());
            // This zone is owned by kept but not entered in byId, so a lookup by id does not find
            // it.
            kept = registry.kept.back().get();
        }
    }
    Engine::Debug::Log("AstronomyTimeZoneInfo.Local: " + kept->ToString());
    return *kept;
}

} // namespace

// id_ reads zone_, not the moved-from parameter, so the class must declare zone_ before id_.
AstronomyTimeZoneInfo::AstronomyTimeZoneInfo(std::shared_ptr<const TimeZoneRules> zone)
    : zone_(std::move(zone)), id_(zone_ ? zone_->Id() : std::string()) {}

const AstronomyTimeZoneInfo* AstronomyTimeZoneInfo::TryFindSystemTimeZoneById(std::string_view id) {
    auto& registry = GetRegistry();
    std::string key(id);
    {
        std::lock_guard lock(registry.mutex);
        if (auto it = registry.byId.find(key); it != registry.byId.end()) return it->second;
    }
    const date::time_zone* zone = nullptr;
    try {
        zone = date::locate_zone(key);
    } catch (const std::exception&) {
        return nullptr;
    }
    // The lock is not held during the database search, so two threads may build the same zone.
    // emplace keeps the first; the later thread's object is destroyed on return and it gets the
    // stored one.
    auto info = std::make_unique<AstronomyTimeZoneInfo>(std::make_shared<TzdbTimeZoneRules>(zone));
    std::lock_guard lock(registry.mutex);
    auto [it, inserted] = registry.byId.emplace(key, info.get());
    if (inserted) registry.kept.push_back(std::move(info));
    return it->second;
}

const AstronomyTimeZoneInfo& AstronomyTimeZoneInfo::FindSystemTimeZoneById(std::string_view id) {
    if (const auto* zone = TryFindSystemTimeZoneById(id)) return *zone;
    // Let the database word its own error.
    try {
        // Repeated only for the exception's message; the throw after it is reached if this second
        // search succeeds.
        date::locate_zone(std::string(id));
    } catch (const std::exception& e) {
        throw TimeZoneNotFoundException(e.what());
    }
    throw TimeZoneNotFoundException(std::string(id) + " not found in timezone database");
}

const AstronomyTimeZoneInfo& AstronomyTimeZoneInfo::Utc() {
    // Built once and outside the registry, so looking up "UTC" by id gives a different object;
    // compare zones by something other than address.
    static const AstronomyTimeZoneInfo* utc = [] {
        std::shared_ptr<const TimeZoneRules> rules;
        try {
            rules = std::make_shared<TzdbTimeZoneRules>(date::locate_zone("UTC"));
        } catch (const std::exception&) {
            rules = std::make_shared<FixedUtcRules>();
        }
        return new AstronomyTimeZoneInfo(rules);
    }();
    return *utc;
}

const AstronomyTimeZoneInfo& AstronomyTimeZoneInfo::Local() {
    auto& registry = GetRegistry();
    if (const auto* local = registry.local.load(std::memory_order_acquire)) return *local;
    LocalSources sources;
    {
        // Copied so the lock is released before CreateLocal, which takes it again.
        std::lock_guard lock(registry.mutex);
        sources = registry.sources;
    }
    // Two threads asking at once may both look; the first to finish is kept.
    const AstronomyTimeZoneInfo& found = CreateLocal(sources, registry);
    const AstronomyTimeZoneInfo* expected = nullptr;
    if (registry.local.compare_exchange_strong(expected, &found, std::memory_order_acq_rel)) return found;
    // A failed exchange has written the other thread's pointer into expected, so it is not null
    // here.
    return *expected;
}

AstronomyTimeZoneInfo::LocalSources AstronomyTimeZoneInfo::DefaultLocalSources() {
    LocalSources sources;
    sources.databaseGuess = [] { return std::string(date::current_zone()->name()); };
    sources.platformZone = [] { return PlatformLocalZone::CreateSystem(); };
    return sources;
}

// A local zone already cached stays in use until ResetLocal.
void AstronomyTimeZoneInfo::SetLocalSources(LocalSources sources) {
    auto& registry = GetRegistry();
    std::lock_guard lock(registry.mutex);
    registry.sources = std::move(sources);
}

// Only forgets the choice: the old zone stays owned by the registry, so references to it remain
// valid, and the next Local() searches again.
void AstronomyTimeZoneInfo::ResetLocal() { GetRegistry().local.store(nullptr, std::memory_order_release); }

std::chrono::seconds AstronomyTimeZoneInfo::GetUtcOffset(const CalendarTime& dateTime) const {
    if (!zone_) return std::chrono::seconds{0};
    return std::chrono::seconds{zone_->OffsetSecondsAt(FloorDiv1000(dateTime.ToUniversalTime().UnixMs()))};
}

std::chrono::seconds AstronomyTimeZoneInfo::GetUtcOffset(double jd) const {
    if (!zone_) return std::chrono::seconds{0};
    // Reads half a millisecond early, so a date exactly on a change gets the offset before it: at
    // the Unix epoch the value is -0.0005 s, which floors to second -1. GetUtcOffsetAtInstant
    // gives second 0 there, hence the new offset.
    return std::chrono::seconds{zone_->OffsetSecondsAt(ClampSeconds((jd - HalfMillisecond - UnixEpochJd) * 86400.0))};
}

std::chrono::seconds AstronomyTimeZoneInfo::GetUtcOffsetAtInstant(double jd) const {
    if (!zone_) return std::chrono::seconds{0};
    // To the nearest millisecond first: an instant computed as a change's date must not
    // fall a rounding error before it.
    double ms = std::nearbyint((jd - UnixEpochJd) * 86400000.0);
    return std::chrono::seconds{zone_->OffsetSecondsAt(ClampSeconds(std::floor(ms / 1000.0)))};
}

std::chrono::seconds AstronomyTimeZoneInfo::OffsetForLocalReading(int64_t wallMs) const {
    if (!zone_) return std::chrono::seconds{0};
    // Two passes: the offset at the reading taken as UTC, then at the instant it gives.
    int64_t wall = FloorDiv1000(wallMs);
    int32_t first = zone_->OffsetSecondsAt(wall);
    // Example: a zone goes from +1 h to +2 h at 01:00 UTC. For the reading 01:30 the first pass
    // sees +2 h, the second looks at 23:30 UTC the day before and correctly gets +1 h.
    return std::chrono::seconds{zone_->OffsetSecondsAt(wall - first)};
}

std::string AstronomyTimeZoneInfo::ToString() const { return zone_ ? zone_->DisplayName() : std::string(); }

} // namespace Morvane::Astronomy
