// The gallery's view readers and picture document reader over server JSON,
// with the cache names and addresses the read ids and types lead to.
#include "FuzzSupport.h"

#include "common/Services/Gallery/GalleryProvider.h"
#include "common/Utils/Paths.h"

using namespace Morvane::Service::Gallery;

// Gives the same text to each gallery reader in turn, because nothing in it says which answer it
// stands for. What the readers return goes on into path joining, extension lookup and escaping.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    NoctiloFuzz::Quiet();
    std::string text(reinterpret_cast<const char*>(data), size);
    std::map<std::string, std::string> tags;
    (void)GalleryProvider::ParseTags(text, tags);
    // The result of ParseTags is ignored, so whatever it left in the map is joined.
    for (auto& [tag, folder] : tags) (void)Morvane::Paths::SafeJoin("/g", folder);
    std::vector<GalleryFolderData> folders;
    (void)GalleryProvider::ParseFolders(text, folders);
    std::vector<std::string> media;
    (void)GalleryProvider::ParseFolderMedia(text, media);
    if (auto item = GalleryProvider::ParseDocument(text)) {
        for (auto& [attachment, type] : item->Types) {
            std::string extension = item->Extension(attachment);
            // The extension becomes part of a cache name, where a slash or two dots could lead out
            // of the folder.
            if (extension.find('/') != std::string::npos || extension.find("..") != std::string::npos) __builtin_trap();
            (void)item->ContentType(attachment);
            (void)EscapeDataString(attachment);
        }
        (void)item->CanBeShared();
    }
    auto edge = Morvane::Json::parse(text, nullptr, false);
    if (!edge.is_discarded()) (void)MediaItem::FromEdge(edge);
    (void)UnescapeDataString(text);
    return 0;
}
