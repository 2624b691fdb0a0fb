#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "common/Utils/Event.h"

namespace Morvane::Noctilo::News {

// One file of a picture in one size, in pixels.
struct MediaFile {
    std::string FileName;
    int Width = 0, Height = 0;
};

// The picture content of a news item's image: the address prefix of its files
// and the files in several sizes.
struct ImageContent {
    std::string SourceUrl;
    std::optional<std::vector<MediaFile>> Thumbnails;
};

// A news article as the feed stores it. `date` orders the feed (UTC Julian
// date); `metaTitle` holds keywords joined by "|".
struct NewsFeedItem {
    std::string id, title, enTitle, preview;
    std::optional<std::string> metaTitle;
    // None without an image, or for an image whose content is not a picture.
    std::optional<ImageContent> image;
    double date = 0;
    bool IsEvergreen = false;
};

// The news service as the device search feed reads it. Main thread.
class INewsFeedProvider {
public:
    virtual ~INewsFeedProvider() = default;
    // None while no list has been loaded.
    virtual const std::vector<NewsFeedItem>* NewsFeedItems() const = 0;
    virtual bool IsUpdating() const = 0;
    // News not yet read; the menu's news row shows it as a badge.
    virtual int NewItemCount() const { return 0; }
    Event<> NewItemCountChanged;
    // (saved, modified, first download, ids of changed news).
    Event<bool, bool, bool, const std::vector<std::string>&> NewsFeedItemsUpdated;
    Event<> NewsFeedLoadStateChanged;
};

} // namespace Morvane::Noctilo::News
