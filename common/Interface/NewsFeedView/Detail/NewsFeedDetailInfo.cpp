/*
 * Shows one article as a scrolling list: a header with title, date and up to two action buttons,
 * the main picture, the parsed text blocks and the credits. SetNews rebuilds these from a feed
 * item and sets _needLayout; the next OnLayout restyles and measures them through LayoutControl,
 * and CreateItem and GetItemSpace then serve them by index. In-text link taps enter at OnOpenHref,
 * which requests the pop-up or goes on to OpenUrl. The request lives in _hrefText, _hrefIndex and
 * _needToShowPopUp, which HidePopUp resets before the labels are destroyed.
 */
#include "common/Interface/NewsFeedView/Detail/NewsFeedDetailInfo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <ctime>

#include "common/Analytics/CrashReportHelper.h"
#include "common/Formatters/DateTimeFormatter/DateTimeFormatter.h"
#include "common/Interface/Controls/Button.h"
#include "common/Interface/Controls/HrefAnalyzer.h"
#include "common/Interface/Controls/HrefButton.h"
#include "common/Interface/Controls/Sprite.h"
#include "common/Interface/NewsFeedView/Blocks/BlockProvider.h"
#include "common/Interface/NewsFeedView/Blocks/TextBannerBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextImageBlock.h"
#include "common/Interface/NewsFeedView/Blocks/TextInfoBlock.h"
#include "common/Interface/SafeZone/SafeZones.h"
#include "common/Interface/Styles.h"
#include "common/Interface/TemplateParts.h"
#include "common/Interface/UIUtils.h"
#include "common/Localization/Localization.h"
#include "common/Markdown/Blocks/TextBannerBlock.h"
#include "common/Markdown/Blocks/TextBlock.h"
#include "common/Markdown/MarkdownHelper.h"
#include "common/Markdown/MarkdownParser.h"
#include "common/Services/Apps/InternalLaunchManager.h"
#include "common/Services/Gallery/PictureProvider.h"
#include "common/Services/Media/MediaItem.h"
#include "common/Services/Media/MediaPicture/Loader.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Services/Media/MediaPicture/SimpleAnimator.h"
#include "platform/Core/Debug.h"
#include "platform/Scene/Ref.h"
#include "platform/Scene/Template.h"
#include "platform/Scene/Transform.h"
#include "platform/Text/Font.h"

