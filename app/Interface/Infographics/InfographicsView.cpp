/*
 * Builds and runs the detail view of one infographic: a grid of its slides under a bar, with a
 * slide viewer that zooms out of a tapped cell and shrinks back into it. Create makes the tree,
 * Init ties it to a feed, and then Reset and LoadInfographics follow for each infographic. The
 * loaded entry is kept in _shownItem, which the viewer, sharing and the web button work from.
 * Leaving is not decided here: the back and close buttons raise events for the owner.
 */
#include "app/Interface/Infographics/InfographicsView.h"

#include <cmath>

#include "app/Interface/Infographics/Viewer/InfographicsFullscreenPicture.h"
#include "app/Interface/Infographics/Viewer/InfographicsPictureView.h"
#include "app/Interface/Infographics/Viewer/ProgressControl.h"
#include "app/Quizzes/QuizFeed/QuizLook.h"
#include "common/Initializer/ServiceInitializer.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/ScalerHelper.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/GalleryView/GalleryList.h"
#include "common/Interface/GalleryView/GridPicture.h"
#include "common/Interface/GalleryView/ImagesManager.h"
#include "common/Interface/NavigationBar.h"
#include "common/Interface/NewsFeedView/NewsFeedTemplates.h"
#include "common/Interface/Share/ShareProvider.h"
#include "common/Interface/TemplateParts.h"
#include "common/Localization/Localization.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Sharing.h"
#include "platform/Core/Application.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"

