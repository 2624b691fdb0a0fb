/*
 * Keeps one process-wide postfix and appends it to link texts, either at once or after judging the
 * url's parameters.
 */
#include "common/Markdown/MarkdownHelper.h"

namespace Morvane::Markdown {

namespace {
std::string& Postfix() {
    static std::string postfix;
    return postfix;
}
} // namespace

const std::string& MarkdownHelper::LinkPostfix() { return Postfix(); }
void MarkdownHelper::LinkPostfix(std::string postfix) { Postfix() = std::move(postfix); }

std::string MarkdownHelper::AddLinkPostfix(const std::string& text) { return text + Postfix(); }

void MarkdownHelper::AddLinkPostfix(std::string& text, const std::string& url, const UrlParamsProvider& launchManager,
                                    const AddLinkPostfixExtraConditionDelegate& extraCondition) {
    // With no postfix set, the url is not read and extraCondition is not asked.
    if (Postfix().empty()) return;
    auto [type, destination, id] = launchManager ? launchManager(url) : Apps::InternalLaunchManager::GetUrlParams(url);
    // A true extraCondition is enough by itself, even for a destination inside the app.
    if ((extraCondition && extraCondition(type, id)) ||
        (destination == UrlDestinationType::External && type == UrlType::None))
        text += Postfix();
}

} // namespace Morvane::Markdown
