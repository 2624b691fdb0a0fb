#pragma once

namespace Morvane::Noctilo::Initializer {

// Hands the device's language to the crash reports, which keep it until they are ready.
class AnalyticsInitializer {
public:
    AnalyticsInitializer();
};

} // namespace Morvane::Noctilo::Initializer
