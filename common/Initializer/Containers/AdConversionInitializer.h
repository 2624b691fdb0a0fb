#pragma once

namespace Morvane::Initializer {

// Kept so that configured names resolve; prepares nothing on this platform.
class AdConversionInitializer {};

} // namespace Morvane::Initializer
