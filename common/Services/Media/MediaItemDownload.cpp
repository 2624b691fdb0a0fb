/*
 * Loads one image item by id, from a JSON file in the cache folder when there is one and otherwise
 * through a GraphQL query whose answer is stored in that file. Both ways end in the caller's build
 * handler, and an exception thrown there is logged and reported like a failed read or write.
 */
#include "common/Services/Media/MediaItemDownload.h"
#include "platform/Core/JsonReader.h"

#include <filesystem>

#include "common/Services/Core/GraphQL/QueryPool.h"
#include "common/Services/Media/MediaItemQueryDetails.h"
#include "common/Utils.h"
#include "common/Utils/Paths.h"
#include "platform/Core/Debug.h"

namespace Morvane::Service::Media {

using Core::GraphQL::QueryPool;
using Core::GraphQL::QueryRequest;

std::string MediaItemDownloadBase::FolderPath() {
    return (std::filesystem::path(Paths::TemporaryCachePath()) / FolderName).string();
}

void MediaItemDownloadBase::Load(const std::string& id, Core::IBaseServiceStates* states, const BuiltHandler& build,
                                 const NotFoundHandler& noLocalMediaFound, const NotFoundHandler& noRemoteMediaFound,
                                 bool forceRemoteRequest) {
    // The id itself is the file name, so one that SafeJoin refuses ends the load with a log line
    // and no handler call.
    auto path = Paths::SafeJoin(FolderPath(), id);
    if (!path) {
        Engine::Debug::LogError("MediaItemDownload.Load: unusable item id " + Json(id).dump());
        return;
    }
    std::error_code ec;
    std::filesystem::create_directories(FolderPath(), ec);

    bool cached = std::filesystem::exists(*path, ec);
    if (cached) {
        try {
            auto text = Utils::ReadAllTextSafe(*path);
            if (!text) throw std::runtime_error("can't read " + *path);
            // Reading, parsing and building share one try, so noLocalMediaFound also covers a file
            // that build rejects.
            build(id, Engine::JsonReader::ParseOrThrow<Json>(*text, *path));
        } catch (const std::exception& e) {
            Engine::Debug::LogError(e.what());
            if (noLocalMediaFound) noLocalMediaFound(id);
        }
        // An existing file ends the load here, whether or not it could be built. With
        // forceRemoteRequest the query follows, and build can run a second time with the newer
        // answer.
        if (!forceRemoteRequest) return;
    }

    auto request = std::make_shared<QueryRequest>(
        MediaItemQueryDetails::QueryName, MediaItemQueryDetails::ImageMediaDetails(),
        [id, target = *path, build, noRemoteMediaFound](const std::string&, QueryRequest::Status status,
                                                        const Json* node) {
            if (status != QueryRequest::Status::Complete || !node || node->is_null()) return;
            try {
                // The node is stored before it is built. A failed write throws past build and goes
                // to noRemoteMediaFound.
                if (!Utils::WriteAllTextSafe(target, node->dump()))
                    throw std::runtime_error("MediaItemDownload.Load: can't write " + target);
                build(id, *node);
            } catch (const std::exception& e) {
                Engine::Debug::LogError(e.what());
                if (noRemoteMediaFound) noRemoteMediaFound(id);
            }
        });
    request->Tags = {MediaItemQueryDetails::RequestTag};
    Json variables = {{"id", id}, {"langCode", states ? states->Language() : std::string()}};
    QueryPool::Post(request, variables, states, false);
}

} // namespace Morvane::Service::Media
