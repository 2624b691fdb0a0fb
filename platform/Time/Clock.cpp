/*
 * Answers what time it is and which zone the device is in, from one mutex-guarded state. A fixed
 * instant wins over an installed source, and the source over the system clock. The zone is
 * detected on first request and then kept until it is set or reset.
 */
#include "platform/Time/Clock.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>

namespace Engine {
namespace {

struct ClockState {
    std::mutex mutex;
    std::optional<int64_t> fixedMs;
    std::function<int64_t()> source;
    std::optional<std::string> zoneId;
};

ClockState& State() {
    static ClockState state;
    return state;
}

int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

std::string Trim(std::string s) {
    const char* ws = " \t\r\n";
    // A string of nothing but whitespace is erased whole; npos + 1 below then wraps to 0, a valid
    // position in an empty string.
    s.erase(0, s.find_first_not_of(ws));
    s.erase(s.find_last_not_of(ws) + 1);
    return s;
}

} // namespace

int64_t Clock::UtcNowMs() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    if (s.fixedMs) return *s.fixedMs;
    // Runs with the mutex held, so a source must not call back into Clock.
    if (s.source) return s.source();
    return SystemNowMs();
}

std::string Clock::LocalZoneId() {
    auto& s = State();
    {
        std::lock_guard lock(s.mutex);
        if (s.zoneId) return *s.zoneId;
    }
    std::string detected = DetectSystemZoneId();
    std::lock_guard lock(s.mutex);
    // Detection ran without the lock, so a zone set in the meantime is kept.
    if (!s.zoneId) s.zoneId = detected;
    return *s.zoneId;
}

void Clock::SetUtcNowMs(int64_t ms) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.fixedMs = ms;
}

void Clock::AdvanceMs(int64_t ms) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // A running clock is frozen at its present reading plus ms; later calls add to that fixed
    // value.
    s.fixedMs = (s.fixedMs ? *s.fixedMs : (s.source ? s.source() : SystemNowMs())) + ms;
}

void Clock::SetSource(std::function<int64_t()> source) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    // A fixed time would otherwise hide the new source.
    s.fixedMs.reset();
    s.source = std::move(source);
}

void Clock::SetLocalZoneId(std::string id) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.zoneId = std::move(id);
}

void Clock::Reset() {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    s.fixedMs.reset();
    s.source = nullptr;
    s.zoneId.reset();
}

std::string Clock::DetectSystemZoneId() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        std::string id = tz;
        // ":/usr/share/zoneinfo/Europe/Berlin" comes down to "Europe/Berlin".
        if (id[0] == ':') id.erase(0, 1);
        const std::string prefix = "/usr/share/zoneinfo/";
        if (id.rfind(prefix, 0) == 0) id.erase(0, prefix.size());
        if (!id.empty()) return id;
    }
    if (std::ifstream in("/etc/timezone"); in) {
        std::string line;
        std::getline(in, line);
        line = Trim(line);
        if (!line.empty()) return line;
    }
    std::error_code ec;
    auto target = std::filesystem::read_symlink("/etc/localtime", ec);
    if (!ec) {
        std::string path = target.string();
        auto pos = path.find("zoneinfo/");
        // 9 is the length of "zoneinfo/", so the zone id remains.
        if (pos != std::string::npos) return path.substr(pos + 9);
    }
    return "UTC";
}

} // namespace Engine
