/*
 * Turns Markdown into block views and serves them as the rows of a scrolling list. SetText drops
 * the old blocks, parses the text and builds all views at once; SetSize then stacks them for a
 * given size and returns to the top. Link taps in text blocks are raised again through the list's
 * own OpenHref.
 */
#include "app/Quizzes/QuizFeed/QuizMarkdownList.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Markdown/MarkdownHelper.h"
#include "common/Markdown/MarkdownParser.h"
#include "common/Services/NewsFeed/INewsFeedProvider.h"
#include "platform/Scene/Object.h"

namespace Morvane::Noctilo::Quizzes {

using Interface::NewsFeed::InfoBlock;
using Interface::NewsFeed::TextInfoBlock;

void QuizMarkdownList::Awake() {
    ListControl::Awake();
    if (!_newsFeedProvider) _newsFeedProvider = ServiceInitializer::Instance<Service::NewsFeed::INewsFeedProvider>();
}

void QuizMarkdownList::OnDestroy() {
    // The views go with the list's node; only the subscriptions are dropped here.
    for (auto& [view, id] : hrefSubscriptions_) view->OpenHref.Unsubscribe(id);
    hrefSubscriptions_.clear();
    _infoBlockViews.clear();
    ListControl::OnDestroy();
}

void QuizMarkdownList::SetText(const std::string& text) {
    DestroyBlocks();
    CreateBlocks(text);
}

void QuizMarkdownList::CreateBlocks(const std::string& text) {
    auto* news = _newsFeedProvider;
    const auto missingNews = [news](Markdown::MarkdownHelper::UrlType type, const std::optional<std::string>& id) {
        // True for a news link whose id the provider does not hold, and for each news id when
        // there is no provider at all.
        return type == Markdown::MarkdownHelper::UrlType::News && id && !id->empty() &&
               (!news || !news->NewsFeedItem(*id));
    };
    _infoBlocks =
        Markdown::MarkdownParser::Parse(text, nullptr, [&missingNews](std::string& t, const std::string& url) {
            Markdown::MarkdownHelper::AddLinkPostfix(t, url, {}, missingNews);
        });
    _infoBlockViews = CreateQuizBlockViews(*this, _infoBlocks, spacing, {});
    for (auto* view : _infoBlockViews) {
        if (auto* textView = dynamic_cast<TextInfoBlock*>(view)) {
            // The id is stored with its view because both are needed to unsubscribe later.
            const int id = textView->OpenHref.Subscribe(
                [this](Interface::SpriteText* sender, const Interface::OpenHrefEventsArg& link) {
                    OpenHref.Raise(sender, link);
                });
            hrefSubscriptions_.emplace_back(textView, id);
        }
    }
}

void QuizMarkdownList::DestroyBlocks() {
    // Subscriptions go before the views are destroyed, since the pairs hold plain pointers to
    // them.
    for (auto& [view, id] : hrefSubscriptions_) view->OpenHref.Unsubscribe(id);
    hrefSubscriptions_.clear();
    for (auto* view : _infoBlockViews)
        if (view) Engine::Object::Destroy(view->sceneObject());
    _infoBlockViews.clear();
    _infoBlocks.clear();
}

void QuizMarkdownList::SetSize(float width, float height) {
    StackQuizBlockViews(_infoBlockViews, width, height);
    ResetContent();
    ScrollToPos(0, false, false);
}

Interface::Control* QuizMarkdownList::CreateItem(int, int index) {
    // Hands out the view already built for the row rather than a new one; DestroyBlocks is what
    // destroys it.
    return index >= 0 && index < ItemCount(0) ? _infoBlockViews[static_cast<size_t>(index)] : nullptr;
}

float QuizMarkdownList::GetItemSpace(int, int index) {
    if (index < 0 || index >= ItemCount(0)) return 0;
    auto* view = _infoBlockViews[static_cast<size_t>(index)];
    if (!view) return 0;
    // The height is measured anew on each request and written back to the view, so row and view
    // agree.
    view->DesignSize.y = view->Height();
    return view->DesignSize.y;
}

} // namespace Morvane::Noctilo::Quizzes
