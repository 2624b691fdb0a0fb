#pragma once
#include "tools/catalogs/ArtworkReader.h"
#include "tools/catalogs/BoundaryReader.h"
#include "tools/catalogs/Catalogue.h"
#include "tools/catalogs/ConstellationLocator.h"
#include "tools/catalogs/D3Reader.h"
#include "tools/catalogs/FabReader.h"
#include "tools/catalogs/HandTables.h"
#include "tools/catalogs/InputLayout.h"

#include <map>
#include <optional>
#include <string>

namespace Noctilo::Catalogs {

struct ConstellationInputs {
    std::vector<D3Constellation> names;
    CsvTable ids;
    std::vector<ConstellationFigure> figures;
    std::vector<ArtworkPlacement> artwork;
    std::vector<BoundaryPath> boundaries; // Serpens already one constellation
};

ConstellationInputs ReadConstellationInputs(const InputLayout& layout);

// Constellation ids by upper-case abbreviation, and the boundary lookup in those ids.
class ConstellationIndex {
public:
    ConstellationIndex(const Catalogue& catalogue, const std::vector<BoundaryPath>& boundaries);
    std::optional<int> IdOf(const std::string& abbreviation) const; // any case
    std::optional<int> Locate(double raHours, double decDegrees) const;
    std::optional<std::string> LocateName(double raHours, double decDegrees) const {
        return locator_.Find(raHours, decDegrees);
    }

private:
    std::map<std::string, int> ids_;
    ConstellationLocator locator_;
};

// Needs catalogue.stars; fills constellations, star pairs and memberships.
void BuildConstellations(const ConstellationInputs& in, Catalogue& catalogue);
// The index needs the constellation rows, so it is made after them.
void BuildMemberships(const ConstellationIndex& index, Catalogue& catalogue);

} // namespace Noctilo::Catalogs
