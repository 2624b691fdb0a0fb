/*
 * Builds the GraphQL text of the image query once, on the first call, by putting the shared item
 * selection in place of its name in the operation frame.
 */
#include "common/Services/Media/MediaItemQueryDetails.h"

namespace Morvane::Service::Media {

const std::string MediaItemQueryDetails::MediaItemContentDetails =
    "id content (langCode: $langCode) { langCode name description sourceUrl downloadUrl shareUrl "
    "copyrights { author url } thumbnails { fileName etag width height length contentType } }";

const std::string& MediaItemQueryDetails::ImageMediaDetails() {
    static const std::string text = [] {
        std::string frame = "query imageItem($id: ImageID!, $langCode:LangCode) { image(id: $id) { "
                            "MediaItemContentDetails } }";
        const std::string word = "MediaItemContentDetails";
        // The name has to stay in the frame: without it find gives npos and replace throws
        // std::out_of_range.
        frame.replace(frame.find(word), word.size(), MediaItemContentDetails);
        return frame;
    }();
    return text;
}

} // namespace Morvane::Service::Media