namespace Morvane::Noctilo::Infographics {

namespace {

using Engine::SceneObject;
using Interface::Control;
using Interface::SpriteText;
using Interface::NewsFeed::NewsFeedTemplates;

// Bar height, side of the square buttons, and the unit by which the buttons in a bar are set
// apart.
constexpr float kBarHeight = 48;
// The keys that tie RegisterViewerTemplates, which binds a builder to each, to CreateViewer, which
// loads them.
constexpr const char* kDotPath = "Templates/Interface/Infographics/SlideDot";
constexpr const char* kViewerBackPath = "Templates/Interface/Infographics/Viewer/BackButton";
constexpr const char* kViewerTitlePath = "Templates/Interface/Infographics/Viewer/Title";
constexpr const char* kViewerRightPath = "Templates/Interface/Infographics/Viewer/RightButtons";

using Interface::TemplateParts::Child;

SpriteText* Label(SceneObject* parent, const char* name, float size, const char* text, std::array<int, 2> anchor) {
    auto* t = Interface::TemplateParts::Label(parent, name, size, "Title", anchor);
    t->_text = text;
    t->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    return t;
}

// A square bar button showing one glyph.
Interface::Button* GlyphButton(SceneObject* parent, const char* name, const char* glyph, int side) {
    return Interface::TemplateParts::GlyphButton(parent, name, glyph, side, kBarHeight);
}

// Binds the builders for the dot and the three slots of the viewer's bar. It must run before
// CreateViewer loads these paths; Create sees to that and binds them again on each call.
void RegisterViewerTemplates() {
    Engine::Template::RegisterBuilder(kDotPath, [](SceneObject& root) {
        auto* dot = root.AddComponent<Point>();
        dot->DesignSize = {8, 8};
        dot->Anchor = {Control::MIN_SIDE, Control::CENTER};
        dot->active = NewsFeedTemplates::Fill(&root, "Active", "Text");
        dot->disabled = NewsFeedTemplates::Fill(&root, "Disabled", "TextMuted");
    });
    Engine::Template::RegisterBuilder(kViewerBackPath, [](SceneObject& root) {
        auto* button = root.AddComponent<Interface::Button>();
        button->Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
        button->DesignSize.x = kBarHeight;
        button->mouseControl = true;
        button->normal = NewsFeedTemplates::Fill(&root, "normal", "Background")->sceneObject();
        button->pressed = NewsFeedTemplates::Fill(&root, "pressed", "PanelTint")->sceneObject();
        // Only the normal face shows at first; both faces fill the same area.
        button->pressed->SetActive(false);
        Label(&root, "Caption", 20, "\xE2\x80\xB9", {Control::BOTH_SIDE, Control::CENTER});
    });
    Engine::Template::RegisterBuilder(kViewerTitlePath, [](SceneObject& root) {
        auto* t = root.AddComponent<SpriteText>();
        t->Anchor = {Control::BOTH_SIDE, Control::CENTER};
        t->font.font = Engine::Font::Default();
        t->BaseCharacterSize(18);
        t->colorTag = "Text";
        t->DesignSize = {0, 24};
        t->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    });
    Engine::Template::RegisterBuilder(kViewerRightPath, [](SceneObject& root) {
        auto* holder = root.AddComponent<Control>();
        holder->Anchor = {Control::MAX_SIDE, Control::BOTH_SIDE};
        // Room for exactly two square buttons: 96 wide for two of 48, share at one end and close
        // at the other.
        holder->DesignSize.x = 2 * kBarHeight;
        GlyphButton(&root, "CloseButton", "\xC3\x97", Control::MAX_SIDE);
        GlyphButton(&root, "ShareButton", "\xE2\x86\x97", Control::MIN_SIDE);
    });
}

// The slide viewer: background, pager with its three pages, arrows and dots, and its bar.
InfographicsPictureView* CreateViewer(SceneObject* parent, Interface::ImagesManager_MediaItem** pagesOut) {
    // Starts inactive, which PictureViewShown reads as closed; ShowPictureView turns it on.
    auto* node = SceneObject::Create("InfographicsPictureView", parent);
    node->SetActive(false);
    // In front of the grid and of the detail's own bar, which lies at -1.
    node->transform()->SetLocalPosition(Engine::Vector3(0, 0, -5));
    auto* viewer = node->AddComponent<InfographicsPictureView>();
    viewer->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    viewer->_picureBackground = NewsFeedTemplates::Fill(node, "Background", "Background");
    auto* pager =
        Child<InfographicsFullscreenPicture>(node, "FullscreenPicture", {Control::MIN_SIDE, Control::MAX_SIDE});
    pager->MouseControl(true);
    // The pager has three pages, for the previous, current and next slide; the loop fills its
    // three pointers in turn.
    for (auto** slot : {&pager->previousPicture, &pager->currentPicture, &pager->nextPicture}) {
        auto* page = Interface::GridMediaPicture::Create(pager->sceneObject(), Interface::ASPECT_FIT);
        page->Anchor = {Control::MIN_SIDE, Control::BOTH_SIDE};
        *slot = page;
    }
    pager->controls = Child<Control>(pager->sceneObject(), "Controls", {Control::BOTH_SIDE, Control::BOTH_SIDE});
    for (auto** arrow : {&pager->leftArrow, &pager->rightArrow}) {
        // Compares the address of the slot, not its content, which has not been set yet.
        const bool left = arrow == &pager->leftArrow;
        auto* b = GlyphButton(pager->controls->sceneObject(), left ? "LeftArrow" : "RightArrow",
                              left ? "\xE2\x80\xB9" : "\xE2\x80\xBA", left ? Control::MIN_SIDE : Control::MAX_SIDE);
        b->Anchor = {left ? Control::MIN_SIDE : Control::MAX_SIDE, Control::CENTER};
        // Twice as tall as a bar button and centred on its side.
        b->DesignSize = {kBarHeight, 2 * kBarHeight};
        *arrow = b;
    }
    pager->progress =
        Child<ProgressControl>(pager->controls->sceneObject(), "Progress", {Control::CENTER, Control::CENTER});
    pager->progress->pointTemplate = Engine::Template::Load(kDotPath);
    // One images manager serves both the viewer and its pager. It is separate from the grid's, so
    // a media provider has to be set on each of the two.
    auto* pages = node->AddComponent<Interface::ImagesManager_MediaItem>();
    pager->imagesManager = pages;
    viewer->_imagesManager = pages;
    viewer->_fullscreenPicture = pager;
    auto* bar = Child<Interface::NavigationBar>(node, "NavigationBar", {Control::BOTH_SIDE, Control::MAX_SIDE});
    bar->DesignSize.y = kBarHeight;
    // Nearer than the pager, so the slides pass beneath the bar.
    bar->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    NewsFeedTemplates::Fill(bar->sceneObject(), "Background", "Background");
    bar->leftObject = Engine::Template::Load(kViewerBackPath);
    bar->centerObject = Engine::Template::Load(kViewerTitlePath);
    bar->rightObject = Engine::Template::Load(kViewerRightPath);
    bar->isCenterText = true;
    viewer->_bar = bar;
    *pagesOut = pages;
    return viewer;
}

// The view's own bar: back at the left, the title, and close, web and share at the right.
Control* CreateBar(SceneObject* parent, InfographicsView* view) {
    auto* bar = Child<Control>(parent, "NavigationBar", {Control::BOTH_SIDE, Control::MAX_SIDE});
    bar->DesignSize.y = kBarHeight;
    bar->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, -1));
    NewsFeedTemplates::Fill(bar->sceneObject(), "Background", "Background");
    view->_backButton = GlyphButton(bar->sceneObject(), "BackButton", "\xE2\x80\xB9", Control::MIN_SIDE);
    view->_title = Label(bar->sceneObject(), "Title", 18, "", {Control::CENTER, Control::CENTER});
    view->_title->DesignSize.x = 180;
    view->_closeButton = GlyphButton(bar->sceneObject(), "CloseButton", "\xC3\x97", Control::MAX_SIDE);
    view->_webButton = GlyphButton(bar->sceneObject(), "WebButton", "\xE2\x8C\x82", Control::MAX_SIDE);
    // The three right-hand buttons share one anchor and are set apart by this border: close takes
    // 0 to 48 from the edge, web 48 to 96, share 96 to 144. A fourth would need 3 * kBarHeight.
    view->_webButton->BorderMax.x = kBarHeight;
    view->_shareButton = GlyphButton(bar->sceneObject(), "ShareButton", "\xE2\x86\x97", Control::MAX_SIDE);
    view->_shareButton->BorderMax.x = 2 * kBarHeight;
    return bar;
}

} // namespace

