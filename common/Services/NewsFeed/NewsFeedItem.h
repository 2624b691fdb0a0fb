#pragma once
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Services/Media/ImageContent.h"
#include "common/Services/Media/MediaLink.h"
#include "common/Services/NewsFeed/NewsFeedRecords.h"
#include "common/Services/NewsFeed/NewsFeedTextBanner.h"
#include "common/Utils/DateTime.h"

namespace Morvane::Service::NewsFeed {

// One news article in memory. The news store fills it in two stages: the base
// stage with what the list shows, and, on the first read of a full field, the
// full stage through the handler the data provider sets. A base refill returns
// the item to the base state, so the next full read loads again. Main thread.
class NewsFeedItem {
public:
    using FillFullNewsFeedItemDataHandler = std::function<void(NewsFeedItem&)>;
    using Texts = std::optional<std::vector<std::string>>;
    using OptText = std::optional<std::string>;

    explicit NewsFeedItem(std::string id) : ID(std::move(id)) {}

    // ---- base fields
    std::string ID;
    DateTime Date;
    std::optional<Media::ImageContent> Image;
    OptText ShareURL;
    Texts Tags;
    std::int32_t ReadingTime = 0;
    OptText Preview;
    std::optional<std::vector<NewsFeedTopic>> Topics;
    OptText Title, EnTitle, MetaTitle;
    std::optional<std::vector<NewsFeedSkyObject>> SkyObjects;
    Texts CalendarEvents;

    // ---- read through the full stage
    bool IsEvergreen();
    const OptText& Description();
    const std::optional<std::vector<std::optional<Media::ImageContent>>>& TextImages();
    const std::optional<std::vector<std::shared_ptr<NewsFeedTextBanner>>>& TextBanners();
    const std::optional<std::vector<Media::MediaLink>>& Links();
    const std::optional<std::vector<NewsFeedButton>>& Buttons();
    const std::optional<std::vector<NewsFeedButton>>& ButtonsNX();
    const std::optional<std::vector<NewsFeedPromoApp>>& PromoApps();

    void SetIsEvergreen(bool value) { isEvergreen_ = value; }
    void SetDescription(OptText value) { description_ = std::move(value); }
    void SetLinks(std::optional<std::vector<Media::MediaLink>> value) { links_ = std::move(value); }
    void SetButtons(std::optional<std::vector<NewsFeedButton>> value) { buttons_ = std::move(value); }
    void SetButtonsNX(std::optional<std::vector<NewsFeedButton>> value) { buttonsNx_ = std::move(value); }
    void SetPromoApps(std::optional<std::vector<NewsFeedPromoApp>> value) { promoApps_ = std::move(value); }
    void SetTextImages(std::optional<std::vector<std::optional<Media::ImageContent>>> value) {
        textImages_ = std::move(value);
    }
    void SetTextBanners(std::optional<std::vector<std::shared_ptr<NewsFeedTextBanner>>> value) {
        textBanners_ = std::move(value);
    }

    bool HasFullData() const { return hasFullData_; }
    FillFullNewsFeedItemDataHandler FillFullNewsFeedItemData;

    // Column texts of the news row (null allowed).
    void FillBaseData(const std::string& id, const OptText& date, const OptText& isEvergreen, const OptText& image,
                      const OptText& shareUrl, const OptText& tags, const OptText& readingTime, const OptText& preview,
                      const OptText& topics, const OptText& title, const OptText& enTitle, const OptText& metaTitle,
                      std::optional<std::vector<NewsFeedSkyObject>> skyObjects, Texts calendarEvents);
    void FillFullData(const OptText& description, const OptText& textImages, const OptText& textBanners,
                      const OptText& copyright, const OptText& buttons, const OptText& buttonsNx,
                      const OptText& promoApps);

private:
    void EnsureFullData();

    bool hasFullData_ = false;
    bool isEvergreen_ = false;
    OptText description_;
    std::optional<std::vector<std::optional<Media::ImageContent>>> textImages_;
    std::optional<std::vector<std::shared_ptr<NewsFeedTextBanner>>> textBanners_;
    std::optional<std::vector<Media::MediaLink>> links_;
    std::optional<std::vector<NewsFeedButton>> buttons_, buttonsNx_;
    std::optional<std::vector<NewsFeedPromoApp>> promoApps_;
};

using NewsFeedItemPtr = std::shared_ptr<NewsFeedItem>;

} // namespace Morvane::Service::NewsFeed
