#pragma once
#include <optional>
#include <string>

#include <memory>

#include "common/Services/Core/IServiceStates.h"
#include "common/Utils/Event.h"
#include "common/Utils/JsonHelper.h"

namespace Morvane::EmailSubscription {

// Checks an e-mail address and subscribes it to the maker's newsletter by a
// GraphQL mutation on the main server. The form that uses it is drawn by the
// toolkit's text fields. Main thread.
class EmailSubscriptionProvider {
public:
    enum class Status { Confirmed = 0, Error = 1 };

    static constexpr const char* SubscribeToNewsletterDetails =
        "mutation subscribeToNewsletter($input: SubscribeToNewsletterInput!) {\n"
        "\tsubscribeToNewsletter(input: $input) {\n"
        "\t\tsuccess\n"
        "\t\tmessage\n"
        "\t}\n"
        "}";

    explicit EmailSubscriptionProvider(Service::Core::IServiceStates* states) : states_(states) {}

    static bool IsEmailCorrect(const std::string& text);
    void Subscribe(const std::string& email, const std::string& firstName, const std::string& lastName);
    bool IsBusy() const { return isBusy_; }
    Event<Status, std::optional<std::string>> ResponseReceived;

    // The mutation's variables for the states' language and time-zone offset.
    static Json Variables(const std::string& email, const std::string& firstName, const std::string& lastName,
                          Service::Core::IServiceStates& states);
    // The event's arguments for an answer: an incomplete request or an answer
    // without the mutation's object is an error without a message.
    static std::pair<Status, std::optional<std::string>> Interpret(bool completed, const Json* node);

private:
    Service::Core::IServiceStates* states_;
    bool isBusy_ = false;
    // An answer that arrives after the provider has gone is dropped.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace Morvane::EmailSubscription
