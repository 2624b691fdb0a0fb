#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Interface/Controls/ListControl.h"
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/Controls/TwoButtonsContainer.h"
#include "common/Interface/NewsFeedView/Blocks/InfoBlock.h"
#include "common/Interface/NewsFeedView/Detail/ArticleRules.h"
#include "common/Interface/NewsFeedView/PopUp/PopUp.h"
#include "common/Markdown/Blocks/IBlock.h"
#include "common/Markdown/Blocks/TextBannerBlock.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Services/NewsFeed/NewsChangesParams.h"
#include "common/Services/NewsFeed/NewsFeedItem.h"
#include "common/Services/NewsFeed/NewsFeedRecords.h"

namespace Morvane::Service::Gallery {
class GalleryImageProvider;
}

namespace Morvane::Service::Media {
class MediaPicture;
}

namespace Morvane::Interface::NewsFeed {

// One news article as a scrolling list: the header (title over date), the
// main picture, the Markdown blocks and the credits. Links leave only
// through `OpenLink`, and only those `IsOpenableArticleLink` allows. Main thread.
class NewsFeedDetailInfo : public ListControl {
public:
    using OpenPanelHook = std::function<bool(int urlType, const std::string& source, const std::string& id)>;
    // (url, source, link identifier): the launch manager's OpenUrl with the news category.
    using OpenLinkHook = std::function<void(const std::string& url, const std::string& source, const std::string& id)>;

    // Builds the view with its header, picture holder and the news block templates.
    static NewsFeedDetailInfo* Create(Engine::SceneObject* parent);

    void SetNews(const std::shared_ptr<Service::NewsFeed::NewsFeedItem>& item, bool isExternalLaunch);
    void DestroyNewsBlocks();
    void DestroyCopyright();
    // A tapped link in the text or the credits.
    void OnOpenHref(SpriteText* sender, const std::string& url, int index = 0);
    void HidePopUp();
    void OpenUrl(const std::string& url, const std::string& source, const std::string& linkIdentifier);
    // A download's report: an article opened from outside follows its item's changes.
    void OnNewsFeedItemsUpdated(bool saved, bool modified, bool firstDownload,
                                const Service::NewsFeed::ChangedNews& changes);

    // ListControl
    void OnLayout() override;
    int ItemCount(int) override { return static_cast<int>(_infoBlockViews.size()) + 3; }
    Control* CreateItem(int section, int index) override;
    bool WillItemDestroy(Control*, int, int) override { return false; }
    float GetItemSpace(int section, int index) override;

    Control* _viewItemControl = nullptr;
    Control* _textControl = nullptr;
    SpriteText *_title = nullptr, *_date = nullptr;
    TwoButtonsContainer* _buttonsContainer = nullptr;
    Control* _pictureControl = nullptr;
    Service::Media::MediaPicture* _mediaPicture = nullptr;
    // The same picture again behind the page's header, when the page has one.
    Service::Media::MediaPicture* _backgroundPicture = nullptr;
    // An article without a picture of its own shows the first gallery picture of
    // its first attached object instead; the owner supplies the gallery and the tags.
    // The page places the picture control and shows a media id in it.
    Control* _galleryPicture = nullptr;
    std::function<void(const std::string& mediaId)> ShowGalleryMedia;
    Service::Gallery::GalleryImageProvider* _galleryPictures = nullptr;
    std::function<std::optional<std::string>(const std::string& type, const std::string& id)> GalleryTagOf;
    PopUp* _popUp = nullptr;
    float _imageAspect = 0.5625f;
    ArticleSpacing _spacing{24, 6, 8, 28, 20, 20};
    bool _titleEnabled = true, _dateEnabled = true, _actionButtonsEnabled = true, _mainPictureEnabled = true;

    Service::Media::IMediaDataProvider* _mediaDataProvider = nullptr;
    // The linked item's title, for the read-more button and the link postfix.
    std::function<std::shared_ptr<Service::NewsFeed::NewsFeedItem>(const std::string& id)> NewsItemById;
    LinkLookup InternalLinks; // the "internalLinks" table; unset reads it from the localization
    HrefHooks PopUpHooks;
    // The provider's actions of an item (title, icon name, URL).
    std::function<std::optional<std::vector<Service::NewsFeed::NewsFeedAction>>(Service::NewsFeed::NewsFeedItem&)>
        Actions;
    OpenPanelHook OpenPanelByUrl;
    OpenLinkHook OpenLink;
    // Set, the owner shows a qualifying link tap's pop-up instead of the view's own.
    std::function<void(const HrefPlan&)> ShowPopUp;
    std::function<void(const std::string&)> LogError;

    std::string _newsID;
    bool _isExternalLaunch = false;
    std::vector<InfoBlock*> _infoBlockViews;
    InfoBlock* _copyrightControl = nullptr;

    int RefusedLinkCount() const { return refusedCount_; }

private:
    void ShowGalleryPicture(const Service::NewsFeed::NewsFeedItem& item);
    void CreateNewsBlocks(Service::NewsFeed::NewsFeedItem& item);
    void CreateCopyright(Service::NewsFeed::NewsFeedItem& item);
    void SetLinks(Service::NewsFeed::NewsFeedItem& item);
    // The item's banner for a banner block; none is logged as an error.
    std::shared_ptr<Service::NewsFeed::NewsFeedTextBanner> BannerFor(Service::NewsFeed::NewsFeedItem& item,
                                                                     const Markdown::TextBannerBlock& block);
    void LayoutControl(float width, float height);
    void Restyle();
    void Error(const std::string& message);
    void LayoutPopUp();

    Markdown::Blocks _infoBlocks;
    bool _needLayout = true;
    Engine::Vector2 _prevSize;
    int refusedCount_ = 0;
    SpriteText* _hrefText = nullptr;
    int _hrefIndex = 0;
    bool _needToShowPopUp = false;
};

} // namespace Morvane::Interface::NewsFeed
