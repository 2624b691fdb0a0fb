#include "common/Services/ServerServices.h"

#include "common/Initializer/Containers/ConfigInitializer.h"
#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Initializer/ServiceFactory.h"
#include "common/Services/Configs/ConfigDataProvider.h"
#include "common/Services/Core/BaseServiceStates.h"
#include "common/Services/RemoteConfig/RemoteConfig.h"
#include "common/Store/InternetChecker.h"

namespace Morvane::Service {

void ServerServices::Register() {
    ServiceFactory::RegisterPlain<Core::BaseServiceStates>("Morvane.Service.Core.BaseServiceStates");
    ServiceFactory::RegisterSingleton<Store::InternetChecker>("Morvane.Store.InternetChecker");
    Initializer::ConfigInitializer::SetProviderFactory(
        [](Initializer::IBaseServiceStates* states,
           const std::vector<std::string>& tags) -> std::shared_ptr<Initializer::IConfigDataProvider> {
            return std::make_shared<Configs::ConfigDataProvider>(dynamic_cast<Core::IBaseServiceStates*>(states), tags);
        });
    Initializer::RemoteConfigLocator::SetCreator([]() -> std::shared_ptr<Initializer::IRemoteConfig> {
        // The component belongs to its scene object; the locator only points at it.
        RemoteConfig* config = RemoteConfig::Instance();
        if (!config) return nullptr;
        return std::shared_ptr<Initializer::IRemoteConfig>(config, [](Initializer::IRemoteConfig*) {});
    });
}

} // namespace Morvane::Service
