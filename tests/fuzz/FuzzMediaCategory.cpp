// The video category reader over server JSON: the category, its pages and
// the items the video list builds from them.
#include "FuzzSupport.h"

#include "common/Interface/Video/VideoProvider.h"
#include "common/Services/Media/MediaCategory.h"
#include "platform/Core/JsonReader.h"

using namespace Morvane::Service::Media;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    auto node =
        Engine::JsonReader::Parse<Morvane::Json>(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz");
    if (!node) return 0;
    try {
        MediaCategory category(&*node);
        (void)category.Combine(&*node);
        if (const auto& items = category.MediaItemsList()) {
            for (const auto& item : *items) (void)Morvane::Interface::Video::VideoProvider::BuildItem(item.get());
        }
    } catch (const MediaFormatException&) {
    }
    (void)MediaCategory::ReadPage(&*node);
    return 0;
}
