/*
 * Looks the media provider up once, at construction, and gives it one list of roles for sky
 * objects and one for calendar events.
 */
#include "app/Initializers/SkyMediaProviderInitializer.h"

#include "common/Initializer/ServiceInitializer.h"
#include "sky/Media/ISkyMediaProvider.h"

namespace Morvane::Noctilo::Initializer {

SkyMediaProviderInitializer::SkyMediaProviderInitializer() {
    // The lookup isn't repeated, so the provider has to be in the registry before this object is
    // made.
    auto* provider = ServiceInitializer::Instance<Sky::Media::ISkyMediaProvider>();
    if (!provider) return;
    provider->SkyObjectMediaTypes(
        {Sky::SkyObjectMediaType::InfoCard, Sky::SkyObjectMediaType::VisibleTonight, Sky::SkyObjectMediaType::Gallery});
    provider->CalendarEventMediaTypes(
        {Sky::CalendarEventMediaType::InfoCard, Sky::CalendarEventMediaType::VisibleTonight});
}

} // namespace Morvane::Noctilo::Initializer
