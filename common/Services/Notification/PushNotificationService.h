#pragma once
#include <functional>
#include <string>

#include "common/Notification/IPushNotificationService.h"
#include "common/Services/Core/IServiceStates.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::Metrics {
class AppAnalytics;
}

namespace Morvane::Service::Notification {

// The lower-case name the server takes ("converted").
std::string PushNotificationStateName(PushNotificationState state);

// The client of the push-subscription server: stores this device's push
// registration with the facts the server targets by, removes it, and reports
// opened pushes. GraphQL mutations through the query pool with the request
// type Notification. Main thread; completions run on it.
class PushNotificationService : public IPushNotificationService {
public:
    static const char* const SaveDocument;
    static const char* const RemoveDocument;
    static const char* const ReportDocument;

    // From the service registry.
    PushNotificationService();
    PushNotificationService(Core::IServiceStates* states, Metrics::AppAnalytics* appAnalytics);

    void SavePushSubscriptionInput(const std::string& token, CompletionHandler completion) override;
    void RemovePushSubscriptionPayload(CompletionHandler completion) override;
    void ReportPushNotificationState(const std::string& id, PushNotificationState state) override;

    // The "input" of a save, as it is posted.
    Json SaveVariables(const std::string& token) const;

private:
    void Post(const std::string& name, const char* document, const Json& variables, CompletionHandler completion);

    Core::IServiceStates* states_;
    Metrics::AppAnalytics* appAnalytics_;
};

} // namespace Morvane::Service::Notification
