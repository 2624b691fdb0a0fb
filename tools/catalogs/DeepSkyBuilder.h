#pragma once
#include "tools/catalogs/Catalogue.h"
#include "tools/catalogs/ConstellationBuilder.h"
#include "tools/catalogs/DsoCatalogReader.h"
#include "tools/catalogs/HandTables.h"
#include "tools/catalogs/InputLayout.h"

#include <optional>
#include <string>

namespace Noctilo::Catalogs {

struct DeepSkyInputs {
    std::vector<DsoRecord> objects;
    std::vector<DsoName> names;
    CsvTable galaxyClasses;
    CsvTable shapleySawyer;
    CsvTable magnitudes; // integrated magnitudes that replace the package's
};

DeepSkyInputs ReadDeepSkyInputs(const InputLayout& layout);

// The designation collection as the sky stores it: numbers as JSON numbers,
// texts as strings, in catalogue order, absent entries left out.
std::string CatalogsJson(const DsoRecord& d);
// The galaxy model class ("Sb", "E3", "Irr") of a morphology text, or none.
std::optional<std::string> GalaxyClass(const std::string& morphology, const CsvTable& classes);
// The Shapley-Sawyer row of a globular's morphology text ("XI"), or none.
std::optional<std::size_t> ShapleySawyerRow(const std::string& morphology, const CsvTable& classes);

// Objects with a designation besides PGC, UGC, ESO and ACO; their names; the
// galaxy and globular models and their transforms.
void BuildDeepSky(const DeepSkyInputs& in, const ConstellationIndex& index, Catalogue& catalogue);

} // namespace Noctilo::Catalogs
