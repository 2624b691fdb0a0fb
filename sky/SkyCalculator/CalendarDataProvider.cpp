/*
 * Supplies calendar events from a downloaded JSON file that is parsed on first use and then served
 * from memory. Update fetches the file, reloads it if it changed and raises CalendarDataUpdated.
 * The event list is guarded by a per-object mutex, the feed address by one shared between all
 * instances.
 */
#include "sky/SkyCalculator/CalendarDataProvider.h"

#include "common/Network/DownloadFile.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"

#include <memory>

namespace Morvane::Sky::SkyCalculator {

namespace {
std::mutex g_feedLock;
std::optional<std::string> g_feedUrl;
} // namespace

std::string CalendarDataProvider::FeedUrl() {
    std::lock_guard lock(g_feedLock);
    return g_feedUrl ? *g_feedUrl : Paths::ServerURL() + "/calendar/events.json";
}

// Passing nullopt brings back the default server address.
void CalendarDataProvider::FeedUrl(std::optional<std::string> url) {
    std::lock_guard lock(g_feedLock);
    g_feedUrl = std::move(url);
}

std::string CalendarDataProvider::FilePath() const { return Paths::TemporaryCachePath() + "/" + FileName; }

std::vector<CalendarEvent> CalendarDataProvider::ParseEvents(const std::string& text) {
    std::vector<CalendarEvent> events;
    // With exceptions turned off, malformed text comes back as a discarded value and leads to an
    // empty list.
    const Json parsed = Json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_array()) return events;
    for (const auto& item : parsed)
        if (auto event = CalendarEvent::FromDictionary(&item)) events.push_back(std::move(*event));
    return events;
}

void CalendarDataProvider::Reload() {
    // Reading and parsing happen before the lock is taken, so readers wait only for the swap.
    const auto text = Utils::ReadAllTextSafe(FilePath());
    auto events = text ? ParseEvents(*text) : std::vector<CalendarEvent>{};
    std::lock_guard lock(mutex_);
    events_ = std::move(events);
}

std::vector<CalendarEvent> CalendarDataProvider::GetEvents() {
    {
        std::lock_guard lock(mutex_);
        if (events_) return *events_;
    }
    // Reload locks mutex_ itself, so it must run unlocked. It stores a list even when the file is
    // missing, so events_ can be dereferenced afterwards.
    Reload();
    std::lock_guard lock(mutex_);
    return *events_;
}

std::optional<CalendarEvent> CalendarDataProvider::GetEvent(const std::string& id) {
    for (auto& event : GetEvents())
        if (event.Id() && *event.Id() == id) return event;
    return std::nullopt;
}

void CalendarDataProvider::TimeZone(const Astronomy::AstronomyTimeZoneInfo* zone) {
    // The file's dates are UTC Julian dates already; the zone is kept for the
    // calendar screens that will show local days.
    std::lock_guard lock(mutex_);
    timeZone_ = zone;
}

void CalendarDataProvider::Update() {
    using Status = Network::DownloadFile::DownloadStatus;
    Network::DownloadFile::LoadWithEtag(FeedUrl(), FilePath(), [this, alive = alive_](Status status) {
        if (!alive->load()) return;
        if (status == Status::Complete) Reload();
        // An unchanged file counts as saved but needs no reload.
        const bool saved = status == Status::Complete || status == Status::NotModified;
        CalendarDataUpdated.Raise(this, saved, status == Status::NotModified);
    });
}

} // namespace Morvane::Sky::SkyCalculator
