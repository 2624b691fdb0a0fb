#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Initializer/Contracts/IBaseServiceStates.h"
#include "common/Initializer/Contracts/IConfigDataProvider.h"

namespace Morvane::Initializer {

// Builds the configuration data provider from the registered base service
// states and initializes the remote configuration with it.
class ConfigInitializer {
public:
    // The provider's constructor, installed by the server services.
    using ProviderFactory = std::function<std::shared_ptr<IConfigDataProvider>(IBaseServiceStates* states,
                                                                               const std::vector<std::string>& tags)>;
    static void SetProviderFactory(ProviderFactory factory);
    static const std::vector<std::string>& Tags();

    ConfigInitializer();
    const std::shared_ptr<IConfigDataProvider>& ConfigDataProvider() const { return provider_; }

private:
    std::shared_ptr<IConfigDataProvider> provider_;
};

} // namespace Morvane::Initializer
