#include "app/Interface/InfoView/InfoGalleryView.h"

#include <array>
#include <cmath>

#include "app/Interface/InfoView/InfoLinksControl.h"
#include "app/Interface/InfoView/InfoPictureView.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ClippingPanel.h"
#include "common/Interface/Controls/ScalerHelper.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/GalleryView/FullscreenPicture.h"
#include "common/Interface/GalleryView/GalleryList.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/TemplateParts.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "platform/Rendering/Camera.h"
#include "platform/Rendering/Material.h"
#include "platform/Rendering/Texture2D.h"
#include "platform/Resources/Resources.h"
#include "platform/Scene/LayerMask.h"
#include "platform/Scene/Object.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"

namespace Morvane::Noctilo::InfoView {

using Interface::Control;

namespace {

constexpr float kBarHeight = 48;
constexpr float kTextPadding = 12;
// The viewer's own render layer and its camera's place after the lists' clipping cameras.
constexpr int kViewerLayer = 14;
constexpr const char* kViewerLayerName = "PictureViewer";
constexpr int kViewerCameraDepth = 60;
constexpr const char* kBackPath = "Templates/Interface/Info/PictureViewer/BackButton";
constexpr const char* kTitlePath = "Templates/Interface/Info/PictureViewer/Title";
constexpr const char* kButtonsPath = "Templates/Interface/Info/PictureViewer/Buttons";

using Interface::TemplateParts::Child;
using Interface::TemplateParts::Fill;

Interface::SpriteText* Label(Engine::SceneObject* parent, const char* name, float size, std::array<int, 2> anchor) {
    return Interface::TemplateParts::Label(parent, name, size, "Title", anchor);
}

// A square bar button showing one glyph; its pressed look is the accent.
void GlyphButton(Engine::SceneObject& node, const char* glyph) {
    node.SetActive(false); // the button finds its looks when it wakes
    auto* button = node.AddComponent<Interface::Button>();
    button->Anchor = {Control::MAX_SIDE, Control::BOTH_SIDE};
    button->DesignSize.x = kBarHeight;
    button->mouseControl = true;
    button->normal = Engine::SceneObject::Create("normal", &node); // the bar's strip shows through
    button->pressed = Fill(&node, "pressed", "Accent")->sceneObject();
    button->pressed->SetActive(false);
    auto* caption = Label(&node, "Caption", 22, {Control::BOTH_SIDE, Control::CENTER});
    caption->horizontalAlignment = Interface::SpriteText::HorizontalAlignment::Center;
    caption->_text = glyph;
    node.SetActive(true);
}

// The viewer bar's three slots: back at the left, the picture's name in the middle, info and share at the
// right (share left of info, so the info button keeps its place when share hides with the info text).
void RegisterBarTemplates() {
    Engine::Template::RegisterBuilder(kBackPath, [](Engine::SceneObject& root) {
        root.SetName("BackButton");
        GlyphButton(root, "\xE2\x80\xB9");
        root.GetComponent<Interface::Button>()->Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
    });
    Engine::Template::RegisterBuilder(kTitlePath, [](Engine::SceneObject& root) {
        root.SetName("Title");
        root.AddComponent<Interface::SpriteText>();
        auto* title = root.GetComponent<Interface::SpriteText>();
        title->Anchor = {Control::BOTH_SIDE, Control::CENTER};
        title->font.font = Engine::Font::Default();
        title->BaseCharacterSize(18);
        title->_characterSizeTag = "Title";
        title->colorTag = "Text";
        title->horizontalAlignment = Interface::SpriteText::HorizontalAlignment::Center;
        title->TruncateMode = Interface::SpriteText::TruncateModeType::Truncate;
        title->_text = "";
        title->DesignSize = {0, 23};
    });
    Engine::Template::RegisterBuilder(kButtonsPath, [](Engine::SceneObject& root) {
        root.SetName("Buttons");
        auto* holder = root.AddComponent<Control>();
        holder->Anchor = {Control::MAX_SIDE, Control::BOTH_SIDE};
        holder->DesignSize.x = 2 * kBarHeight;
        GlyphButton(*Engine::SceneObject::Create("InfoButton", &root), "i");
        auto* share = Engine::SceneObject::Create("ShareButton", &root);
        GlyphButton(*share, "\xE2\x86\x97");
        share->GetComponent<Interface::Button>()->BorderMax.x = kBarHeight;
    });
}

// The bar over the top of the viewer, on a dimmed strip.
Interface::NavigationBar* BuildBar(Engine::SceneObject* viewer) {
    RegisterBarTemplates();
    auto* node = Engine::SceneObject::Create("NavigationBar", viewer);
    node->SetActive(false);
    auto* bar = node->AddComponent<Interface::NavigationBar>();
    bar->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    bar->DesignSize.y = kBarHeight;
    bar->centerMinBorder = bar->centerMaxBorder = 8;
    bar->leftObject = Engine::Template::Load(kBackPath);
    bar->centerObject = Engine::Template::Load(kTitlePath);
    bar->rightObject = Engine::Template::Load(kButtonsPath);
    bar->transform()->SetLocalPosition(Engine::Vector3(0, 0, -2));
    Fill(node, "Background", "PictureBar");
    node->SetActive(true);
    return bar;
}

// The description, credits and links over the bottom of the picture, on a dimmed strip as tall as the lines.
void BuildInfoText(InfoPictureView* viewer) {
    auto* holder = Child<Control>(viewer->sceneObject(), "InfoTextHolder", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    holder->transform()->SetLocalPosition(Engine::Vector3(0, 0, -2));
    auto* node = Engine::SceneObject::Create("InfoLinks", holder->sceneObject());
    node->SetActive(false);
    auto* links = node->AddComponent<InfoLinksControl>();
    links->Anchor = {Control::BOTH_SIDE, Control::MIN_SIDE};
    links->BorderMin.y = kTextPadding;
    auto* strip = Fill(node, "Background", "PictureBar");
    strip->BorderMin.y = -kTextPadding; // down to the screen's edge
    auto* lines = Child<Control>(node, "Links", {Control::BOTH_SIDE, Control::MAX_SIDE});
    lines->BorderMin.x = lines->BorderMax.x = 16;
    lines->BorderMax.y = kTextPadding;
    node->SetActive(true);
    holder->alpha = 0;
    viewer->_infoLinks = links;
    viewer->_infoTextHolder = holder;
}

} // namespace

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
        // Cropped like its cell at the start of the zoom, fitted to the screen at its end.
        auto* page = Interface::GridMediaPicture::Create(pager->sceneObject(), Interface::ASPECT_FILL_TO_FIT);
        page->Anchor = {MIN_SIDE, BOTH_SIDE};
        *slot = page;
    }
    viewer->_imagesManager = pages;
    viewer->_fullscreenPicture = pager;
    viewer->_bar = BuildBar(viewerNode);
    BuildInfoText(viewer);
    viewer->CloseDelegate = [this] { CloseToCell(); };
    // The grid's cells draw through the list layer's clipping cameras, after the card's camera, so the
    // viewer draws on a layer of its own through a camera over the whole card, after those.
    if (Engine::LayerMask::NameToLayer(kViewerLayerName) < 0)
        Engine::LayerMask::SetLayerName(kViewerLayer, kViewerLayerName);
    auto* lensNode = Engine::SceneObject::Create("ViewerCamera", viewerNode);
    // Made here, not when the viewer first wakes, so it stands ready (and can be found) from the start.
    auto* camera = lensNode->AddComponent<Engine::Camera>();
    camera->SetOrthographic(true);
    camera->SetClearFlags(Engine::CameraClearFlags::Depth);
    camera->SetDepth(static_cast<float>(kViewerCameraDepth));
    camera->SetCullingMask(1 << kViewerLayer);
    auto* lens = lensNode->AddComponent<Interface::ClippingPanel>();
    lens->Anchor = {BOTH_SIDE, BOTH_SIDE};
    lens->layerName = kViewerLayerName;
    lens->depth = kViewerCameraDepth;
    viewerNode->SetLayerRecursively(kViewerLayer);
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
    // The bar comes with the picture, once it fills the screen.
    if (viewer->_bar && !viewer->ViewIsReady()) viewer->_bar->alpha = 0;
    viewer->Show(index, items_, grid_->GetPicturePos(index, viewer), it->second->DesignSize);
    // The page starts as the cell's thumbnail: its own picture loads once it has its full size.
    auto* page = dynamic_cast<Interface::GridMediaPicture*>(viewer->_fullscreenPicture->currentPicture);
    auto* cell = dynamic_cast<Interface::GridMediaPicture*>(it->second);
    if (page && cell) page->ShowPictureOf(*cell);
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
