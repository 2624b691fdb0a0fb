#include "app/Initializers/AppInitializerTypes.h"

#include "app/Initializers/AnalyticsInitializer.h"
#include "app/Initializers/AttributionSdkInitializer.h"
#include "app/Initializers/NotificationSettingsInitializer.h"
#include "app/Initializers/StatesInitializer.h"
#include "common/Initializer/ServiceFactory.h"

namespace Morvane::Noctilo {

void AppInitializerTypes::Register() {
    ServiceFactory::RegisterPlain<Initializer::AnalyticsInitializer>(
        "Morvane.Noctilo.Initializer.AnalyticsInitializer");
    ServiceFactory::RegisterPlain<Initializer::AttributionSdkInitializer>(
        "Morvane.Noctilo.Initializer.AttributionSdkInitializer");
    ServiceFactory::RegisterPlain<Initializer::NotificationSettingsInitializer>(
        "Morvane.Noctilo.Initializer.NotificationSettingsInitializer");
    ServiceFactory::RegisterPlain<Initializer::StatesInitializer>("Morvane.Noctilo.Initializer.StatesInitializer");
}

} // namespace Morvane::Noctilo