namespace Morvane::Interface::NewsFeed {

namespace {

using Engine::SceneObject;
using Launch = Apps::InternalLaunchManager;
namespace Media = Service::Media;

// Makes a label that spans its parent's width and hangs from the top. It has no vertical limit, so
// its height has to be set from the wrapped text, as LayoutControl does for title and date.
// Callers that want a one-line caption change the anchor and `multiline` afterwards.
SpriteText* HeaderLabel(SceneObject* parent, const char* name, float size, const std::string& sizeTag) {
    auto* t = SceneObject::Create(name, parent)->AddComponent<SpriteText>();
    t->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    t->font.font = Engine::Font::Default();
    t->BaseCharacterSize(size);
    t->_characterSizeTag = sizeTag;
    t->colorTag = "Text";
    t->multiline = true;
    t->HasVerticalLimit = false;
    t->BorderMin.x = t->BorderMax.x = 16;
    return t;
}

using TemplateParts::Fill;

// Builds a filled button with a centred one-line caption and hands the label back through
// `caption`, because the button row keeps button and text as separate fields.
Button* ActionButton(SceneObject* parent, const char* name, SpriteText** caption) {
    auto* button = SceneObject::Create(name, parent)->AddComponent<Button>();
    button->Anchor = {Control::CENTER, Control::MAX_SIDE};
    button->DesignSize.y = 36;
    button->MouseControl(true);
    button->normal = Fill(button->sceneObject(), "Normal", "Accent")->sceneObject();
    auto* text = HeaderLabel(button->sceneObject(), "Text", 14, "");
    text->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    text->multiline = false;
    text->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    text->colorTag = "Background";
    text->BorderMin.x = text->BorderMax.x = 12;
    *caption = text;
    return button;
}

// The row is the stretched outer control and the button fills it, so the side borders of 8 keep
// the button off the pop-up's edges.
PopUpButton* PopUpRow(SceneObject* parent, const char* name) {
    auto* row = SceneObject::Create(name, parent)->AddComponent<PopUpButton>();
    row->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    row->DesignSize.y = 36;
    row->BorderMin.x = row->BorderMax.x = 8;
    row->_button = SceneObject::Create("Button", row->sceneObject())->AddComponent<Button>();
    row->_button->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    row->_button->MouseControl(true);
    row->_button->normal = Fill(row->_button->sceneObject(), "Normal", "Accent")->sceneObject();
    row->_caption = HeaderLabel(row->_button->sceneObject(), "Text", 14, "");
    row->_caption->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    row->_caption->multiline = false;
    row->_caption->horizontalAlignment = SpriteText::HorizontalAlignment::Center;
    row->_caption->colorTag = "Background";
    row->_caption->BorderMin.x = row->_caption->BorderMax.x = 8;
    return row;
}

// Builds the pop-up once, hidden; OnOpenHref fills its buttons for each tap and LayoutPopUp places
// and shows it.
PopUp* BuildPopUp(SceneObject* parent) {
    auto* node = SceneObject::Create("PopUp", parent);
    node->SetActive(false);
    auto* popUp = node->AddComponent<PopUp>();
    popUp->Anchor = {Control::MIN_SIDE, Control::MAX_SIDE};
    Fill(node, "Background", "Text");
    auto* box = SceneObject::Create("Buttons", node)->AddComponent<Control>();
    box->Anchor = {Control::BOTH_SIDE, Control::BOTH_SIDE};
    box->BorderMin.y = box->BorderMax.y = 8;
    popUp->_buttonsContainer = box;
    popUp->_firstInSkyButton = PopUpRow(box->sceneObject(), "FirstInSky");
    popUp->_secondInSkyButton = PopUpRow(box->sceneObject(), "SecondInSky");
    popUp->_reedMoreButton = PopUpRow(box->sceneObject(), "ReadMore");
    auto* pointers = SceneObject::Create("Pointers", node)->AddComponent<Control>();
    pointers->Anchor = {Control::BOTH_SIDE, Control::MAX_SIDE};
    pointers->DesignSize.y = 8;
    // The negative border lifts the 8-point pointer strip just outside the pop-up's top edge.
    // LayoutPopUp moves it to the bottom edge when the pop-up stands above the link.
    pointers->BorderMax.y = -8;
    popUp->_pointersContainer = pointers;
    // The central and left pointers are anchored to the left side and the right one to the right
    // side.
    const std::array<std::pair<const char*, int>, 3> kinds{
        {{"Central", Control::MIN_SIDE}, {"LeftEdge", Control::MIN_SIDE}, {"RightEdge", Control::MAX_SIDE}}};
    std::array<Control*, 3> made{};
    for (size_t i = 0; i < kinds.size(); ++i) {
        auto* p = Fill(pointers->sceneObject(), kinds[i].first, "Text");
        p->Anchor = {kinds[i].second, Control::BOTH_SIDE};
        p->DesignSize.x = 16;
        made[i] = p;
    }
    popUp->_centralPointer = made[0];
    popUp->_leftEdgePointer = made[1];
    popUp->_rightEdgePointer = made[2];
    popUp->_buttonsOffset = 6;
    popUp->_maxWidth = 320;
    popUp->_minWidth = 200;
    popUp->_sideOffset = 12;
    popUp->_pointerLimit = 12;
    popUp->_offsetFromText = 10;
    return popUp;
}

// Copies the image content into its own shared object, so the media item does not depend on the
// feed item it came from.
Media::ImageMediaItemPtr AsMedia(const std::string& id, const Media::ImageContent& content) {
    return std::make_shared<const Media::ImageMediaItem>(id, std::nullopt,
                                                         std::make_shared<const Media::ImageContent>(content));
}

} // namespace

// Builds the fixed parts of the view: header, pop-up and main picture. The text blocks and the
// credits are left to SetNews, since they differ by article.
NewsFeedDetailInfo* NewsFeedDetailInfo::Create(SceneObject* parent) {
    auto* root = SceneObject::Create("NewsFeedDetailInfo", parent);
    auto* view = root->AddComponent<NewsFeedDetailInfo>();
    view->Anchor = {BOTH_SIDE, BOTH_SIDE};

    auto* header = SceneObject::Create("Header", root)->AddComponent<Control>();
    header->Anchor = {BOTH_SIDE, MAX_SIDE};
    view->_viewItemControl = header;
    auto* text = SceneObject::Create("TextBlock", header->sceneObject())->AddComponent<Control>();
    text->Anchor = {BOTH_SIDE, MAX_SIDE};
    text->BorderMax.y = 16;
    text->BorderMin.y = 12;
    view->_textControl = text;
    view->_title = HeaderLabel(text->sceneObject(), "Title", 24, "Title");
    view->_date = HeaderLabel(text->sceneObject(), "Date", 12, "");
    view->_date->colorTag = "TextMuted";
    view->_date->BorderMax.y = 4;
    auto* rowNode = SceneObject::Create("Buttons", header->sceneObject());
    rowNode->SetActive(false); // it wakes once its buttons are set
    auto* row = rowNode->AddComponent<TwoButtonsContainer>();
    row->Anchor = {CENTER, MAX_SIDE};
    row->DesignSize.y = 48;
    row->BorderMin.x = row->BorderMax.x = 16;
    row->_firstButton = ActionButton(rowNode, "First", &row->_firstText);
    row->_secondButton = ActionButton(rowNode, "Second", &row->_secondText);
    row->_secondButton->Anchor[0] = MIN_SIDE; // the row moves the first to the other side when both show
    row->_spaceBetweenButtons = 10;
    row->_buttonWidthMax = 200;
    rowNode->SetActive(true);
    view->_buttonsContainer = row;
    header->SetActive(false);
    view->_popUp = BuildPopUp(root);
    // The article id is read from the view at the time of the tap, so it belongs to the article
    // then shown.
    view->_popUp->ButtonClick.Subscribe([view](const std::string& url) {
        view->OpenUrl(url, "TextHref", view->_newsID);
        view->HidePopUp();
    });

    auto* holder = SceneObject::Create("MainPicture", root)->AddComponent<Control>();
    holder->Anchor = {CENTER, MAX_SIDE};
    view->_pictureControl = holder;
    auto* node = SceneObject::Create("Picture", holder->sceneObject());
    auto* animator = node->AddComponent<Media::SimpleAnimator>();
    animator->Anchor = {BOTH_SIDE, BOTH_SIDE};
    // LayoutControl makes the holder taller than the picture by _spacing.inList, and this border
    // takes that amount off again. The two have to stay equal or the picture loses its aspect.
    animator->BorderMin.y = view->_spacing.inList;
    animator->scaleMode = ASPECT_FILL;
    animator->sprite = SceneObject::Create("Sprite", node)->AddComponent<Sprite>();
    animator->sprite->Anchor = {BOTH_SIDE, BOTH_SIDE};
    animator->sprite->uv_width = animator->sprite->uv_height = 1;
    node->AddComponent<Media::Loader>();
    view->_mediaPicture = node->AddComponent<Media::MediaPicture>();
    holder->SetActive(false);
    return view;
}

void NewsFeedDetailInfo::Error(const std::string& message) {
    if (LogError) LogError(message);
    else Engine::Debug::LogError(message);
}

// Replaces the shown article. The old blocks and credits are destroyed before new ones are made,
// because CreateNewsBlocks appends to _infoBlockViews. A null item is ignored and leaves the
// current article on.
void NewsFeedDetailInfo::SetNews(const std::shared_ptr<Service::NewsFeed::NewsFeedItem>& item, bool isExternalLaunch) {
    if (!item) return;
    _isExternalLaunch = isExternalLaunch;
    // Set before the gallery request below, whose answer is compared with this id.
    _newsID = item->ID;
    HidePopUp();
    if (_title) _title->Text(item->Title.value_or(""));
    if (_date) {
        _date->Text(Formatters::DateTimeFormatter::FormatDate(LocalDay(item->Date),
                                                              Formatters::DateTimeFormatterStyle::Medium));
    }
    // An article without a picture of its own clears the one before it, which would otherwise stay on.
    const auto image = item->Image ? AsMedia(item->ID, *item->Image) : nullptr;
    for (auto* picture : {_mediaPicture, _backgroundPicture}) {
        if (picture && _mediaDataProvider) picture->Initialize(image, _mediaDataProvider);
    }
    ShowGalleryPicture(*item);
    if (_title) _title->SetActive(_titleEnabled);
    if (_date) _date->SetActive(_dateEnabled);
    if (_pictureControl) _pictureControl->SetActive(_mainPictureEnabled);
    DestroyNewsBlocks();
    DestroyCopyright();
    CreateNewsBlocks(*item);
    CreateCopyright(*item);
    SetLinks(*item);
    // The item views have just been replaced, so the list is emptied and reset, without waiting
    // for a change of size.
    RemoveHeadersAndItems({}, {});
    ResetContent();
    ScrollToPos(0, false, false);
    // Makes the next OnLayout measure the new blocks even when the view's size is the same as
    // before.
    _needLayout = true;
}

// Stands in for a missing article image with the first gallery picture of the item's first sky
// object. It needs the picture control, the gallery provider and the tag hook, and ends quietly
// without them.
void NewsFeedDetailInfo::ShowGalleryPicture(const Service::NewsFeed::NewsFeedItem& item) {
    if (!_galleryPicture) return;
    // Hidden first, so the previous article's picture does not stay on while the answer is awaited
    // or when none comes.
    _galleryPicture->sceneObject()->SetActive(false);
    if (item.Image || !_galleryPictures || !GalleryTagOf || !item.SkyObjects || item.SkyObjects->empty()) return;
    const auto& object = item.SkyObjects->front();
    const auto tag = GalleryTagOf(object.Type, object.Id);
    if (!tag || tag->empty()) return;
    // The answer may come after the view is gone, so the callback holds a Ref and checks it
    // instead of using `this`.
    _galleryPictures->MediaListByObjectTag(
        *tag, [ref = Engine::Ref<NewsFeedDetailInfo>(this), id = item.ID](const std::vector<std::string>& media) {
            NewsFeedDetailInfo* self = ref.get();
            // A late answer for an article no longer shown is dropped.
            if (!self || media.empty() || self->_newsID != id || !self->_galleryPicture || !self->ShowGalleryMedia)
                return;
            self->_galleryPicture->sceneObject()->SetActive(true);
            self->ShowGalleryMedia(media.front());
        });
}

// Parses the description into blocks and makes a view for each block that has a template and, for
// a banner, banner data. Blocks without them are skipped before the spacer sees them, so their
// neighbours are spaced as if they stood side by side.
void NewsFeedDetailInfo::CreateNewsBlocks(Service::NewsFeed::NewsFeedItem& item) {
    Markdown::MarkdownParser::Images images;
    if (const auto& pictures = item.TextImages()) {
        for (size_t i = 0; i < pictures->size(); ++i) {
            const auto& p = (*pictures)[i];
            // A missing picture stays in the list as null, so the pictures after it keep their
            // index. The second picture of item "77" gets the id "77_1".
            images.push_back(p ? AsMedia(item.ID + "_" + std::to_string(i), *p) : nullptr);
        }
    }
    // A link to news this feed does not hold leads out, so it is marked as such.
    auto missingNews = [this](Launch::UrlType type, const std::optional<std::string>& id) {
        // Without the NewsItemById hook no link is marked, since there is no way to tell whether
        // the feed holds the item.
        return type == Launch::UrlType::News && id && !id->empty() && NewsItemById && !NewsItemById(*id);
    };
    // The blocks are kept in a member because the views are initialised with raw pointers to them.
    _infoBlocks = Markdown::MarkdownParser::Parse(
        item.Description().value_or(""), &images, [&](std::string& text, const std::string& url) {
            Markdown::MarkdownHelper::AddLinkPostfix(text, url, {}, missingNews);
        });
    BlockSpacer spacer(_spacing);
    for (const auto& block : _infoBlocks) {
        auto original = BlockProvider::Template(block.get(), BlockProvider::TemplateType::NewsFeed);
        if (!original) continue;
        std::shared_ptr<Service::NewsFeed::NewsFeedTextBanner> banner;
        const auto* bannerBlock = dynamic_cast<const Markdown::TextBannerBlock*>(block.get());
        if (bannerBlock) {
            banner = BannerFor(item, *bannerBlock);
            if (!banner) continue;
        }
        auto* view = Engine::Instantiate(original, transform())->GetComponent<InfoBlock>();
        if (!view) continue;
        view->ForcedScaleRecursive(forcedScale);
        if (auto* text = dynamic_cast<TextInfoBlock*>(view)) {
            // The handler captures this view; DestroyNewsBlocks clears it before the label's
            // object is destroyed.
            text->OpenHref.Subscribe([this](SpriteText* sender, const OpenHrefEventsArg& link) {
                OnOpenHref(sender, link.Href, link.Index);
            });
        }
        // The provider has to be in place before Init below, which is handed the block with its
        // picture.
        if (auto* picture = dynamic_cast<TextImageBlock*>(view)) picture->MediaDataProvider(_mediaDataProvider);
        if (auto* bannerView = dynamic_cast<TextBannerBlock*>(view); bannerView && banner) {
            const bool quiz = banner->Type == Service::NewsFeed::NewsFeedBannerType::Quiz;
            const int type = static_cast<int>(quiz ? Launch::UrlType::Quiz : Launch::UrlType::Infographics);
            // Type and id are copied for the click handler, which then needs nothing from the
            // banner itself.
            const std::string id = banner->Id;
            bannerView->ButtonClick = [this, type, id] {
                if (OpenPanelByUrl) OpenPanelByUrl(type, "Banner", id);
            };
            bannerView->SetState(
                _mediaDataProvider, banner->Image ? AsMedia(id, *banner->Image) : nullptr, banner->Text,
                Localization::Localize(quiz ? "COMMON_QUIZ_BUTTON" : "COMMON_INFOGRAPHICS_BUTTON", "common"));
        }
        // The spacer moves on with this call, so it sits after the last `continue`; a skipped
        // block must not count as the one before.
        view->TopSpace(spacer.Next(*block));
        view->SetActive(false);
        view->Init(block.get());
        _infoBlockViews.push_back(view);
    }
}

// Finds the item's banner by type and id together; the None type does not match even when the ids
// are equal. A miss is reported to the crash log and the error log, and the null result makes
// CreateNewsBlocks leave the block out.
std::shared_ptr<Service::NewsFeed::NewsFeedTextBanner>
NewsFeedDetailInfo::BannerFor(Service::NewsFeed::NewsFeedItem& item, const Markdown::TextBannerBlock& block) {
    const auto type = static_cast<Service::NewsFeed::NewsFeedBannerType>(block.Type);
    if (const auto& banners = item.TextBanners()) {
        for (const auto& b : *banners) {
            if (b && b->Type == type && type != Service::NewsFeed::NewsFeedBannerType::None && b->Id == block.Id) {
                return b;
            }
        }
    }
    const char* names[] = {"None", "Quiz", "Infographics"};
    const int t = static_cast<int>(block.Type);
    // For a Quiz block "abc" in item "n5" this reads: There is no banner for block [Quiz]|[abc] in
    // news item [n5]. Types outside 0 to 2 are written as None, which keeps the index inside the
    // array.
    const std::string message = "There is no banner for block [" + std::string(t >= 0 && t <= 2 ? names[t] : "None") +
                                "]|[" + block.Id + "] in news item [" + item.ID + "]";
    Metrics::CrashReportHelper::LogException("Exception", message);
    Error(message);
    return nullptr;
}

// Shows the credits through the ordinary text template. With no author links the text is empty but
// the view is still made; a TextInfoBlock then measures just its top and bottom spaces.
void NewsFeedDetailInfo::CreateCopyright(Service::NewsFeed::NewsFeedItem& item) {
    Markdown::TextBlock record(FormatCopyright(item.Links(), Localization::Localize("NEWSFEED_CREDIT_TEXT", "newsfeed"),
                                               Localization::Localize("NEWSFEED_CREDIT_IMAGE", "newsfeed")));
    auto original = BlockProvider::Template(&record, BlockProvider::TemplateType::NewsFeed);
    if (!original) return;
    _copyrightControl = Engine::Instantiate(original, transform())->GetComponent<InfoBlock>();
    if (!_copyrightControl) return;
    _copyrightControl->sceneObject()->SetName("Copyright");
    _copyrightControl->ForcedScaleRecursive(forcedScale);
    if (auto* text = dynamic_cast<TextInfoBlock*>(_copyrightControl)) {
        text->UpdateFontSizeTag("Caption");
        text->OpenHref.Subscribe(
            [this](SpriteText* sender, const OpenHrefEventsArg& link) { OnOpenHref(sender, link.Href, link.Index); });
    }
    _copyrightControl->TopSpace(_spacing.aroundList);
    _copyrightControl->BottomSpace(_spacing.aroundList);
    _copyrightControl->SetActive(false);
    // The record is a local that ends with this method, unlike the blocks in _infoBlocks, so the
    // view has to take its text during Init.
    _copyrightControl->Init(&record);
}

// Fills the header's buttons from the Actions hook. The row has two buttons, so actions after the
// second are left out.
void NewsFeedDetailInfo::SetLinks(Service::NewsFeed::NewsFeedItem& item) {
    if (!_buttonsContainer) return;
    // Both are switched off first, so an article with fewer actions does not keep the buttons of
    // the one before.
    _buttonsContainer->SetActiveButtons(false, false);
    auto actions = Actions ? Actions(item) : std::nullopt;
    if (!actions) return;
    const size_t n = std::min<size_t>(2, actions->size());
    for (size_t i = 0; i < n; ++i) {
        const auto& action = (*actions)[i];
        // The link is identified by its title, or by the article's id when the title is empty.
        const std::string linkId = action.Title.empty() ? _newsID : action.Title;
        // The address and identifier are captured by value because `actions` ends with this
        // method.
        _buttonsContainer->InitButton(static_cast<int>(i), true, action.Title,
                                      [this, url = action.Url, linkId] { OpenUrl(url, "ButtonOld", linkId); });
        // No icon sprites ship yet, so every caption keeps even borders.
        if (auto* caption = _buttonsContainer->Buttons[i].text) caption->BorderMin.x = caption->BorderMax.x;
    }
}

// Handlers are cleared before the objects are destroyed, and the blocks are released last, after
// the views initialised from them.
void NewsFeedDetailInfo::DestroyNewsBlocks() {
    HidePopUp(); // it may point at a label of these blocks
    for (auto* view : _infoBlockViews) {
        if (auto* text = dynamic_cast<TextInfoBlock*>(view)) text->OpenHref.Clear();
        Engine::Object::Destroy(view->sceneObject());
    }
    _infoBlockViews.clear();
    _infoBlocks.clear();
}

void NewsFeedDetailInfo::DestroyCopyright() {
    if (!_copyrightControl) return;
    if (auto* text = dynamic_cast<TextInfoBlock*>(_copyrightControl)) text->OpenHref.Clear();
    Engine::Object::Destroy(_copyrightControl->sceneObject());
    // Reset here because CreateCopyright can return without making a new view, and CreateItem
    // would then hand out the destroyed one.
    _copyrightControl = nullptr;
}

// Decides what a tapped link does. PlanHrefTap may ask for a pop-up or for nothing; a plan of
// Open, or a view with neither the ShowPopUp hook nor a built-in pop-up, falls through to OpenUrl.
void NewsFeedDetailInfo::OnOpenHref(SpriteText* sender, const std::string& url, int index) {
    if (ShowPopUp || _popUp) {
        auto [type, destination, id] = Launch::GetUrlParams(url);
        (void)destination;
        // Works on a copy, so the default title hook added below is not stored in PopUpHooks.
        HrefHooks hooks = PopUpHooks;
        if (!hooks.newsTitle) {
            hooks.newsTitle = [this](const std::string& newsId) -> std::optional<std::string> {
                auto linked = NewsItemById ? NewsItemById(newsId) : nullptr;
                return linked ? linked->Title : std::nullopt;
            };
        }
        LinkLookup lookup = InternalLinks;
        if (!lookup) lookup = [](const std::string& key) { return Localization::Localize(key, "internalLinks"); };
        HrefPlan plan = PlanHrefTap(url, type == Launch::UrlType::News, id.value_or(""), lookup, hooks);
        if (plan.kind == HrefPlan::Kind::Nothing) {
            Error(plan.error);
            return;
        }
        if (plan.kind == HrefPlan::Kind::PopUp) {
            // The hook takes the place of the built-in pop-up and receives the whole plan.
            if (ShowPopUp) {
                ShowPopUp(plan);
                return;
            }
            HidePopUp();
            if (!sender) return;
            auto info = [](const std::optional<HrefPlan::Button>& b) -> std::optional<PopUpButton::Info> {
                if (!b) return std::nullopt;
                return PopUpButton::Info(b->caption, b->url);
            };
            // An absent button is passed as nullopt, so Init is told about all three places on
            // each tap.
            _popUp->Init(info(plan.object), info(plan.event), info(plan.readMore));
            _hrefText = sender;
            _hrefIndex = index;
            // This records the request only. OnLayout calls LayoutPopUp while the flag is set, so
            // the pop-up follows the link as the article scrolls.
            _needToShowPopUp = true;
            return;
        }
    }
    OpenUrl(url, "TextHref", _newsID);
}

// Drops the request as well as hiding the control. The label pointer must not outlive its label,
// so DestroyNewsBlocks calls this first.
void NewsFeedDetailInfo::HidePopUp() {
    _needToShowPopUp = false;
    _hrefText = nullptr;
    _hrefIndex = 0;
    if (_popUp) _popUp->SetActive(false);
}

// Places the pop-up next to the tapped link. If the link's button or its holder cannot be found,
// the request is left standing and the next layout tries again.
void NewsFeedDetailInfo::LayoutPopUp() {
    if (!_popUp || !_hrefText) return;
    auto* links = _hrefText->sceneObject()->GetComponent<HrefAnalyzer>();
    auto* link = links ? links->GetHrefButton(_hrefIndex) : nullptr;
    auto* parent = _hrefText->sceneObject()->parent();
    auto* holder = parent ? parent->GetComponent<Control>() : nullptr;
    if (!link || !holder) return;
    // Adds the offsets of three nested controls: the block in the view, the label in the block and
    // the link in the label. Offsets of 200, 12 and 40 put the link at 252.
    const float linkTop = holder->BorderMax.y + _hrefText->BorderMax.y + link->BorderMax.y;
    const float linkLeft = holder->BorderMin.x + _hrefText->BorderMin.x + link->BorderMin.x;
    DesignSize = size; // the pop-up sizes itself against its parent's design size
    // The pop-up gets the link's middle: a left edge of 50 and a width of 80 give 90. This comes
    // before PlacePopUp, which needs the pop-up's height.
    _popUp->CustomLayout(linkLeft + link->DesignSize.x / 2);
    auto spot = PlacePopUp(size.y, linkTop, link->DesignSize.y, _popUp->DesignSize.y, _popUp->OffsetFromText());
    if (!spot) {
        // Once the link has left the view the request is dropped, so scrolling back does not bring
        // the pop-up up again.
        HidePopUp();
        return;
    }
    _popUp->PointerAnchorY(spot->pointerAtTop ? MAX_SIDE : MIN_SIDE);
    // The pointer strip is pushed 8 points out on the side that faces the link: the top when the
    // pop-up is below it, the bottom when above.
    if (_popUp->_pointersContainer) _popUp->_pointersContainer->BorderMax.y = spot->pointerAtTop ? -8 : 0;
    if (_popUp->_pointersContainer) _popUp->_pointersContainer->BorderMin.y = spot->pointerAtTop ? 0 : -8;
    _popUp->BorderMax.y = spot->top;
    _popUp->transform()->SetAsLastSibling(); // over the list's items, which join the view after it
    _popUp->SetActive(true);
}

// Offers the link to the app's own panels first; true from the hook means it has been dealt with.
// The hook receives the link's type and id, not the address. What is left must pass
// IsOpenableArticleLink before OpenLink gets it, and a refusal is counted and logged.
void NewsFeedDetailInfo::OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier) {
    auto [type, destination, id] = Launch::GetUrlParams(url);
    (void)destination;
    if (OpenPanelByUrl && OpenPanelByUrl(static_cast<int>(type), source, id.value_or(""))) return;
    if (!IsOpenableArticleLink(url)) {
        ++refusedCount_;
        Error("NewsFeedDetailInfo.OpenUrl: refused a link of an unknown kind: " + url);
        return;
    }
    if (OpenLink) OpenLink(url, source, linkIdentifier);
}