// Returns the finished view, active, as a child of parent. The feed comes later, through Init.
InfographicsView* InfographicsView::Create(SceneObject* parent) {
    RegisterViewerTemplates();
    auto* node = SceneObject::Create("InfographicsView", parent);
    // Inactive while it is put together, so that Awake, which subscribes to _grid, finds the
    // pointer set.
    node->SetActive(false);
    auto* view = node->AddComponent<InfographicsView>();
    view->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    auto* background = NewsFeedTemplates::Fill(node, "Background", "Background");
    // Slightly behind the view's other parts, but moving with it, so it hides the list during the
    // slide.
    background->sceneObject()->transform()->SetLocalPosition(Engine::Vector3(0, 0, 0.05f));
    view->_navigationBar = CreateBar(node, view);
    auto* gridNode = SceneObject::Create("GalleryList", node);
    // The same order for the grid: its images manager and both templates are in place before it
    // becomes active.
    gridNode->SetActive(false);
    auto* grid = gridNode->AddComponent<Interface::GalleryList_OptimalPicsCount>();
    grid->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    grid->BorderMax.y = kBarHeight;
    auto* images = gridNode->AddComponent<Interface::ImagesManager_MediaItem>();
    grid->imagesManager = images;
    grid->rowTemplate = [](SceneObject* p) {
        auto* row = SceneObject::Create("row", p)->AddComponent<Control>();
        row->Anchor = {Control::BOTH_SIDE, Control::CENTER};
        return row;
    };
    grid->pictureTemplate = [](SceneObject* p) {
        return Interface::GridMediaPicture::Create(p, Interface::ASPECT_FILL);
    };
    gridNode->SetActive(true);
    view->_grid = grid;
    view->_imagesManager = images;
    view->_waitWheel = Child<Control>(node, "Wheel", {Control::CENTER, Control::CENTER});
    view->_errorText = Child<SpriteText>(node, "Error", {Control::BOTH_SIDE, Control::CENTER});
    view->_errorText->font.font = Engine::Font::Default();
    view->_errorText->BaseCharacterSize(16);
    view->_errorText->colorTag = "Text";
    view->_errorText->multiline = true;
    view->_errorText->DesignSize.y = 80;
    view->_errorText->BorderMin.x = view->_errorText->BorderMax.x = 24;
    view->_errorText->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    Interface::ImagesManager_MediaItem* pages = nullptr;
    view->_pictureView = CreateViewer(node, &pages);
    node->SetActive(true);
    return view;
}

