/*
 * Registers a factory for the caching media provider. The memory warning observer is looked up
 * when the factory runs, not at registration, and without one the provider gets a null event.
 */
#include "common/Services/Media/MediaServices.h"

#include "common/Initializer/Containers/MemoryWarningObserver.h"
#include "common/Initializer/ServiceFactory.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Media/CacheMediaDataProvider.h"

namespace Morvane::Service::Media {

void MediaServices::Register() {
    ServiceFactory::RegisterPlain<IMediaDataProvider>(ProviderClassName, [] {
        auto* observer = ServiceInitializer::Instance<Initializer::MemoryWarningObserver>();
        return std::shared_ptr<IMediaDataProvider>(std::make_shared<CacheMediaDataProvider>(
            MediaTextureIO{}, observer ? &observer->MemoryWarningOccurred() : nullptr));
    });
}

} // namespace Morvane::Service::Media
