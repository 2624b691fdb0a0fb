#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "common/Initializer/Contracts/IConfigDataProvider.h"

namespace Morvane::Initializer {

// The remote configuration as the initializers use it.
class IRemoteConfig {
public:
    virtual ~IRemoteConfig() = default;
    virtual void Init(std::shared_ptr<IConfigDataProvider> provider) = 0;
    // Raised after each successful load of the configuration; returns an id.
    virtual int SubscribeFetchComplete(std::function<void()> handler) = 0;
    virtual void UnsubscribeFetchComplete(int id) = 0;
    // The key's value in the configuration chosen for this device; none when absent.
    virtual std::optional<nlohmann::json> GetValue(const std::string& key) = 0;
};

} // namespace Morvane::Initializer
