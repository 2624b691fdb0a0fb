#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "sky/SkyCalculator/CalendarEvent.h"
#include "tests/common/TempDir.h"
#include "tests/sky/SkyDbFixture.h"

namespace CalendarTestSupport {

using Morvane::Sky::SkyCalculator::CalendarEvent;

inline std::string SchemaSql() {
    return TestSupport::TempDir::Read(std::filesystem::path(NOCTILO_SOURCE_DIR) /
                                      "sky/DB/Calendar/CalendarEventsSchema.sql");
}

// A calendar file with the committed schema, the cursor row and the given rows.
inline std::filesystem::path MakeCalendar(const std::filesystem::path& folder, const std::string& rowsSql,
                                          const std::string& name = "calendar.sqlite") {
    auto file = folder / name;
    std::filesystem::remove(file);
    SkyTestSupport::ExecSql(file, SchemaSql() + rowsSql);
    return file;
}

// Everything a stored event carries, for comparing two reads field by field.
inline std::string Describe(const CalendarEvent& e) {
    std::string text = e.ToDictionary().dump();
    return text;
}
inline std::vector<std::string> Describe(const std::vector<CalendarEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(Describe(e));
    return out;
}
inline std::vector<std::string> Ids(const std::vector<CalendarEvent>& events) {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.Id().value_or("?"));
    return out;
}

// A UTC date text of the changes feed ("2026-03-03T11:38:00.000Z").
inline std::string FeedDate(double jd) {
    const Morvane::Astronomy::AstroDate d(jd, Morvane::Astronomy::AstronomyTimeZoneInfo::Utc());
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", d.year, d.month, d.day, d.hour, d.minute,
                  d.seconds, d.milliseconds);
    return text;
}

// The feed's node of an event, as the server sends it.
inline Morvane::Json FeedNode(const CalendarEvent& e) {
    Morvane::Json objects = Morvane::Json::array();
    if (e.Objects)
        for (const auto& o : *e.Objects)
            objects.push_back({{"__typename", Morvane::Sky::ToString(o.Type())}, {"id", o.Number()}});
    return {{"id", e.Id().value_or("")},
            {"eventType", Morvane::Sky::SkyCalculator::CalendarEventTypeExtensions::Name(e.Type)},
            {"startDate", FeedDate(e.StartDate)},
            {"endDate", FeedDate(e.EndDate)},
            {"skyObjects", objects}};
}

} // namespace CalendarTestSupport
