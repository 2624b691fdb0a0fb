#pragma once
#include <optional>
#include <string>
#include <vector>

#include "app/Spotlight/INewsFeedProvider.h"
#include "sky/Spotlight/SpotlightAggregator.h"

namespace Morvane::Noctilo {

// The app's entries of the device search index: its feature tags and, from
// the news feed, the evergreen articles once after each reindex and then the
// 20 newest each time the feed changes. On this system the index offers no
// storage, so the base reports every feeding as failed; the entries are
// built all the same. Main thread.
class NoctiloSpotlightAggregator : public Sky::SpotlightAggregator {
public:
    static constexpr const char* EvergreenNewsCollectCompletedKey = "IsSpotlightEvergreenNewsCollectComplited";
    static constexpr int LastNewsCount = 20;
    static constexpr int MinThumbnailWidth = 120;

    NoctiloSpotlightAggregator(Sky::ISkyObjectsInfoProvider& infoProvider, Sky::ISpotlightObjectSource& skyObjects,
                               Sky::ISpotlightIndex& index, News::INewsFeedProvider* newsFeedProvider);
    ~NoctiloSpotlightAggregator() override;

    bool IsEvergreenNewsCompleted() const;
    void IsEvergreenNewsCompleted(bool value);

    void Reindex(bool force) override;
    std::vector<Spotlight::Item> CollectNews() override;
    // The address of the smallest picture file whose shorter side is at least
    // MinThumbnailWidth; none without one.
    static std::optional<std::string> ThumbnailUrl(const News::NewsFeedItem& item);
    // The text alone in English or without a counterpart; else both by language.
    static Spotlight::LocalizedAttribute Bilingual(const std::string& text, const std::string& english);

protected:
    std::vector<std::string> FunctionalTags() override;

private:
    News::INewsFeedProvider* newsFeedProvider_;
    int itemsUpdated_ = 0, loadStateChanged_ = 0;
};

} // namespace Morvane::Noctilo
