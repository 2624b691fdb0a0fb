#include "common/Initializer/Containers/DeviceDPIUpdater.h"

#include <map>
#include <stdexcept>
#include <string>

#include "common/Initializer/Contracts/RemoteConfigLocator.h"
#include "common/Device.h"
#include "common/Utils.h"
#include "platform/Core/Debug.h"

namespace Morvane::Initializer {

DeviceDPIUpdater::DeviceDPIUpdater() {
    IRemoteConfig* remote = RemoteConfigLocator::Existing();
    if (!remote) {
        Engine::Debug::LogError("DeviceDPIUpdater should be initialized after RemoteConfig");
        return;
    }
    subscription_ = remote->SubscribeFetchComplete([this] { OnFetchComplete(); });
    OnFetchComplete();
}

DeviceDPIUpdater::~DeviceDPIUpdater() {
    if (subscription_ == 0) return;
    if (IRemoteConfig* remote = RemoteConfigLocator::Existing()) remote->UnsubscribeFetchComplete(subscription_);
}

void DeviceDPIUpdater::OnFetchComplete() {
    IRemoteConfig* remote = RemoteConfigLocator::Existing();
    if (!remote) return;
    auto value = remote->GetValue("custom_dpi");
    if (!value) return;
    try {
        if (!value->is_object()) throw std::invalid_argument("custom_dpi is not a map");
        std::map<std::string, int> table;
        for (auto it = value->begin(); it != value->end(); ++it) {
            const auto& v = it.value();
            if (v.is_number_integer()) {
                table[it.key()] = v.get<int>();
            } else if (v.is_number()) {
                table[it.key()] = static_cast<int>(v.get<double>());
            } else if (v.is_string()) {
                size_t used = 0;
                std::string text = v.get<std::string>();
                int n = std::stoi(text, &used); // throws on text that is not a number
                if (used != text.size()) throw std::invalid_argument("'" + text + "' is not a number");
                table[it.key()] = n;
            } else {
                throw std::invalid_argument("value of " + it.key() + " is not a number");
            }
        }
        Device::CustomIOSDPIs() = std::move(table);
        Device::ResetDPI();
        Utils::ResetPixelScale();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("DeviceDPIUpdater receive custom dpi with exception: ") + e.what());
    }
}

} // namespace Morvane::Initializer
