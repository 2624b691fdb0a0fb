#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "common/Services/Core/GraphQL/QueryRequest.h"
#include "common/Services/Core/IServiceStates.h"
#include "common/Services/Media/MediaCategory.h"
#include "common/Utils/Event.h"

namespace Morvane::Service::Media {

// Fetches one media category page by page through "mediaCategory". Main
// thread; answers come in later frames. Requests still in flight when the
// provider goes away are answered to no one.
class MediaCategoryProvider {
public:
    using Status = Core::GraphQL::QueryRequest::Status;
    static constexpr std::int32_t RequestCapacity = 20;

    // Each StatesUpdated of the states asks for the first page again.
    MediaCategoryProvider(Core::IServiceStates* statesProvider, std::string mediaCategoryId);
    ~MediaCategoryProvider();
    MediaCategoryProvider(const MediaCategoryProvider&) = delete;
    MediaCategoryProvider& operator=(const MediaCategoryProvider&) = delete;

    // The first page only, as a new category.
    void FillMediaCategory(std::int32_t requestCapacity = RequestCapacity);
    // Every page, RequestCapacity at a time and a frame apart, into one
    // category announced once. A page that adds nothing, or that hands back
    // the cursor it was asked with, ends the chain with what was read.
    void FillAllMediaCategory();
    void RequestMediaCategory(std::int32_t requestCapacity, const std::optional<Json>& cursor, bool isFullRequest,
                              std::shared_ptr<MediaCategory> category);

    Event<std::shared_ptr<MediaCategory>> MediaCategoryUpdated;
    Event<Status> RequestFailed;

    const std::string& MediaCategoryId() const { return mediaCategoryId_; }

private:
    void OnAnswer(Status status, const Json* node, std::int32_t requestCapacity, const std::optional<Json>& cursor,
                  bool isFullRequest, std::shared_ptr<MediaCategory> category);

    std::string mediaCategoryId_;
    Core::IServiceStates* statesProvider_ = nullptr;
    int statesSubscription_ = 0;
    std::shared_ptr<MediaCategoryProvider*> self_;
};

} // namespace Morvane::Service::Media
