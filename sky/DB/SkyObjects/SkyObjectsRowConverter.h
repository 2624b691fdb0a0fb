/*
 * Declares free functions that turn database rows into sky-object records and records into rows,
 * with the overload chosen by the argument type. Records with an id of their own come back as
 * shared pointers, while Tle and Ephemeris, which belong to another object, come back as plain
 * values.
 */
#pragma once
#include <memory>
#include <optional>

#include "sky/DB/SkyObjects/SkyObjectsDAL.h"
#include "sky/Data/Data.h"

namespace Morvane::Sky::SkyObjectsRowConverter {

using DAL = SkyObjectsDAL;

// An integer that SourceType does not define reads as none.
std::optional<SourceType> ConvertToSourceType(std::optional<std::int32_t> value);

// Rows to records: the row's columns only; relations are filled by the reader.
std::shared_ptr<Data::Star> Convert(const DAL::star& row);
std::shared_ptr<Data::Constellation> Convert(const DAL::constellation& row);
std::shared_ptr<Data::MeteorShower> Convert(const DAL::meteor& row);
std::shared_ptr<Data::Satellite> Convert(const DAL::satellite& row);
std::shared_ptr<Data::Planet> Convert(const DAL::planet& row);
std::shared_ptr<Data::Dwarf> Convert(const DAL::dwarf& row);
std::shared_ptr<Data::Asteroid> Convert(const DAL::asteroid& row);
std::shared_ptr<Data::Comet> Convert(const DAL::comet& row);
std::shared_ptr<Data::DeepSpace> Convert(const DAL::deepSpace& row);
std::shared_ptr<Data::SatelliteGroup> Convert(const DAL::satelliteGroup& row);
// The result does not say which satellite it belongs to, so the caller has to keep the row's id if
// it needs it.
Data::Tle Convert(const DAL::tle& row);
Ephemeris Convert(const DAL::ephemeris& row);

// Records to rows, the exact reverse.
DAL::star ToRow(const Data::Star& r);
DAL::constellation ToRow(const Data::Constellation& r);
DAL::meteor ToRow(const Data::MeteorShower& r);
DAL::satellite ToRow(const Data::Satellite& r);
DAL::planet ToRow(const Data::Planet& r);
DAL::dwarf ToRow(const Data::Dwarf& r);
DAL::asteroid ToRow(const Data::Asteroid& r);
DAL::comet ToRow(const Data::Comet& r);
DAL::deepSpace ToRow(const Data::DeepSpace& r);
DAL::satelliteGroup ToRow(const Data::SatelliteGroup& r);
// The satellite id is a separate argument because Tle has no member for it.
DAL::tle ToRow(std::int32_t satelliteId, const Data::Tle& tle);
// The key names the object that the elements belong to.
DAL::ephemeris ToRow(const SkyObjectKey& key, const Ephemeris& e);

} // namespace Morvane::Sky::SkyObjectsRowConverter
