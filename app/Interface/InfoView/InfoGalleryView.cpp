#include "app/Interface/InfoView/InfoGalleryView.h"

#include "app/Interface/InfoView/InfoPictureView.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/ScalerHelper.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/GalleryView/FullscreenPicture.h"
#include "common/Interface/GalleryView/GalleryList.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/Object.h"

namespace Morvane::Noctilo::InfoView {

using Interface::Control;

void InfoGalleryView::Build(Engine::SceneObject* viewerParent) {
    if (grid_) return;
    if (!mediaDataProvider) mediaDataProvider = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
    auto* gridNode = Engine::SceneObject::Create("GalleryList", sceneObject());
    gridNode->SetActive(false);
    grid_ = gridNode->AddComponent<Interface::GalleryList_OptimalPicsCount>();
    grid_->Anchor = {BOTH_SIDE, BOTH_SIDE};
    images_ = gridNode->AddComponent<Interface::ImagesManager_MediaItem>();
    images_->mediaDataProvider = mediaDataProvider;
    grid_->imagesManager = images_;
    grid_->rowTemplate = [](Engine::SceneObject* parent) {
        auto* row = Engine::SceneObject::Create("row", parent)->AddComponent<Control>();
        row->Anchor = {BOTH_SIDE, CENTER};
        return row;
    };
    grid_->pictureTemplate = [](Engine::SceneObject* parent) {
        return Interface::GridMediaPicture::Create(parent, Interface::ASPECT_FILL);
    };
    grid_->PictureClick.Subscribe([this](int index) { Open(index); });
    gridNode->SetActive(true);

    if (!viewerParent) return;
    auto* viewerNode = Engine::SceneObject::Create("InfoPictureView", viewerParent);
    viewerNode->SetActive(false);
    auto* viewer = viewerNode->AddComponent<InfoPictureView>();
    viewer->Anchor = {BOTH_SIDE, BOTH_SIDE};
    viewer->_animationDuration = viewerDuration;
    // A black background behind the pictures, faded with the zoom.
    auto* background = Engine::SceneObject::Create("Background", viewerNode)->AddComponent<Interface::Sprite>();
    background->Anchor = {BOTH_SIDE, BOTH_SIDE};
    background->uv_width = background->uv_height = 1;
    if (auto material = Engine::Resources::Load<Engine::Material>("Materials/SimpleColored")) {
        auto black = std::make_shared<Engine::Texture2D>(1, 1, Engine::TextureFormat::RGBA32, false);
        black->SetPixels32({Engine::Color32(0, 0, 0, 255)});
        black->Apply();
        background->SetMaterial(std::make_shared<Engine::Material>(*material), true);
        background->SetTexture(black, true);
    }
    viewer->_picureBackground = background;
    auto* pager =
        Engine::SceneObject::Create("FullscreenPicture", viewerNode)->AddComponent<Interface::FullscreenPicture>();
    pager->Anchor = {MIN_SIDE, MIN_SIDE};
    pager->MouseControl(true);
    auto* pages = viewerNode->AddComponent<Interface::ImagesManager_MediaItem>();
    pages->mediaDataProvider = mediaDataProvider;
    pager->imagesManager = pages;
    for (auto** slot : {&pager->previousPicture, &pager->currentPicture, &pager->nextPicture}) {
        auto* page = Interface::GridMediaPicture::Create(pager->sceneObject(), Interface::ASPECT_FIT);
        page->Anchor = {MIN_SIDE, BOTH_SIDE};
        *slot = page;
    }
    viewer->_imagesManager = pages;
    viewer->_fullscreenPicture = pager;
    viewer->CloseDelegate = [this] { CloseToCell(); };
    viewer_ = Engine::Ref<InfoPictureView>(viewer);
}

void InfoGalleryView::SetPictures(const std::vector<std::shared_ptr<Service::Media::ImageContent>>& pictures) {
    items_.clear();
    // The card's pictures come as contents; their place in the list names them for the grid.
    for (const auto& content : pictures)
        if (content)
            items_.push_back(std::make_shared<const Service::Media::ImageMediaItem>(
                "gallery_" + std::to_string(items_.size()), content->ShareUrl(), content));
    if (!images_) return;
    images_->Init(items_);
    grid_->Init();
}

bool InfoGalleryView::ViewerOpen() const {
    auto* viewer = viewer_.get();
    return viewer && viewer->sceneObject()->activeSelf();
}

void InfoGalleryView::Open(int index) {
    auto* viewer = viewer_.get();
    if (!viewer || ViewerOpen() || index < 0 || index >= static_cast<int>(items_.size())) return;
    auto cells = grid_->Pictures();
    auto it = cells.find(index);
    if (it == cells.end()) return;
    viewer->sceneObject()->SetActive(true);
    viewer->Show(index, items_, grid_->GetPicturePos(index, viewer), it->second->DesignSize);
}

void InfoGalleryView::CloseToCell() {
    auto* viewer = viewer_.get();
    if (!viewer) return;
    const int index = viewer->Index();
    auto cells = grid_->Pictures();
    auto it = cells.find(index);
    // A picture paged to beyond the rows in view shrinks to the grid's centre.
    if (it == cells.end()) {
        viewer->Hide(viewer->size / viewer->PixelScale() / 2, {0, 0});
        return;
    }
    grid_->ScrollToItem(0, index / std::max(1, grid_->PicsInRow()), false);
    viewer->Hide(grid_->GetPicturePos(index, viewer), it->second->DesignSize);
}

void InfoGalleryView::HandleBack() {
    if (auto* viewer = viewer_.get(); viewer && ViewerOpen()) viewer->HandleBackButton();
}

void InfoGalleryView::OnDestroy() {
    if (auto* viewer = viewer_.get()) Engine::Object::Destroy(viewer->sceneObject());
}

} // namespace Morvane::Noctilo::InfoView
