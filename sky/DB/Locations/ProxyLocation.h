/*
 * Maps a city row that has no population or airport columns and turns it into the same shared,
 * immutable Location that the newer cities database gives out.
 */
#pragma once
#include <optional>
#include <string>

#include "common/LocationService/Location.h"
#include "common/SQLite/Orm/TableMapping.h"

namespace Morvane::Sky::DB {

// A city row of the older objects database's Location table.
struct ProxyLocation {
    int id = 0;
    std::optional<std::string> Name, Search, TimeZone, Country;
    double Latitude = 0, Longitude = 0, Altitude = 0;

    LocationService::LocationPtr Convert() const {
        // The two zeros stand for Population and AirportType, so a reader of the result cannot
        // tell an unknown population from zero.
        return std::make_shared<const LocationService::Location>(id, Name, Search, TimeZone, Country, Latitude,
                                                                 Longitude, Altitude, 0, 0);
    }
    static SQLite::Orm::TableMapping<ProxyLocation> DescribeTable() {
        // Each column name is tied to its own member, so a new column needs a field above and a
        // matching argument in Convert.
        return SQLite::Orm::TableMapping<ProxyLocation>("Location")
            .PrimaryKey("id", &ProxyLocation::id)
            .Column("Name", &ProxyLocation::Name)
            .Column("Search", &ProxyLocation::Search)
            .Column("TimeZone", &ProxyLocation::TimeZone)
            .Column("Country", &ProxyLocation::Country)
            .Column("Latitude", &ProxyLocation::Latitude)
            .Column("Longitude", &ProxyLocation::Longitude)
            .Column("Altitude", &ProxyLocation::Altitude);
    }
};

} // namespace Morvane::Sky::DB
