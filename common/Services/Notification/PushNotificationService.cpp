/*
 * Turns three push actions, saving a token, removing the subscription and reporting a push's
 * state, into GraphQL mutations. Each action first checks the services it needs, then gives its
 * document and variables to Post, which wraps them in one request for the query pool. The answer
 * returns through the callback built in Post, which logs it and reduces it to true or false for
 * the caller. Both service pointers are borrowed and set at construction, so they must outlive the
 * object.
 */
#include "common/Services/Notification/PushNotificationService.h"

#include "common/Analytics/AppAnalytics.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Core/GraphQL/QueryRequestHelper.h"
#include "platform/Core/Debug.h"
#include "platform/Core/SystemInfo.h"

#include <memory>

namespace Morvane::Service::Notification {

using Core::GraphQL::QueryPool;
using Core::GraphQL::QueryRequest;

// The server compares the documents as sent, tabs included.
const char* const PushNotificationService::SaveDocument =
    "\n\t\t\tmutation savePushSubscription($input: SavePushSubscriptionInput!) {\n"
    "\t\t\t\tsavePushSubscription(input: $input) {\n"
    "\t\t\t\t\tmessage\n"
    "\t\t\t\t\tpushSubscription {\n"
    "\t\t\t\t\t\tid\n"
    "\t\t\t\t\t}\n"
    "\t\t\t\t}\n"
    "\t\t\t}";
const char* const PushNotificationService::RemoveDocument = "\n\t\t\tmutation removePushSubscription {\n"
                                                            "\t\t\t\tremovePushSubscription {\n"
                                                            "\t\t\t\t\tmessage\n"
                                                            "\t\t\t\t}\n"
                                                            "\t\t\t}";
// The variable name $input has to match the "input" key that ReportPushNotificationState builds,
// just as SaveDocument's has to match SaveVariables.
const char* const PushNotificationService::ReportDocument =
    "\n\t\t\tmutation reportPushNotificationState($input: ReportPushNotificationStateInput!) {\n"
    "\t\t\t\treportPushNotificationState(input: $input) {\n"
    "\t\t\t\t\tmessage\n"
    "\t\t\t\t}\n"
    "\t\t\t}";

std::string PushNotificationStateName(PushNotificationState state) {
    switch (state) {
    case PushNotificationState::Delivered: return "delivered";
    case PushNotificationState::Converted: return "converted";
    case PushNotificationState::Closed: return "closed";
    case PushNotificationState::DeliveryError: return "deliveryerror";
    case PushNotificationState::ConvertError: return "converterror";
    }
    // A value without a case above is sent as "delivered", so a new state needs its own case here.
    return "delivered";
}

PushNotificationService::PushNotificationService()
    : PushNotificationService(ServiceInitializer::Instance<Core::IServiceStates>(),
                              ServiceInitializer::Instance<Metrics::AppAnalytics>()) {}

PushNotificationService::PushNotificationService(Core::IServiceStates* states, Metrics::AppAnalytics* appAnalytics)
    : states_(states), appAnalytics_(appAnalytics) {
    // A missing service is only logged here. The object is still built, and the actions that need
    // the service refuse later.
    if (!states_) Engine::Debug::LogError("PushNotificationService: no Service States");
    if (!appAnalytics_) Engine::Debug::LogError("PushNotificationService: no App Analytics");
}

// Both pointers are used unchecked, so a caller has to make sure of them first, as
// SavePushSubscriptionInput does. The values are read at each call, so a later save carries the
// language, time zone and launch count of that moment.
Json PushNotificationService::SaveVariables(const std::string& token) const {
    Json input;
    input["token"] = token;
    input["langCode"] = states_->Language();
    input["tzOffset"] = states_->TimeZoneOffset();
    input["tzName"] = states_->TimeZoneName();
    input["deviceModel"] = Engine::SystemInfo::deviceModel(); // what Device::Model reads
    input["sessionCount"] = appAnalytics_->LaunchesAfterInstall();
    input["tags"] = Core::GraphQL::QueryRequestHelper::InstalledApps(*states_);
    // The outer object supplies the $input variable that SaveDocument declares.
    return Json{{"input", input}};
}

// A refused request still answers, with false, so the caller's in-flight flag clears.
void PushNotificationService::SavePushSubscriptionInput(const std::string& token, CompletionHandler completion) {
    if (!states_ || !appAnalytics_) {
        Engine::Debug::LogError(
            "PushNotificationService.SavePushSubscriptionInput: no Service States or App Analytics");
        if (completion) completion(false);
        return;
    }
    Post("savePushSubscription", SaveDocument, SaveVariables(token), std::move(completion));
}

// Needs the states but not the analytics, because no facts about the device are sent. A removal
// therefore still goes out when only the analytics are missing.
void PushNotificationService::RemovePushSubscriptionPayload(CompletionHandler completion) {
    if (!states_) {
        Engine::Debug::LogError("PushNotificationService.RemovePushSubscriptionPayload: no Service States");
        if (completion) completion(false);
        return;
    }
    // An empty object, since RemoveDocument declares no variables.
    Post("removePushSubscription", RemoveDocument, Json::object(), std::move(completion));
}

// There is no completion, so the outcome of a report shows only in the log. For id "42" and
// Converted the variables are {"input": {"id": "42", "state": "converted"}}.
void PushNotificationService::ReportPushNotificationState(const std::string& id, PushNotificationState state) {
    if (!states_) {
        Engine::Debug::LogError("PushNotificationService.ReportPushNotificationState: no Service States");
        return;
    }
    Post("reportPushNotificationState", ReportDocument,
         Json{{"input", {{"id", id}, {"state", PushNotificationStateName(state)}}}}, nullptr);
}

void PushNotificationService::Post(const std::string& name, const char* document, const Json& variables,
                                   CompletionHandler completion) {
    // The completion is moved into the callback, which therefore owns it until the pool answers.
    // The callback captures nothing of this object, so it does not depend on the service being
    // alive by then.
    auto request = std::make_shared<QueryRequest>(
        name, Core::RequestType::Notification, document,
        [completion = std::move(completion)](const std::string& tag, QueryRequest::Status status, const Json* node) {
            // The node may be null, and the text "null" keeps both log lines below usable.
            const std::string data = node ? node->dump() : "null";
            // Any status other than Complete counts as a failure, even when a node came with it.
            if (status != QueryRequest::Status::Complete) {
                Engine::Debug::LogError("PushNotificationService.LogCompletion: " + tag +
                                        ", status: " + Core::GraphQL::StatusName(status) + ", data: " + data);
                if (completion) completion(false);
                return;
            }
            Engine::Debug::Log("PushNotificationService.LogCompletion: " + tag + ", data: " + data);
            if (completion) completion(true);
        });
    QueryPool::Post(request, variables, states_, false);
}

} // namespace Morvane::Service::Notification