// Reloads the article when a saved update changed it. This applies to articles opened by an
// external launch, and passing true again keeps later updates coming. A removed item is left on
// screen as it is.
void NewsFeedDetailInfo::OnNewsFeedItemsUpdated(bool saved, bool modified, bool firstDownload,
                                                const Service::NewsFeed::ChangedNews& changes) {
    (void)firstDownload;
    if (!saved || !modified || _newsID.empty() || !_isExternalLaunch || !NewsItemById) return;
    auto it = changes.find(_newsID);
    if (it == changes.end() || !it->second.IsChanged || it->second.IsRemoved) return;
    if (auto current = NewsItemById(_newsID)) SetNews(current, true);
}

// Applies the current style colours and font sizes below this view. OnLayout runs it before
// LayoutControl, since a new font size changes the wrapped heights.
void NewsFeedDetailInfo::Restyle() {
    Styles& styles = Styles::Instance();
    UIUtils::ChangeStyleRecursively(
        sceneObject(), [&styles](const std::string& key) { return styles.ColorByKey(key); },
        [&styles](const std::string& key) { return styles.FontSizeByKey(key); });
}

// Measures everything the list will show for the given width and height. GetItemSpace reads these
// results, so this has to run before the list is filled.
void NewsFeedDetailInfo::LayoutControl(float width, float height) {
    // The credits scroll clear of the screen's bottom edge.
    maxInset = SafeZones::GetInterfaceSafeZoneInsets().bottom / std::max(1e-6f, PixelScale());
    auto wrap = [](SpriteText* t, float w) {
        t->SetExpectedWidth(w - t->BorderMin.x - t->BorderMax.x);
        t->DesignSize.y = t->Text().empty() ? 0 : t->_realTextHeight;
    };
    if (_title && _date && _textControl && _viewItemControl) {
        wrap(_title, width);
        wrap(_date, width);
        const float titleSpan = _title->DesignSize.y + _title->BorderMax.y + _title->BorderMin.y;
        if (_titleEnabled) {
            // The date has the title's full span as its top border, so it starts right below it.
            // This replaces the border set in Create.
            _date->BorderMax.y = titleSpan;
            _textControl->DesignSize.y = titleSpan + _date->DesignSize.y + _date->BorderMin.y;
        } else {
            _date->BorderMax.y = 0;
            _textControl->DesignSize.y = _dateEnabled ? _date->DesignSize.y + _date->BorderMin.y : 0;
        }
        // A text block of 80 with borders of 16 and 12 spans 108, which is the header's height
        // when no button shows.
        const float textSpan = _textControl->DesignSize.y + _textControl->BorderMax.y + _textControl->BorderMin.y;
        _viewItemControl->DesignSize.y = textSpan;
        if (_buttonsContainer) {
            // Beside the date when the view is wider than high, else centred below the text.
            const bool portrait = width <= height;
            const float reserve =
                portrait ? 0 : _date->GetTextWidth(_date->Text()) + _date->BorderMin.x + _date->BorderMax.x;
            _buttonsContainer->Anchor[0] = portrait ? CENTER : MAX_SIDE;
            // Following that example with a title span of 58, the row starts at 108 below the
            // text, or at 58 + 16 = 74, level with the date.
            _buttonsContainer->BorderMax.y = portrait ? textSpan : titleSpan + _textControl->BorderMax.y;
            _buttonsContainer->LayoutControl(width - reserve);
            if (_actionButtonsEnabled && _buttonsContainer->IsAnyActive()) {
                // With buttons showing, the header ends at the row's lower edge: a 48-point row
                // starting at 108 gives 156.
                _viewItemControl->DesignSize.y = _buttonsContainer->DesignSize.y + _buttonsContainer->BorderMax.y;
            }
        }
    }
    if (_pictureControl) {
        // Nearest even whole pixels; the toolkit's EvenSize steps up and would overhang the column.
        auto even = [this](double x) { return 2 * WholePixel(x / 2); };
        // _imageAspect is height over width, and each side is capped by the view. At an aspect of
        // 0.5625 and a pixel scale of 1, a 320 x 800 view gives 320 x 180, and a 1000 x 400 view
        // gives 712 x 400.
        const float w = std::min(even(height / _imageAspect), width);
        const float h = std::min(even(width * _imageAspect), height);
        // The extra inList is the gap under the picture, which the picture's own bottom border
        // keeps free.
        _pictureControl->DesignSize = {w, h + _spacing.inList};
        if (_mediaPicture) {
            if (auto* scaler = _mediaPicture->sceneObject()->GetComponent<Media::SimpleAnimator>())
                scaler->ModeProgress(1);
        }
    }
    for (auto* view : _infoBlockViews) {
        // Styles and material come before UpdateSize, which wraps the text with the font size set
        // here.
        if (auto* text = dynamic_cast<TextInfoBlock*>(view)) text->UpdateTextMaterial();
        view->UpdateSize(width, height);
    }
    if (_copyrightControl) {
        if (auto* text = dynamic_cast<TextInfoBlock*>(_copyrightControl)) text->UpdateTextMaterial();
        _copyrightControl->UpdateSize(width, height);
    }
}

