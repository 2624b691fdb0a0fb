#pragma once
#include "tools/catalogs/Catalogue.h"
#include "tools/catalogs/HandTables.h"
#include "tools/catalogs/IniReader.h"
#include "tools/catalogs/InputLayout.h"
#include "tools/catalogs/SbdbReader.h"

namespace Noctilo::Catalogs {

constexpr int kNumberedBodyIdBase = 2000000; // JPL's small-body SPK-ids: number + 2000000
constexpr int kCometIdBase = 1000000;        // ours: periodic number + 1000000
constexpr std::size_t kAsteroidCount = 300;  // the brightest by absolute magnitude

struct SolarSystemInputs {
    CsvTable bodies;
    IniSections major;
    IniSections minor; // radius and albedo where the small-body export lacks them
    CsvTable sizes;    // measured sizes that take precedence over both
    SbdbTable asteroids;
    SbdbTable comets;
};

SolarSystemInputs ReadSolarSystemInputs(const InputLayout& layout);

// True anomaly (degrees) of an elliptic orbit from its mean anomaly (degrees).
double TrueAnomaly(double meanAnomalyDeg, double eccentricity);

// Planets and moons of the body table; dwarf planets, bright asteroids and
// periodic comets with their elements.
void BuildSolarSystem(const SolarSystemInputs& in, Catalogue& catalogue);

} // namespace Noctilo::Catalogs
