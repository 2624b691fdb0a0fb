/*
 * Turns the news feed into entries for the device search index. The two feed events subscribed to
 * in the constructor call the base's IndexNews, and CollectNews builds entries from the list the
 * provider holds at that moment. A stored flag decides whether a collection includes the evergreen
 * articles: CollectNews sets it and Reindex clears it. Without a provider no news are contributed.
 */
#include "app/Spotlight/NoctiloSpotlightAggregator.h"

#include <algorithm>

#include "common/Localization/Localization.h"
#include "common/Utils/PlayerPrefsEx.h"

namespace Morvane::Noctilo {

// The provider may be null. It is held as a plain pointer and has to outlive this object, because
// the destructor still unsubscribes from it.
NoctiloSpotlightAggregator::NoctiloSpotlightAggregator(Sky::ISkyObjectsInfoProvider& infoProvider,
                                                       Sky::ISpotlightObjectSource& skyObjects,
                                                       Sky::ISpotlightIndex& index,
                                                       News::INewsFeedProvider* newsFeedProvider)
    : SpotlightAggregator(infoProvider, skyObjects, index), newsFeedProvider_(newsFeedProvider) {
    if (!newsFeedProvider_) return;
    itemsUpdated_ = newsFeedProvider_->NewsFeedItemsUpdated.Subscribe(
        [this](bool saved, bool modified, bool, const std::vector<std::string>&) {
            // An update that was not saved, or that modified nothing, leaves the index alone.
            if (saved && modified) IndexNews();
        });
    loadStateChanged_ = newsFeedProvider_->NewsFeedLoadStateChanged.Subscribe([this] {
        // The event carries no state, so the provider is asked; news are indexed once it is no
        // longer updating.
        if (!newsFeedProvider_->IsUpdating()) IndexNews();
    });
}

NoctiloSpotlightAggregator::~NoctiloSpotlightAggregator() {
    if (!newsFeedProvider_) return;
    newsFeedProvider_->NewsFeedItemsUpdated.Unsubscribe(itemsUpdated_);
    newsFeedProvider_->NewsFeedLoadStateChanged.Unsubscribe(loadStateChanged_);
}

// A key that was never written reads as false, so the first collection includes the evergreen
// news.
bool NoctiloSpotlightAggregator::IsEvergreenNewsCompleted() const {
    return PlayerPrefsEx::GetBool(EvergreenNewsCollectCompletedKey, false);
}

void NoctiloSpotlightAggregator::IsEvergreenNewsCompleted(bool value) {
    PlayerPrefsEx::SetBool(EvergreenNewsCollectCompletedKey, value);
    PlayerPrefsEx::Save();
}

std::vector<std::string> NoctiloSpotlightAggregator::FunctionalTags() {
    return {"skyview", "calendar",  "visibletonight", "quizzes",     "cartoons",
            "vuvoved", "astronews", "starlink",       "infographics"};
}

void NoctiloSpotlightAggregator::Reindex(bool force) {
    // Cleared first, so the evergreen news go out again whatever the base decides.
    if (force || IsReindexRequired()) IsEvergreenNewsCompleted(false);
    SpotlightAggregator::Reindex(force);
}

Spotlight::LocalizedAttribute NoctiloSpotlightAggregator::Bilingual(const std::string& text,
                                                                    const std::string& english) {
    const std::string language = Localization::activeLanguage();
    // With "en" active the map below would get the same key twice and keep only the first, the
    // English text, so the plain text is used.
    if (language == "en" || english.empty()) return Spotlight::LocalizedAttribute(text);
    return Spotlight::LocalizedAttribute(std::map<std::string, std::string>{{"en", english}, {language, text}});
}

std::optional<std::string> NoctiloSpotlightAggregator::ThumbnailUrl(const News::NewsFeedItem& item) {
    if (!item.image || !item.image->Thumbnails || item.image->SourceUrl.empty()) return std::nullopt;
    std::vector<News::MediaFile> files = *item.image->Thumbnails;
    // Equal widths keep the feed's order. Of 100x100, 200x110 and 320x180 the last is chosen,
    // since 110 is still below the limit of 120.
    std::stable_sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.Width < b.Width; });
    for (const auto& f : files)
        if (std::min(f.Width, f.Height) >= MinThumbnailWidth) return item.image->SourceUrl + f.FileName;
    return std::nullopt;
}

std::vector<Spotlight::Item> NoctiloSpotlightAggregator::CollectNews() {
    const auto* news = newsFeedProvider_ ? newsFeedProvider_->NewsFeedItems() : nullptr;
    // Leaves before the flag is touched, so a list that has not loaded does not use up the
    // evergreen pass.
    if (!news) return {};
    std::vector<const News::NewsFeedItem*> chosen;
    if (!IsEvergreenNewsCompleted()) {
        for (const auto& n : *news)
            if (n.IsEvergreen) chosen.push_back(&n);
        IsEvergreenNewsCompleted(true);
    }
    std::vector<const News::NewsFeedItem*> byDate;
    for (const auto& n : *news) byDate.push_back(&n);
    std::stable_sort(byDate.begin(), byDate.end(), [](auto* a, auto* b) { return a->date < b->date; });
    // The newest stand at the end: of 50 articles, first is 30 and 30 to 49 are taken. The size
    // test keeps the unsigned subtraction from wrapping below 20.
    const size_t first = byDate.size() > static_cast<size_t>(LastNewsCount) ? byDate.size() - LastNewsCount : 0;
    chosen.insert(chosen.end(), byDate.begin() + static_cast<std::ptrdiff_t>(first), byDate.end());

    std::vector<Spotlight::Item> items;
    for (const auto* n : chosen) {
        Spotlight::Item item;
        item.Identifier = NewsExternalKey + n->id;
        item.name = Bilingual(n->title, n->enTitle);
        item.description = Spotlight::LocalizedAttribute(n->preview);
        if (n->metaTitle) {
            size_t start = 0;
            for (;;) {
                // "moon|mars" gives two keywords; an empty text still gives one empty keyword.
                size_t bar = n->metaTitle->find('|', start);
                item.keywords.emplace_back(n->metaTitle->substr(start, bar == std::string::npos ? bar : bar - start));
                if (bar == std::string::npos) break;
                start = bar + 1;
            }
        }
        if (auto url = ThumbnailUrl(*n)) item.thumbnailPath = *url;
        items.push_back(std::move(item));
    }
    return items;
}

} // namespace Morvane::Noctilo