// Does the full measuring when the size has changed or SetNews asked for it; other passes just run
// the list's own layout and move an open pop-up.
void NewsFeedDetailInfo::OnLayout() {
    const Engine::Vector2 now = size;
    const float dx = now.x - _prevSize.x, dy = now.y - _prevSize.y;
    // Compares squared lengths, so a change shorter than 0.00001 is taken as no change.
    if (dx * dx + dy * dy >= 1e-10f || _needLayout) {
        _prevSize = now;
        _needLayout = false;
        Restyle();
        // New wrapping moves the links, so a pop-up placed by the old layout is closed.
        HidePopUp();
        LayoutControl(now.x, now.y);
        // The list is rebuilt after LayoutControl so that it picks up the new heights, and it
        // starts again from the top.
        RemoveHeadersAndItems({}, {});
        ResetContent();
        ScrollToItem(0, 0, false);
    }
    ListControl::OnLayout();
    // Comes after the base layout because the pop-up is placed from the offsets of the list's
    // items.
    if (_needToShowPopUp) LayoutPopUp();
}

// Item order is header, picture, blocks, credits: with three blocks the header is 0, the picture
// 1, the blocks 2 to 4 and the credits 5. A disabled picture keeps its index and yields null, so
// the blocks do not shift. GetItemSpace has to follow the same numbering.
Control* NewsFeedDetailInfo::CreateItem(int section, int index) {
    (void)section;
    const int n = static_cast<int>(_infoBlockViews.size());
    if (index == 0) return _viewItemControl;
    if (index == 1) return _mainPictureEnabled ? _pictureControl : nullptr;
    if (index >= 2 && index < n + 2) return _infoBlockViews[static_cast<size_t>(index - 2)];
    if (index == n + 2) return _copyrightControl;
    return nullptr;
}

float NewsFeedDetailInfo::GetItemSpace(int section, int index) {
    (void)section;
    const int n = static_cast<int>(_infoBlockViews.size());
    if (index == 0) return _viewItemControl ? std::ceil(_viewItemControl->DesignSize.y) : 0;
    // A disabled picture takes no space, matching the null from CreateItem.
    if (index == 1) return _mainPictureEnabled && _pictureControl ? std::ceil(_pictureControl->DesignSize.y) : 0;
    if (index >= 2 && index < n + 2) {
        auto* view = _infoBlockViews[static_cast<size_t>(index - 2)];
        // The height is written back so the view's own size equals the space the list reserves for
        // it.
        view->DesignSize.y = view->Height();
        return view->DesignSize.y;
    }
    if (index == n + 2 && _copyrightControl) return _copyrightControl->Height();
    return 0;
}

} // namespace Morvane::Interface::NewsFeed
