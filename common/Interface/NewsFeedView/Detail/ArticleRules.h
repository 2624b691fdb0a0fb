#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Markdown/Blocks/IBlock.h"
#include "common/Services/Media/MediaLink.h"
#include "common/Utils/DateTime.h"
#include "platform/Text/DotNetFormat.h"

namespace Morvane::Interface::NewsFeed {

// The article's spacings in points, set by its template.
struct ArticleSpacing {
    float aroundList = 0, inList = 0, betweenHeaderAndText = 0, beforeH2 = 0, beforeH3 = 0, aroundBanner = 0;
};

// The top space of each shown block of an article, given in order. A block
// left out (no template, no banner) is never passed, so it moves nothing.
class BlockSpacer {
public:
    explicit BlockSpacer(const ArticleSpacing& spacing) : spacing_(spacing) {}
    float Next(const Markdown::IBlock& block);

private:
    ArticleSpacing spacing_;
    bool wasHeader_ = false, wasList_ = false, wasTextImage_ = false;
};

// An address that stays one quoted attribute of a link tag (quotes and
// brackets percent-encoded), and a label whose brackets cannot open a tag.
std::string EncodeLinkAddress(const std::string& url);
std::string EncodeLinkLabel(const std::string& label);

// The credits text: one rich-text link per author link, joined by line
// breaks. Quotes in addresses and angle brackets in labels cannot end the tag.
std::string FormatCopyright(const std::optional<std::vector<Service::Media::MediaLink>>& links,
                            const std::string& creditText, const std::string& creditImage);

// Whether content may open this address: the web, the app family's own
// schemes (and so their store pages), nothing else.
bool IsOpenableArticleLink(const std::string& url);

// The sky object or event a news link carries, from the localized
// "internalLinks" entries; `lookup` answers a key's text or the key itself.
struct AttachedObject {
    std::string type, id;
};
using LinkLookup = std::function<std::string(const std::string& key)>;
std::optional<AttachedObject> AttachedObjectOf(const std::string& newsId, const LinkLookup& lookup);
std::optional<std::string> AttachedEventOf(const std::string& newsId, const LinkLookup& lookup);

// What a tap on an in-text link does.
struct HrefPlan {
    enum class Kind { Open, PopUp, Nothing } kind = Kind::Open;
    struct Button {
        std::string caption, url;
    };
    std::optional<Button> object, event, readMore;
    std::string error; // logged when nothing happens
};
struct HrefHooks {
    std::function<bool(const std::string& type, const std::string& id)> isObjectSuitable;
    std::function<std::optional<std::string>(const std::string& type, const std::string& id)> objectName;
    std::function<std::optional<std::string>(const std::string& eventId)> eventName;
    // The linked news item's title, none without such an item.
    std::function<std::optional<std::string>(const std::string& newsId)> newsTitle;
};
// `isNews`, `linkedId`: the link's kind and id as the launch manager reads them.
HrefPlan PlanHrefTap(const std::string& url, bool isNews, const std::string& linkedId, const LinkLookup& lookup,
                     const HrefHooks& hooks);

// Where the link pop-up goes along the article: below the link when it fits
// in the view's height, else above it; none once the link has scrolled out.
// `linkTop` is the link's distance from the view's top, all in points.
struct PopUpSpot {
    float top = 0;
    bool pointerAtTop = true;
};
std::optional<PopUpSpot> PlacePopUp(float viewHeight, float linkTop, float linkHeight, float popUpHeight,
                                    float offsetFromText);

// The action icon's index among Noctilo2, Helioro2, AppStore, GooglePlay,
// Web, Video, Infographics, Quiz; none for any other name.
std::optional<int> ActionIconIndex(const std::string& iconName);

// A date in the reader's own zone, at day precision, as the list and the article show it.
Engine::DateTimeParts LocalDay(const DateTime& date);

} // namespace Morvane::Interface::NewsFeed
