/*
 * Holds the text of the category query and builds it once, on first use, by setting the file
 * fragment behind the query's closing brace. RequestScheme reads MediaFileFragmentDetails, a
 * static of this file, so its first call has to come after that static is built.
 */
#include "common/Services/Media/MediaCategoryQueryDetails.h"

namespace Morvane::Service::Media {

const std::string MediaFileQueryDetails::MediaFileFragmentDetails =
    "fragment mediaFile on MediaFile { fileName etag width height length contentType }";

const std::string& MediaCategoryQueryDetails::RequestScheme() {
    static const std::string text = [] {
        std::string frame =
            "query mediaCategory($langCode: LangCode, $id: MediaCategoryID!, $first: Int, $after: MediaItemCursor) { "
            "mediaCategory(id: $id) { id mediaItems(first: $first, after: $after) { totalCount edges { cursor node { "
            "id ... on Video { shareUrl(langCode: $langCode) content(langCode: $langCode) { langCode name "
            "description durationSec copyrights { author url } httpStreamPlaylist sourceUrl "
            "thumbnails { ...mediaFile } videos { ...mediaFile } } } } } } } } MediaFileFragment";
        const std::string word = "MediaFileFragment";
        // Only the last match is replaced; the "...mediaFile" spreads differ in case and stay,
        // naming the fragment put in here.
        frame.replace(frame.rfind(word), word.size(), MediaFileQueryDetails::MediaFileFragmentDetails);
        return frame;
    }();
    return text;
}

} // namespace Morvane::Service::Media
