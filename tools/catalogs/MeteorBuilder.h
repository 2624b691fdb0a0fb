#pragma once
#include "tools/catalogs/Catalogue.h"
#include "tools/catalogs/ConstellationBuilder.h"
#include "tools/catalogs/HandTables.h"

namespace Noctilo::Catalogs {

// Day offset from 1 January (0) of a "MM-DD" date in a common year.
int DayOfYear(const std::string& monthDay, const std::string& file);

// Meteor showers of the committed table; activity that starts in December
// before a January peak gets a negative start day, activity that ends after
// the new year a finish day past 364.
void BuildMeteors(const CsvTable& table, const ConstellationIndex& index, Catalogue& catalogue);

} // namespace Noctilo::Catalogs
