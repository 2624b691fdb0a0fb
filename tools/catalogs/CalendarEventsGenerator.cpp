// Writes the packaged calendar-events seed: the committed schema, the feed's
// cursor row and the events our own tables reach, for the years 2020 to 2045.
// The same inputs give the same bytes; the file appears only when complete.
//
// CalendarEventsGenerator --schema SQL --meteors CSV --out FILE
#include <sqlite3.h>

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "astronomy/AstroDate.h"
#include "astronomy/AstronomyTimeZoneInfo.h"
#include "sky/Calendar/ComputedEventTags.h"
#include "sky/DB/Calendar/SQLiteCalendarEventsDB.h"
#include "tools/catalogs/HandTables.h"

namespace {

namespace fs = std::filesystem;
using Morvane::Sky::CalendarEventsChanges;
using Morvane::Sky::SkyObjectType;
using Morvane::Sky::SkyCalculator::CalendarEvent;
using Morvane::Sky::SkyCalculator::CalendarEventObject;
using Morvane::Sky::SkyCalculator::CalendarEventType;

constexpr int kFirstYear = 2020;
constexpr int kLastYear = 2045;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void CreateSchema(const fs::path& file, const std::string& schema) {
    sqlite3* db = nullptr;
    if (sqlite3_open(file.c_str(), &db) != SQLITE_OK) throw std::runtime_error("cannot create " + file.string());
    char* error = nullptr;
    const int rc = sqlite3_exec(db, schema.c_str(), nullptr, nullptr, &error);
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (rc != SQLITE_OK) throw std::runtime_error("schema: " + message);
}

// Ids name the shower in lower case with hyphens: "meteor-shower-peak-quadrantids-2026".
std::string Slug(const std::string& name) {
    std::string slug;
    for (unsigned char c : name) {
        if (std::isalnum(c)) slug += static_cast<char>(std::tolower(c));
        else if (!slug.empty() && slug.back() != '-') slug += '-';
    }
    while (!slug.empty() && slug.back() == '-') slug.pop_back();
    return slug;
}

// Midnight of a month-day ("12-28"), read as UTC: the calendar shifts these
// local clock times into the user's zone.
double Midnight(int year, const std::string& monthDay) {
    int month = 0, day = 0;
    if (std::sscanf(monthDay.c_str(), "%d-%d", &month, &day) != 2) throw std::runtime_error("bad date " + monthDay);
    return Morvane::Astronomy::AstroDate::CalculateJd(year, month, day, 0, 0, 0, 0,
                                                      &Morvane::Astronomy::AstronomyTimeZoneInfo::Utc());
}

int Month(const std::string& monthDay) { return std::stoi(monthDay.substr(0, 2)); }

// Each shower of the hand table, in the year of its peak: its activity and its peak.
void AddMeteorShowers(const Noctilo::Catalogs::CsvTable& table, CalendarEventsChanges& changes) {
    for (int year = kFirstYear; year <= kLastYear; ++year)
        for (std::size_t r = 0; r < table.rows.size(); ++r) {
            const std::string &start = table.Text(r, "start"), &peak = table.Text(r, "peak"),
                              &finish = table.Text(r, "finish");
            const std::vector<CalendarEventObject> objects{{SkyObjectType::MeteorShower, static_cast<int>(r) + 1}};
            const std::string slug = Slug(table.Text(r, "name")) + "-" + std::to_string(year);
            const int startYear = Month(start) > Month(peak) ? year - 1 : year;
            const int finishYear = Month(finish) < Month(peak) ? year + 1 : year;
            CalendarEvent shower("meteor-shower-" + slug, CalendarEventType::MeteorShower, Midnight(startYear, start),
                                 Midnight(finishYear, finish), objects);
            const double peakJd = Midnight(year, peak);
            CalendarEvent top("meteor-shower-peak-" + slug, CalendarEventType::MeteorShowerPeak, peakJd, peakJd,
                              objects);
            for (auto* e : {&shower, &top}) {
                Morvane::Sky::Calendar::FillComputedEventTags(*e);
                changes.emplace_back(*e->Id(), *e);
            }
        }
}

} // namespace

int main(int argc, char** argv) {
    fs::path schema, meteors, out;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--schema") schema = argv[i + 1];
        else if (key == "--meteors") meteors = argv[i + 1];
        else if (key == "--out") out = argv[i + 1];
    }
    if (schema.empty() || meteors.empty() || out.empty()) {
        std::cerr << "usage: CalendarEventsGenerator --schema SQL --meteors CSV --out FILE\n";
        return 2;
    }
    const fs::path temporary = out.string() + ".part";
    try {
        fs::create_directories(out.parent_path());
        fs::remove(temporary);
        CreateSchema(temporary, ReadText(schema));
        CalendarEventsChanges changes;
        AddMeteorShowers(Noctilo::Catalogs::ReadCsv(meteors), changes);
        {
            Morvane::Sky::SQLiteCalendarEventsDB db(temporary.string());
            if (!db.ApplyEventsChangesFeed(&changes, std::nullopt)) throw std::runtime_error("events not written");
            db.Connection()->Execute("VACUUM;");
        }
        fs::rename(temporary, out);
        std::cout << "CalendarEventsGenerator: " << changes.size() << " events (meteor showers and peaks) written to "
                  << out.string() << "\n";
    } catch (const std::exception& e) {
        std::error_code ec;
        fs::remove(temporary, ec);
        std::cerr << "CalendarEventsGenerator: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
