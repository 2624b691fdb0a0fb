/*
 * Builds the quiz feed from two owned parts: a client that reads the cached page while it is
 * constructed, and a list that runs on that client's core and reports back through this provider's
 * events. The order in the constructor is client, list, event routing, end-of-list, read ids,
 * cached items, daily refresh. The default constructor delegates with the shared states.
 */
#include "app/Quizzes/Provider/QuizFeedProvider.h"

#include "app/Objects/Sky/States.h"
#include "common/Initializer/ServiceFactory.h"
#include "common/Markdown/MarkdownParser.h"
#include "common/Services/AdCore/StatesProvider.h"

namespace Morvane::Noctilo::Quizzes {

void QuizFeedProvider::RegisterServiceClass() { ServiceFactory::RegisterPlain<QuizFeedProvider>(ServiceClassName); }

QuizFeedProvider::QuizFeedProvider() : QuizFeedProvider(States::StatesProvider().get()) {}

QuizFeedProvider::QuizFeedProvider(Service::Core::IBaseServiceStates* states) {
    info_ = std::make_unique<QuizInfoProvider>(states);
    list_ = std::make_unique<ContentFeeds::ContentFeedList<QuizFeedTraits>>(info_->Core(),
                                                                            [this] { NewItemCountChanged.Raise(); });
    itemsLoadedId_ = list_->ItemsLoaded.Subscribe([this](bool ok) { ItemsLoaded.Raise(ok); });
    singleLoadedId_ = list_->SingleItemLoaded.Subscribe([this](bool ok) { SingleItemLoaded.Raise(ok); });
    // After the cache was parsed, so a cached last page keeps the placeholder until a fresh one says so.
    list_->FollowEndOfList();
    list_->LoadReadIds();
    // Without a cached page the list gets no items here and waits for a load.
    if (const auto& cached = info_->QuizFeedItems()) list_->SetItems(*cached);
    list_->FollowDays("QuizFeedProvider.Load");
}

QuizFeedProvider::~QuizFeedProvider() {
    // The list was built on info_->Core(), so it has to go before the client.
    list_.reset();
    info_.reset();
}

std::string QuizFeedProvider::ParseMarkdownText(const std::string& text) {
    return Markdown::MarkdownParser::ParseAsString(text);
}

} // namespace Morvane::Noctilo::Quizzes
