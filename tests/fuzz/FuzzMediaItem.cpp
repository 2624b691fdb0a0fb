// The media item readers over server JSON, and the list texts read back.
#include "FuzzSupport.h"

#include "common/Services/Media/MediaFormatException.h"
#include "common/Services/Media/MediaItem.h"
#include "common/Services/Media/MediaLink.h"

using namespace Morvane::Service::Media;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    auto node = Morvane::Json::parse(data, data + size, nullptr, false);
    if (node.is_discarded()) return 0;
    try {
        ImageMediaItem image(&node);
        if (image.Content()) (void)MediaItemContent::ToJson(image.Content()->Thumbnails());
    } catch (const MediaFormatException&) {
    }
    try {
        MediaItem<VideoContent> video(&node);
    } catch (const MediaFormatException&) {
    }
    try {
        // A throw here skips ParseCopyrights, which therefore sees only nodes whose thumbnails
        // were accepted.
        auto files = MediaItemContent::ParseThumbnails("id", &node);
        (void)MediaItemContent::ParseCopyrights(&node);
    } catch (const MediaFormatException&) {
    }
    try {
        MediaLink link(node);
        (void)link.IsCanonical();
    } catch (const std::invalid_argument&) {
    }
    return 0;
}