bool InfographicsView::IsWebAddress(const std::string& url) {
    for (const char* scheme : {"http://", "https://"}) {
        const std::string prefix(scheme);
        if (url.size() <= prefix.size() || url.compare(0, prefix.size(), prefix) != 0) continue;
        const char first = url[prefix.size()];
        // A host must follow; "https:///x" and "https://?" lead nowhere.
        return first != '/' && first != '?' && first != '#';
    }
    return false;
}

void InfographicsView::Awake() {
    Control::Awake();
    // Keeps a second Awake from adding the click handler again.
    if (_subscribed) return;
    _subscribed = true;
    if (_grid) _grid->PictureClick.Subscribe([this](int index) { ShowPictureView(index); });
}

// Hands the feed's media provider to both images managers and wires the buttons. With a null feed
// the provider is null as well.
void InfographicsView::Init(InfographicsFeedProvider* feed) {
    _feed = feed;
    auto* media = feed ? feed->MediaDataProvider() : nullptr;
    if (_imagesManager) _imagesManager->mediaDataProvider = media;
    if (_pictureView && _pictureView->_imagesManager) _pictureView->_imagesManager->mediaDataProvider = media;
    Quizzes::QuizLook::ApplyStyles(sceneObject());
    if (_title) _title->Text(Localization::Localize("INFOGRAPHICS_TITLE"));
    if (_errorText) _errorText->Text(Localization::Localize("INFOGRAPHICS_REQUEST_ERROR"));
    if (_backButton) _backButton->OnButtonClick.Subscribe([this](Interface::Button*) { BackButtonClick.Raise(); });
    if (_closeButton) {
        _closeButton->sceneObject()->SetActive(true);
        _closeButton->OnButtonClick.Subscribe([this](Interface::Button*) { CloseButtonClick.Raise(); });
    }
    if (_webButton) _webButton->OnButtonClick.Subscribe([this](Interface::Button*) { OpenWeb(); });
    if (_shareButton) _shareButton->OnButtonClick.Subscribe([this](Interface::Button*) { Share(); });
    if (_pictureView) {
        // The viewer's back only closes the viewer; its exit takes the same way out as the close
        // button of this view.
        _pictureView->CloseDelegate = [this] { HidePictureView(); };
        _pictureView->ExitDelegate = [this] { CloseButtonClick.Raise(); };
    }
}

// Clears the view for the next infographic. _shownItem still holds the previous one until a load
// succeeds, so the grid and the web and share buttons that act on it are hidden here.
void InfographicsView::Reset() {
    if (_grid) {
        _grid->Reset();
        _grid->sceneObject()->SetActive(false);
    }
    if (_pictureView) _pictureView->sceneObject()->SetActive(false);
    // ShowPictureView hides this bar; a viewer closed here without its animation would otherwise
    // leave it hidden.
    if (_navigationBar) _navigationBar->sceneObject()->SetActive(true);
    for (auto* b : {_webButton, _shareButton})
        if (b) b->sceneObject()->SetActive(false);
}

