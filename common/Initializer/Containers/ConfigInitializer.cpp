#include "common/Initializer/Containers/ConfigInitializer.h"

#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Initializer/ServiceInitializer.h"
#include "platform/Core/Debug.h"

namespace Morvane::Initializer {
namespace {
ConfigInitializer::ProviderFactory& Factory() {
    static ConfigInitializer::ProviderFactory factory;
    return factory;
}
} // namespace

void ConfigInitializer::SetProviderFactory(ProviderFactory factory) { Factory() = std::move(factory); }

const std::vector<std::string>& ConfigInitializer::Tags() {
    static const std::vector<std::string> tags{"config", "rateConfig", "timeOfferConfig", "timeOfferLayouts", "apps"};
    return tags;
}

ConfigInitializer::ConfigInitializer() {
    auto* states = ServiceInitializer::Instance<IBaseServiceStates>();
    if (!Factory()) {
        Engine::Debug::LogError("ConfigInitializer: no configuration data provider in this build");
        return;
    }
    provider_ = Factory()(states, Tags());
    if (auto* remote = RemoteConfigLocator::Instance()) remote->Init(provider_);
    else Engine::Debug::LogError("ConfigInitializer: no remote configuration in this build");
}

} // namespace Morvane::Initializer
