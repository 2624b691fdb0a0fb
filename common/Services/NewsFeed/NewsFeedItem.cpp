/*
 * Fills a news article from column texts in two stages and loads the second on demand. The full
 * getters call EnsureFullData, which runs the handler; FillFullData then sets hasFullData_, so
 * later reads skip the load. FillBaseData clears the flag again. Turning texts into typed values
 * is left to NewsFeedParsers.
 */
#include "common/Services/NewsFeed/NewsFeedItem.h"

#include "common/Services/NewsFeed/NewsFeedParsers.h"

namespace Morvane::Service::NewsFeed {

// The flag is set by FillFullData, not here: when the handler does not get that far, the next read
// calls it again. Without a handler the fields are returned as they stand.
void NewsFeedItem::EnsureFullData() {
    if (hasFullData_ || !FillFullNewsFeedItemData) return;
    // A copy: the handler may replace the member while it runs.
    auto handler = FillFullNewsFeedItemData;
    // The handler must not call a full getter before FillFullData is done: the flag is still
    // false, so that read would start the handler again.
    handler(*this);
}

bool NewsFeedItem::IsEvergreen() {
    EnsureFullData();
    return isEvergreen_;
}
// The reference is to the member itself, so a later fill or setter changes what the caller sees.
const NewsFeedItem::OptText& NewsFeedItem::Description() {
    EnsureFullData();
    return description_;
}
const std::optional<std::vector<std::optional<Media::ImageContent>>>& NewsFeedItem::TextImages() {
    EnsureFullData();
    return textImages_;
}
const std::optional<std::vector<std::shared_ptr<NewsFeedTextBanner>>>& NewsFeedItem::TextBanners() {
    EnsureFullData();
    return textBanners_;
}
const std::optional<std::vector<Media::MediaLink>>& NewsFeedItem::Links() {
    EnsureFullData();
    return links_;
}
const std::optional<std::vector<NewsFeedButton>>& NewsFeedItem::Buttons() {
    EnsureFullData();
    return buttons_;
}
const std::optional<std::vector<NewsFeedButton>>& NewsFeedItem::ButtonsNX() {
    EnsureFullData();
    return buttonsNx_;
}
const std::optional<std::vector<NewsFeedPromoApp>>& NewsFeedItem::PromoApps() {
    EnsureFullData();
    return promoApps_;
}

void NewsFeedItem::FillBaseData(const std::string& id, const OptText& date, const OptText& isEvergreen,
                                const OptText& image, const OptText& shareUrl, const OptText& tags,
                                const OptText& readingTime, const OptText& preview, const OptText& topics,
                                const OptText& title, const OptText& enTitle, const OptText& metaTitle,
                                std::optional<std::vector<NewsFeedSkyObject>> skyObjects, Texts calendarEvents) {
    ID = id;
    Date = NewsFeedParsers::ParseDate(id, date);
    isEvergreen_ = NewsFeedParsers::ParseEvergreen(id, isEvergreen);
    Image = NewsFeedParsers::ParseImage(id, image);
    ShareURL = shareUrl;
    Tags = NewsFeedParsers::ParseTags(tags);
    ReadingTime = NewsFeedParsers::ParseReadingTime(id, readingTime);
    Preview = preview;
    Topics = NewsFeedParsers::ParseTopics(topics);
    Title = title;
    EnTitle = enTitle;
    MetaTitle = metaTitle;
    SkyObjects = std::move(skyObjects);
    CalendarEvents = std::move(calendarEvents);
    // The old full fields are left in place; the cleared flag makes the next full read replace
    // them through the handler.
    hasFullData_ = false;
}

void NewsFeedItem::FillFullData(const OptText& description, const OptText& textImages, const OptText& textBanners,
                                const OptText& copyright, const OptText& buttons, const OptText& buttonsNx,
                                const OptText& promoApps) {
    description_ = description;
    textImages_ = NewsFeedParsers::ParseTextImages(ID, textImages);
    textBanners_ = NewsFeedParsers::ParseTextBanners(textBanners);
    // Image supplies the picture credits, so the base stage must have run first.
    links_ = NewsFeedParsers::ParseLinks(Image, copyright);
    buttons_ = NewsFeedParsers::ParseNewsFeedButtons(buttons);
    buttonsNx_ = NewsFeedParsers::ParseNewsFeedButtons(buttonsNx);
    promoApps_ = NewsFeedParsers::ParseNewsFeedPromoApps(promoApps);
    // Set last: if a parser throws, the item still counts as not loaded and the next read tries
    // again.
    hasFullData_ = true;
}

} // namespace Morvane::Service::NewsFeed
