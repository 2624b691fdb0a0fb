#pragma once

namespace Morvane::Noctilo::Integration {

// The partner integrations the app knows.
enum class IntegrationType { Quellin = 0 };

} // namespace Morvane::Noctilo::Integration
