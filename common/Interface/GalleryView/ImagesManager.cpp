/*
 * Serves grid cells from a private list of image media items, where a bad index or a missing list
 * gives an empty answer instead of an out-of-range read.
 */
#include "common/Interface/GalleryView/ImagesManager.h"

#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Services/Media/IMediaDataProvider.h"

namespace Morvane::Interface {

void ImagesManager_MediaItem::Init(const std::vector<Item>& list) {
    // A provider assigned before Init is kept.
    if (!mediaDataProvider) mediaDataProvider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    media = list;
}

ImagesManager_MediaItem::Item ImagesManager_MediaItem::GetMedia(int index) const {
    if (!media || index < 0 || index >= static_cast<int>(media->size())) return nullptr;
    return (*media)[static_cast<std::size_t>(index)];
}

void ImagesManager_MediaItem::InitPicture(GridPicture* picture, int index) {
    auto item = GetMedia(index);
    if (!item) return;
    // Cells of other types are left untouched.
    if (auto* cell = dynamic_cast<GridMediaPicture*>(picture)) {
        cell->Init(item, mediaDataProvider);
        cell->IsSpecial(false);
    }
}

void ImagesManager_MediaItem::Reset() {
    if (media) media->clear();
}

void ImagesManager_MediaItem::Remove(int index) {
    if (!media || index < 0 || index >= static_cast<int>(media->size())) return;
    media->erase(media->begin() + index);
    // Raised after the erase, so listeners already see the shorter list; the index is the old
    // position.
    ItemRemoved.Raise(index);
}

std::optional<std::string> ImagesManager_MediaItem::GetId(int index) {
    auto item = GetMedia(index);
    if (!item) return std::nullopt;
    return item->Id();
}

// Once a list is set, an unknown id gives -1; before Init the answer is 0, as in the base. Null
// items are skipped.
int ImagesManager_MediaItem::GetIndex(const std::string& id) {
    if (!media) return 0;
    for (std::size_t i = 0; i < media->size(); ++i)
        if ((*media)[i] && (*media)[i]->Id() == id) return static_cast<int>(i);
    return -1;
}

} // namespace Morvane::Interface