// Shows the wheel and asks the feed for the entry by its id; the item passed in supplies only that
// id, and what gets shown is the feed's answer. The view should be active by now, as the answer is
// ignored otherwise.
void InfographicsView::LoadInfographics(const InfographicsFeedItemPtr& item) {
    if (_waitWheel) _waitWheel->sceneObject()->SetActive(true);
    if (_errorText) _errorText->sceneObject()->SetActive(false);
    if (!item) {
        // Forgetting the id makes an answer still on its way count as outdated.
        _lastRequestedId.reset();
        return;
    }
    _lastRequestedId = item->Id();
    if (!_feed) return;
    // The answer may come after this view is gone; the weak pointer lets the callback notice that
    // without touching the view.
    std::weak_ptr<bool> alive = _alive;
    const std::string id = item->Id();
    _feed->Load(id, [this, alive, id](const std::optional<InfographicsFeedItems>& items, bool) {
        // The order matters: alive is tested before any member is read. The id check drops late
        // answers: if A is requested and then B, the answer for A finds B in _lastRequestedId and
        // changes nothing.
        if (alive.expired() || _lastRequestedId != id || !sceneObject()->activeInHierarchy()) return;
        if (_waitWheel) _waitWheel->sceneObject()->SetActive(false);
        // No result and an empty result are treated alike: the error text appears and the web and
        // share buttons stay as Reset left them.
        InfographicsFeedItemPtr shown = items && !items->empty() ? items->front() : nullptr;
        if (!shown) {
            if (_errorText) {
                _errorText->Text(Localization::Localize("INFOGRAPHICS_REQUEST_ERROR"));
                _errorText->sceneObject()->SetActive(true);
            }
            return;
        }
        _shownItem = shown;
        if (_errorText) _errorText->sceneObject()->SetActive(false);
        for (auto* b : {_webButton, _shareButton})
            if (b) b->sceneObject()->SetActive(true);
        if (_grid) _grid->sceneObject()->SetActive(true);
        // The registry's media service may have come after the feed was made.
        auto* media = _feed->MediaDataProvider();
        if (!media) media = ServiceInitializer::Instance<Service::Media::IMediaDataProvider>();
        if (_pictureView && _pictureView->_imagesManager) _pictureView->_imagesManager->mediaDataProvider = media;
        if (_imagesManager) _imagesManager->mediaDataProvider = media;
        // The slides go into the images manager first, because the grid initialised next takes its
        // pictures from it.
        if (_imagesManager) _imagesManager->Init(shown->Infographics.Slides);
        if (_grid) _grid->Init();
    });
}

// Asks for the viewer's own flag, so the answer does not depend on whether the view around it is
// active.
bool InfographicsView::PictureViewShown() const { return _pictureView && _pictureView->sceneObject()->activeSelf(); }

bool InfographicsView::PictureViewAnimating() const {
    return PictureViewShown() && _pictureView->ProcessingAnimation();
}

// Opens the viewer on a slide of the shown infographic, zooming from the grid cell that was
// tapped. It does nothing if the viewer is open already, the index is outside the slides, or the
// grid has no cell for it, since the zoom needs a cell to start from.
void InfographicsView::ShowPictureView(int index) {
    if (!_pictureView || !_grid || !_shownItem || PictureViewShown()) return;
    const auto& slides = _shownItem->Infographics.Slides;
    if (index < 0 || index >= static_cast<int>(slides.size())) return;
    auto cells = _grid->Pictures();
    auto it = cells.find(index);
    if (it == cells.end()) return;
    _pictureView->sceneObject()->SetActive(true);
    // Laid out before it zooms: hidden since it was made, it has no size of its own yet.
    _pictureView->Layout(this);
    // The viewer gets all the slides, not just this one, so it can page on from here. The start
    // position is asked for relative to the viewer.
    _pictureView->Show(index, slides, _grid->GetPicturePos(index, _pictureView), it->second->DesignSize);
    // The bar's slots are made on the first showing: they take the screen's colours then.
    Quizzes::QuizLook::ApplyStyles(_pictureView->sceneObject());
    // The viewer brings its own bar; HidePictureView and Reset bring this one back.
    if (_navigationBar) _navigationBar->sceneObject()->SetActive(false);
}

