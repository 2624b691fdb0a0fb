#pragma once
#include <optional>
#include <string>

#include "common/Initializer/Contracts/IConfigDataProvider.h"
#include "common/Utils/Event.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::Service::Configs {

// The tagged configuration documents the app's server sends.
class IConfigDataProvider : public Initializer::IConfigDataProvider {
public:
    virtual std::optional<Json> Data(const std::string& tag) = 0;
    // Raised with the tag when fresh data for it arrived.
    virtual Event<std::string>& DataFetchCompleted() = 0;
};

} // namespace Morvane::Service::Configs
