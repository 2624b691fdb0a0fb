/*
 * Checks an address, posts it with the names as a GraphQL mutation and turns the server's answer
 * into a ResponseReceived event. Subscribe builds the payload with Variables and hands it to the
 * query pool; the callback has Interpret reduce the answer to a status and an optional message. A
 * busy flag lets one subscription run at a time, and both callbacks look at alive_ before they
 * touch the provider.
 */
#include "common/Interface/EmailSubscription/EmailSubscriptionProvider.h"

#include <memory>
#include <regex>

#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Core/GraphQL/QueryRequest.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"

namespace Morvane::EmailSubscription {
namespace {

// Compiled once, on first use. Before the at sign it takes dot-separated runs or a quoted string;
// after it, a bracketed IPv4 address or a dotted name ending in two or more letters, so
// "localhost" fails for want of a dot.
const std::regex& Pattern() {
    static const std::regex pattern(
        R"((([^<>()\[\]\\.,;:\s@"]+(\.[^<>()\[\]\\.,;:\s@"]+)*)|(".+"))@)"
        R"(((\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\])|(([a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,})))",
        std::regex::ECMAScript | std::regex::icase);
    return pattern;
}

std::string Trim(const std::string& text) {
    const char* space = " \t\r\n\f\v";
    auto first = text.find_first_not_of(space);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(space) - first + 1);
}

} // namespace

// Ignores outer blanks, which Subscribe does not strip, so callers trim before sending.
bool EmailSubscriptionProvider::IsEmailCorrect(const std::string& text) {
    std::string trimmed = Trim(text);
    return !trimmed.empty() && std::regex_match(trimmed, Pattern());
}

Json EmailSubscriptionProvider::Variables(const std::string& email, const std::string& firstName,
                                          const std::string& lastName, Service::Core::IServiceStates& states) {
    return Json{{"input",
                 {{"email", email},
                  {"firstName", firstName},
                  {"lastName", lastName},
                  {"langCode", states.Language()},
                  {"tzOffset", states.TimeZoneOffset()}}}};
}

std::pair<EmailSubscriptionProvider::Status, std::optional<std::string>>
EmailSubscriptionProvider::Interpret(bool completed, const Json* node) {
    // Only a boolean true under "success" confirms; a missing field or another type is an error.
    // The message is kept either way, so the reason for a refusal reaches the form.
    if (!completed || !node || !node->is_object()) return {Status::Error, std::nullopt};
    std::optional<std::string> message;
    if (auto it = node->find("message"); it != node->end() && it->is_string()) message = it->get<std::string>();
    auto success = node->find("success");
    bool confirmed = success != node->end() && success->is_boolean() && success->get<bool>();
    return {confirmed ? Status::Confirmed : Status::Error, message};
}

void EmailSubscriptionProvider::Subscribe(const std::string& email, const std::string& firstName,
                                          const std::string& lastName) {
    // A dropped call raises no event. The flag is cleared after the event is raised, so a handler
    // that calls Subscribe again at once is ignored.
    if (isBusy_ || email.empty()) return;
    isBusy_ = true;
    if (!states_) {
        // The form waits for an answer: it gets the error a failed request would give.
        Engine::Debug::LogError("EmailSubscriptionProvider.Subscribe: no Service States");
        Dispatcher::Add([this, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired()) return;
            ResponseReceived.Raise(Status::Error, std::nullopt);
            isBusy_ = false;
        });
        return;
    }
    using Service::Core::GraphQL::QueryRequest;
    auto request = std::make_shared<QueryRequest>(
        "subscribeToNewsletter", Service::Core::RequestType::Main, SubscribeToNewsletterDetails,
        [this, alive = std::weak_ptr<bool>(alive_)](const std::string&, QueryRequest::Status status, const Json* node) {
            if (alive.expired()) return;
            auto [result, message] = Interpret(status == QueryRequest::Status::Complete, node);
            ResponseReceived.Raise(result, message);
            isBusy_ = false;
        });
    request->Tags = {"subscribeToNewsletter"};
    Service::Core::GraphQL::QueryPool::Post(request, Variables(email, firstName, lastName, *states_), states_);
}

} // namespace Morvane::EmailSubscription
