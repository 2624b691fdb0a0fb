#pragma once
#include "tools/catalogs/Catalogue.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Noctilo::Catalogs {

// The statements of a schema file, split at the semicolons that end them
// ("--" comments removed).
std::vector<std::string> SchemaStatements(const std::string& sql);

// Writes the sky database: the committed schema, then every row in a fixed
// order, then VACUUM, so the same catalogue always gives the same bytes.
// A non-finite number anywhere stops the write before the file appears.
void WriteSkyObjects(const Catalogue& catalogue, const std::string& schemaSql, const std::filesystem::path& target);

} // namespace Noctilo::Catalogs
