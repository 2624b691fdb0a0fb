#pragma once

namespace Morvane::EngineLib {

// Marks a field as a random seed for the scene editor. It carries nothing;
// field tables may tag a field with it.
struct SeedAttribute {};

} // namespace Morvane::EngineLib
