/*
 * Constructing the object is the whole job: it stores the system language as a crash-report key.
 */
#include "app/Initializers/AnalyticsInitializer.h"

#include "common/Analytics/CrashReportHelper.h"
#include "common/Localization/Localization.h"

namespace Morvane::Noctilo::Initializer {

AnalyticsInitializer::AnalyticsInitializer() {
    Metrics::CrashReportHelper::SetCustomKey("systemLanguage", Localization::systemLanguage());
}

} // namespace Morvane::Noctilo::Initializer
