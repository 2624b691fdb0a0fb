#include "astronomy/TzdbTimeZoneRules.h"

#include <algorithm>
#include <atomic>
#include <fstream>
#include <iterator>

#include <date/tz.h>

namespace Morvane::Astronomy {
namespace {

// The database's own range ends near year 32767; instants are kept well inside it.
constexpr int64_t MaxSeconds = 900000000000LL;

std::string ReadFooter(const std::string& id) {
    // Ids come from the database itself, but never let one walk out of the folder.
    if (id.empty() || id.find("..") != std::string::npos || id.front() == '/') return {};
    std::ifstream in(std::string(TzdbTimeZoneRules::ZoneInfoDir()) + "/" + id, std::ios::binary);
    if (!in) return {};
    std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Files of version 2 and later end with "\n<TZ string>\n".
    if (data.size() < 6 || data.compare(0, 4, "TZif") != 0 || data[4] < '2' || data.back() != '\n') return {};
    size_t start = data.rfind('\n', data.size() - 2);
    if (start == std::string::npos) return {};
    return data.substr(start + 1, data.size() - start - 2);
}

std::atomic<uint64_t> nextSerial{1};

// Offsets are asked for nearby instants in long runs (graphs, calendars, searches):
// each thread remembers the last stretch of constant offset it was given.
struct Memo {
    uint64_t serial = 0;
    int64_t begin = 0, end = 0;
    int32_t offset = 0;
};
thread_local Memo memo;

} // namespace

const char* TzdbTimeZoneRules::ZoneInfoDir() { return "/usr/share/zoneinfo"; }

TzdbTimeZoneRules::TzdbTimeZoneRules(const date::time_zone* zone)
    : serial_(nextSerial.fetch_add(1, std::memory_order_relaxed)), zone_(zone), id_(std::string(zone->name())) {
    footer_ = PosixTimeZoneRule::Parse(ReadFooter(id_));
    if (footer_) {
        auto last = zone_->get_info(date::sys_seconds{std::chrono::seconds{MaxSeconds}});
        footerFrom_ = last.begin.time_since_epoch().count();
    }
}

int32_t TzdbTimeZoneRules::OffsetSecondsAt(int64_t unixSeconds) const {
    unixSeconds = std::clamp(unixSeconds, -MaxSeconds, MaxSeconds);
    if (memo.serial == serial_ && unixSeconds >= memo.begin && unixSeconds < memo.end) return memo.offset;
    Memo fresh;
    fresh.serial = serial_;
    if (unixSeconds >= footerFrom_) {
        auto interval = footer_->IntervalAt(unixSeconds);
        fresh.offset = interval.offset;
        fresh.begin = std::max(interval.begin, footerFrom_);
        fresh.end = interval.end;
    } else {
        auto info = zone_->get_info(date::sys_seconds{std::chrono::seconds{unixSeconds}});
        fresh.offset = static_cast<int32_t>(info.offset.count());
        fresh.begin = info.begin.time_since_epoch().count();
        fresh.end = std::min<int64_t>(info.end.time_since_epoch().count(), footerFrom_);
    }
    memo = fresh;
    return fresh.offset;
}

} // namespace Morvane::Astronomy
