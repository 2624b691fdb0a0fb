#pragma once
#include <functional>
#include <string>

namespace Morvane::Service::Notification {

enum class PushNotificationState { Delivered = 0, Converted = 1, Closed = 2, DeliveryError = 3, ConvertError = 4 };

// What the notification component asks of the push-subscription server.
class IPushNotificationService {
public:
    // True when the server answered without error.
    using CompletionHandler = std::function<void(bool succeeded)>;
    virtual ~IPushNotificationService() = default;
    virtual void SavePushSubscriptionInput(const std::string& token, CompletionHandler completion) = 0;
    virtual void RemovePushSubscriptionPayload(CompletionHandler completion) = 0;
    virtual void ReportPushNotificationState(const std::string& id, PushNotificationState state) = 0;
};

} // namespace Morvane::Service::Notification
