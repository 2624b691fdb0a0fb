#pragma once
#include <memory>
#include <vector>

#include "common/Interface/Controls/Control.h"
#include "common/Services/Media/ImageContent.h"
#include "common/Services/Media/MediaItem.h"
#include "platform/Scene/Ref.h"

namespace Morvane::Interface {
class GalleryList_OptimalPicsCount;
class ImagesManager_MediaItem;
} // namespace Morvane::Interface
namespace Morvane::Service::Media {
class IMediaDataProvider;
}

namespace Morvane::Noctilo {

class InfoPictureView;

namespace InfoView {

// The card's gallery: the object's pictures as a grid, and the full-screen
// viewer that grows out of a tapped cell and shrinks back into the cell of
// the picture then showing. Built in code under the card's gallery slot.
// Main thread.
class InfoGalleryView : public Interface::Control {
public:
    Service::Media::IMediaDataProvider* mediaDataProvider = nullptr; // the registry's when unset
    float viewerDuration = 0.3f;

    // The grid under this control, the viewer under `viewerParent` (the card's root).
    void Build(Engine::SceneObject* viewerParent);
    void SetPictures(const std::vector<std::shared_ptr<Service::Media::ImageContent>>& pictures);
    bool ViewerOpen() const;
    // Back while the viewer is open: it closes (or hides its info text), the card stays.
    void HandleBack();
    void OnDestroy() override;

    Interface::GalleryList_OptimalPicsCount* Grid() const { return grid_; }
    InfoPictureView* Viewer() const { return viewer_.get(); }

private:
    void Open(int index);
    void CloseToCell();

    Interface::GalleryList_OptimalPicsCount* grid_ = nullptr;
    Interface::ImagesManager_MediaItem* images_ = nullptr;
    Engine::Ref<InfoPictureView> viewer_;
    std::vector<Service::Media::ImageMediaItemPtr> items_;
};

} // namespace InfoView
} // namespace Morvane::Noctilo
