#pragma once
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Configs/IConfigDataProvider.h"
#include "common/Services/Core/IBaseServiceStates.h"

namespace Morvane::Service::Configs {

// Fetches the app-configuration query (configuration documents and the
// maker's app list) at construction and again on each day change and each
// data-refresh request. Main thread.
class ConfigDataProvider : public IConfigDataProvider {
public:
    static constexpr const char* ReserveFileName = "reserve_apps.json";

    ConfigDataProvider(Core::IBaseServiceStates* states, std::vector<std::string> tags);
    ~ConfigDataProvider() override;

    void RequestData(Core::IBaseServiceStates* states, const std::vector<std::string>& tags);
    std::optional<Json> Data(const std::string& tag) override;
    Event<std::string>& DataFetchCompleted() override { return dataFetchCompleted_; }

    static std::string BuildDocument(const std::vector<std::string>& tags);
    // The app list kept from the last answer lives with the user's data,
    // never in the package.
    static std::string ReservePath();

private:
    void OnRefresh();

    Event<std::string> dataFetchCompleted_;
    std::vector<std::string> _tags;
    std::optional<Json> _responseJson;
    std::optional<Json> _responseJsonApps;
    Core::IBaseServiceStates* states_ = nullptr;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::Service::Configs
