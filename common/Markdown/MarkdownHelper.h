#pragma once
#include <functional>
#include <optional>
#include <string>
#include <tuple>

#include "common/Services/Apps/InternalLaunchManager.h"

namespace Morvane::Markdown {

// The mark after links that leave the app. The main screen sets the postfix
// once at start-up; main thread.
class MarkdownHelper {
public:
    using UrlType = Apps::InternalLaunchManager::UrlType;
    using UrlDestinationType = Apps::InternalLaunchManager::UrlDestinationType;
    using UrlParams = std::tuple<UrlType, UrlDestinationType, std::optional<std::string>>;
    using UrlParamsProvider = std::function<UrlParams(const std::string& url)>;
    using AddLinkPostfixExtraConditionDelegate =
        std::function<bool(UrlType type, const std::optional<std::string>& id)>;

    static const std::string& LinkPostfix();
    static void LinkPostfix(std::string postfix);

    static std::string AddLinkPostfix(const std::string& text);
    // Appends the postfix when the extra condition answers true, or when the
    // url leads outside and is none of the app's own kinds. Without a
    // provider the launch manager's own reading of the url is used.
    static void AddLinkPostfix(std::string& text, const std::string& url, const UrlParamsProvider& launchManager = {},
                               const AddLinkPostfixExtraConditionDelegate& extraCondition = {});
};

} // namespace Morvane::Markdown