// Shrinks the viewer back towards the grid. The target is the slide now on show, which after
// paging may differ from the one that opened it.
void InfographicsView::HidePictureView() {
    if (!_pictureView || !PictureViewShown()) return;
    Quizzes::QuizLook::PlayClick();
    if (_navigationBar) _navigationBar->sceneObject()->SetActive(true);
    const int index = _pictureView->Index();
    auto cells = _grid ? _grid->Pictures() : std::map<int, Interface::GridPicture*>{};
    auto it = cells.find(index);
    // A slide paged to beyond the rows in view shrinks to the grid's centre.
    if (it == cells.end()) {
        // Halving the scaled size gives the middle: 800 by 1200 at a scale of 2 gives the point
        // 200, 300. The end size is zero.
        _pictureView->Hide(_pictureView->size / _pictureView->PixelScale() / 2, {0, 0});
        return;
    }
    // Turns the slide's index into its row: index 7 with 3 pictures in a row is row 2. The max
    // avoids a division by zero when the grid reports no pictures in a row. Scrolling comes before
    // GetPicturePos, so the shrink aims at where the cell then is.
    _grid->ScrollToItem(0, index / std::max(1, _grid->PicsInRow()), false);
    _pictureView->Hide(_grid->GetPicturePos(index, _pictureView), it->second->DesignSize);
}

// Shares the infographic's address with a localized message and subject. _shownItem is used
// without a check of its own here, so CanAct must be false while there is none.
void InfographicsView::Share() {
    if (!CanAct()) return;
    Quizzes::QuizLook::PlayClick();
    std::string subject = Localization::Localize("SHARING_INFOGRAPHICS_SUBJECT", "share");
    const std::string title = _shownItem->Infographics.Title.value_or("");
    const std::string placeholder = "%{RT_INFOGRAPHICS_TITLE}";
    // Puts the title in for each placeholder. The search goes on behind the inserted title: in
    // "See %{RT_INFOGRAPHICS_TITLE}" the match is at 4, and with the title "Tea" it resumes at 7.
    // Starting again at 4 would never end for a title that contains the placeholder itself.
    for (auto at = subject.find(placeholder); at != std::string::npos;
         at = subject.find(placeholder, at + title.size()))
        subject.replace(at, placeholder.size(), title);
    Sharing::Instance().ShareActivity(Localization::Localize("SHARING_INFOGRAPHICS_MESSAGE", "share"), subject,
                                      _shownItem->Infographics.ShareUrl.value_or(""),
                                      Interface::Share::ShareProvider::GetSharingMessageTag(), "", "text/plain");
}

void InfographicsView::OpenWeb() {
    if (!CanAct()) return;
    Quizzes::QuizLook::PlayClick();
    // A missing address becomes an empty string, which IsWebAddress refuses, so it ends in the
    // warning below.
    const std::string url = _shownItem->Infographics.ShareUrl.value_or("");
    // The address comes from the server: only a web page may be opened from it.
    if (!IsWebAddress(url)) {
        const auto colon = url.find(':');
        Engine::Debug::LogWarning("InfographicsView: not a web address, not opened (scheme \"" +
                                  (colon == std::string::npos ? std::string() : url.substr(0, colon)) + "\")");
        return;
    }
    // A callback set in OpenURL takes the place of the platform's call; it too gets only addresses
    // that passed the check.
    if (OpenURL) OpenURL(url);
    else Engine::Application::OpenURL(url);
}

} // namespace Morvane::Noctilo::Infographics
