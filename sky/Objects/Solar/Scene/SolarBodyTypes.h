#pragma once

namespace Morvane::Sky {

// Registers the solar body, surface and scene-object component types with the
// template registry, once at start-up.
void RegisterSolarBodyTypes();

} // namespace Morvane::Sky
