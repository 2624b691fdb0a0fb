/*
 * Fetches a media category by query and announces the result through events. Each fill starts a
 * new category with no cursor, and OnAnswer either publishes it or, for a full request, asks for
 * the next page with the same category object. Intermediate pages raise no event, so listeners to
 * MediaCategoryUpdated get the category once its chain has ended. Callbacks hold a weak reference
 * to self_, which lets an answer arrive after the provider is gone.
 */
#include "common/Services/Media/MediaCategoryProvider.h"

#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Media/MediaCategoryQueryDetails.h"
#include "common/Utils/Dispatcher.h"
#include "platform/Core/Debug.h"

namespace Morvane::Service::Media {

using Core::GraphQL::QueryPool;
using Core::GraphQL::QueryRequest;

MediaCategoryProvider::MediaCategoryProvider(Core::IServiceStates* statesProvider, std::string mediaCategoryId)
    : mediaCategoryId_(std::move(mediaCategoryId)), statesProvider_(statesProvider),
      self_(std::make_shared<MediaCategoryProvider*>(this)) {
    // Each change of the service states fetches the first page again into a new category.
    if (statesProvider_)
        statesSubscription_ =
            statesProvider_->StatesUpdated().Subscribe([this] { FillMediaCategory(RequestCapacity); });
}

MediaCategoryProvider::~MediaCategoryProvider() {
    *self_ = nullptr;
    if (statesProvider_) statesProvider_->StatesUpdated().Unsubscribe(statesSubscription_);
}

void MediaCategoryProvider::FillMediaCategory(std::int32_t requestCapacity) {
    RequestMediaCategory(requestCapacity, std::nullopt, false, nullptr);
}

void MediaCategoryProvider::FillAllMediaCategory() {
    RequestMediaCategory(RequestCapacity, std::nullopt, true, nullptr);
}

// The language is read anew for each request. A null "after" asks for the first page; later pages
// send the cursor of the page before.
void MediaCategoryProvider::RequestMediaCategory(std::int32_t requestCapacity, const std::optional<Json>& cursor,
                                                 bool isFullRequest, std::shared_ptr<MediaCategory> category) {
    Json variables = {{"langCode", statesProvider_ ? statesProvider_->Language() : std::string()},
                      {"id", mediaCategoryId_},
                      {"first", requestCapacity},
                      {"after", cursor ? *cursor : Json(nullptr)}};
    std::weak_ptr<MediaCategoryProvider*> weak = self_;
    auto request = std::make_shared<QueryRequest>(
        MediaCategoryQueryDetails::QueryName, Core::RequestType::Main, MediaCategoryQueryDetails::RequestScheme(),
        [weak, requestCapacity, cursor, isFullRequest, category](const std::string&, QueryRequest::Status status,
                                                                 const Json* node) {
            auto self = weak.lock();
            if (!self || !*self) return;
            (*self)->OnAnswer(status, node, requestCapacity, cursor, isFullRequest, category);
        });
    request->Tags = {MediaCategoryQueryDetails::RequestTag};
    QueryPool::Post(request, variables, statesProvider_, false);
}

void MediaCategoryProvider::OnAnswer(Status status, const Json* node, std::int32_t requestCapacity,
                                     const std::optional<Json>& cursor, bool isFullRequest,
                                     std::shared_ptr<MediaCategory> category) {
    // A failure in the middle of a chain drops the pages gathered so far: listeners get
    // RequestFailed and no update.
    if (status != Status::Complete) {
        Engine::Debug::LogError("MediaCategoryProvider.RequestMediaCategory: " + Core::GraphQL::StatusName(status));
        RequestFailed.Raise(status);
        return;
    }
    std::size_t added = 0;
    try {
        // The chain's later answers add to the category passed along; the first answer has none
        // and creates it.
        if (category) {
            added = category->Combine(node);
        } else {
            category = std::make_shared<MediaCategory>(node);
            added = category->MediaItemsList() ? category->MediaItemsList()->size() : 0;
        }
    } catch (const MediaFormatException& e) {
        // A category without an id: neither event, as for a routine that failed.
        Engine::Debug::LogError(std::string("MediaCategoryProvider.RequestMediaCategory: ") + e.what());
        return;
    }
    const auto& items = category->MediaItemsList();
    const std::size_t count = items ? items->size() : 0;
    // With 250 items in pages of 100 the counts run 100, 200, 250, so the third answer is complete
    // and ends the chain.
    const bool incomplete = count < static_cast<std::size_t>(category->TotalCount());
    if (isFullRequest && incomplete) {
        // Asking again after an empty page would start over from the first
        // page, and a cursor that does not move would ask for the same page:
        // either way the chain would never end.
        const bool stalled = added == 0 || !category->Cursor() || (cursor && *category->Cursor() == *cursor);
        // By now the category holds the new page's cursor, while the parameter is still the one
        // this request sent; that is what makes the comparison above detect a cursor that did not
        // move.
        if (!stalled) {
            std::weak_ptr<MediaCategoryProvider*> weak = self_;
            Json next = *category->Cursor();
            // The provider may be destroyed before the dispatcher runs this, so the weak reference
            // is checked again. The captured category keeps the collected items alive until then.
            Dispatcher::Add([weak, requestCapacity, next, category] {
                auto self = weak.lock();
                if (self && *self) (*self)->RequestMediaCategory(requestCapacity, next, true, category);
            });
            return;
        }
        Engine::Debug::LogWarning("MediaCategoryProvider.RequestMediaCategory: the pages end at " +
                                  std::to_string(count) + " of " + std::to_string(category->TotalCount()) + " items");
    }
    // Also reached by a single-page request with more items on the server and by a stalled chain,
    // so listeners must compare the list's size with TotalCount rather than assume it is complete.
    MediaCategoryUpdated.Raise(category);
}

} // namespace Morvane::Service::Media
