#include "common/Initializer/Containers/DeviceDPIUpdater.h"

#include <cmath>
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "common/Device.h"
#include "common/Initializer/Contracts/RemoteConfigLocator.h"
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

namespace {

// The conversion of a remote value to a 32-bit integer that the table's
// producers rely on: fractions round to the nearest, halves to even;
// booleans are 1 and 0; texts must be whole numbers; out of range fails.
int ToInt32(const std::string& key, const nlohmann::json& v) {
    auto checked = [&](double d) {
        if (!std::isfinite(d) || d < -2147483648.5 || d >= 2147483647.5)
            throw std::out_of_range("value of " + key + " is out of range");
        return static_cast<int>(std::nearbyint(d));
    };
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    if (v.is_number_integer()) {
        const auto n =
            v.is_number_unsigned() ? static_cast<double>(v.get<uint64_t>()) : static_cast<double>(v.get<int64_t>());
        return checked(n);
    }
    if (v.is_number()) return checked(v.get<double>());
    if (v.is_string()) {
        size_t used = 0;
        const std::string text = v.get<std::string>();
        const long long n = std::stoll(text, &used); // throws on text that is not a number
        if (used != text.size()) throw std::invalid_argument("'" + text + "' is not a number");
        return checked(static_cast<double>(n));
    }
    throw std::invalid_argument("value of " + key + " is not a number");
}

} // namespace

void DeviceDPIUpdater::OnFetchComplete() {
    IRemoteConfig* remote = RemoteConfigLocator::Existing();
    if (!remote) return;
    auto value = remote->GetValue("custom_dpi");
    if (!value) return;
    try {
        if (!value->is_object()) throw std::invalid_argument("custom_dpi is not a map");
        std::map<std::string, int> table;
        for (auto it = value->begin(); it != value->end(); ++it) {
            table[it.key()] = ToInt32(it.key(), it.value());
        }
        Device::CustomIOSDPIs() = std::move(table);
        Device::ResetDPI();
        Utils::ResetPixelScale();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("DeviceDPIUpdater receive custom dpi with exception: ") + e.what());
    }
}

} // namespace Morvane::Initializer
