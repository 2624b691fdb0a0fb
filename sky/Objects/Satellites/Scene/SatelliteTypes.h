#pragma once

namespace Morvane::Sky {

// Registers the satellite template's component types (the scene object, the
// model's template loader and the tail line) with the template registry.
// Safe to call more than once.
void RegisterSatelliteTypes();

} // namespace Morvane::Sky
