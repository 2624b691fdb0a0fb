#pragma once
#include <string>

namespace Morvane::PlanetaryAlignments {

// Which of the two faint outer planets may be left out of an alignment.
enum class SkippablePlanets { UranusOrNeptune = 0, UranusAndNeptune = 1, None = 2 };

inline std::string SkippablePlanetsName(SkippablePlanets value) {
    switch (value) {
    case SkippablePlanets::UranusOrNeptune: return "UranusOrNeptune";
    case SkippablePlanets::UranusAndNeptune: return "UranusAndNeptune";
    case SkippablePlanets::None: return "None";
    }
    return std::to_string(static_cast<int>(value));
}

} // namespace Morvane::PlanetaryAlignments
