#pragma once
#include "tools/catalogs/BoundaryReader.h"
#include "tools/catalogs/Catalogue.h"
#include "tools/catalogs/InputLayout.h"

namespace Noctilo::Catalogs {

// Reads every input and builds all rows, names and models of the catalogue.
Catalogue BuildCatalogue(const InputLayout& layout);

// The boundary file as shipped: checked against the grammar, Serpens merged.
std::string BoundaryText(const InputLayout& layout);

} // namespace Noctilo::Catalogs
