/*
 * Chooses one file from a picture's stored sizes. The overloads taking an item fetch its thumbnail
 * list and pass it to the pointer overloads, which sort by area and walk upwards, so the first
 * file that covers the size is the smallest such file. GetReadyMediaFile first narrows the list to
 * what the predicate accepts, then uses the same choice.
 */
#include "common/Services/Media/MediaPicture/LoaderHelper.h"

#include <algorithm>
#include <cmath>

#include "platform/Core/Debug.h"
#include "platform/Core/Screen.h"

namespace Morvane::Service::Media {

// Called anew for each aspect-based choice, so a changed orientation is picked up.
std::function<Engine::Vector2()> LoaderHelper::ScreenSize = [] {
    return Engine::Vector2(static_cast<float>(Engine::Screen::width()), static_cast<float>(Engine::Screen::height()));
};

namespace {

void SortByArea(LoaderHelper::Files& files) {
    std::sort(files.begin(), files.end(), [](const MediaFile& a, const MediaFile& b) {
        // Widened to 64 bits before multiplying, so that large pictures cannot overflow the area.
        return static_cast<std::int64_t>(a.Width) * a.Height < static_cast<std::int64_t>(b.Width) * b.Height;
    });
}

// Whether a file covers a size; an infinite side is not tested.
bool Covers(const MediaFile& f, Engine::Vector2 size) {
    // Infinity is tested first because converting it to an integer is undefined. Truncation means
    // that 99.9 is covered by a file 99 wide.
    bool w = (std::isinf(size.x) && size.x > 0) || f.Width >= static_cast<std::int64_t>(std::trunc(size.x));
    bool h = (std::isinf(size.y) && size.y > 0) || f.Height >= static_cast<std::int64_t>(std::trunc(size.y));
    return w && h;
}

} // namespace

// Gives null when the item has no content or no thumbnail list; the choosers treat that like an
// empty list.
LoaderHelper::Files* LoaderHelper::Thumbnails(const ImageMediaItem& item) {
    const auto& content = item.Content();
    if (!content) return nullptr;
    // The chooser orders the item's own list, as the views expect.
    auto& thumbnails = const_cast<ImageContent&>(*content).MutableThumbnails();
    return thumbnails ? &*thumbnails : nullptr;
}

std::optional<MediaFile> LoaderHelper::GetClosestMediaFile(const ImageMediaItem& item, Engine::Vector2 preferredSize,
                                                           bool keepScreenAspect) {
    return GetClosestMediaFile(Thumbnails(item), preferredSize, keepScreenAspect);
}

std::optional<MediaFile> LoaderHelper::GetClosestMediaFile(Files* files, Engine::Vector2 preferredSize,
                                                           bool keepScreenAspect) {
    if (keepScreenAspect) return GetClosestMediaFileWithScreenAscpect(files, preferredSize);
    if (!files || files->empty()) {
        Engine::Debug::LogError("LoaderHelper.GetClosestMediaFile: mediaFiles is null!");
        return std::nullopt;
    }
    SortByArea(*files);
    for (const MediaFile& f : *files)
        if (Covers(f, preferredSize)) return f;
    // Nothing covers the size, so the largest area is used. From 100x100, 200x200 and 400x400, a
    // wish for 150x150 gives 200x200 and one for 500x500 gives 400x400.
    return files->back();
}

std::optional<MediaFile> LoaderHelper::GetClosestMediaFileWithScreenAscpect(const ImageMediaItem& item,
                                                                            Engine::Vector2 preferredSize) {
    return GetClosestMediaFileWithScreenAscpect(Thumbnails(item), preferredSize);
}

std::optional<MediaFile> LoaderHelper::GetClosestMediaFileWithScreenAscpect(Files* files,
                                                                            Engine::Vector2 preferredSize) {
    if (!files || files->empty()) {
        Engine::Debug::LogError("LoaderHelper.GetClosestMediaFileWithScreenAscpect: mediaFiles is null!");
        return std::nullopt;
    }
    SortByArea(*files);
    Engine::Vector2 screen = ScreenSize();
    // The reference sets the aspect to look for: the smallest file covering the whole screen, or
    // the largest file when none does.
    const MediaFile* reference = &files->back();
    for (const MediaFile& f : *files)
        if (f.Width >= screen.x && f.Height >= screen.y) {
            reference = &f;
            break;
        }
    double aspect = static_cast<double>(reference->Width) / reference->Height;
    const MediaFile* lastMatching = nullptr;
    for (const MediaFile& f : *files) {
        // With a 1600x900 reference the aspect is about 1.778: 1280x720 matches, while 1024x768 at
        // about 1.333 is skipped even if it covers the size.
        if (std::abs(static_cast<double>(f.Width) / f.Height - aspect) > 0.05) continue;
        if (Covers(f, preferredSize)) return f;
        lastMatching = &f;
    }
    // The list ascends, so lastMatching is the largest file of the right aspect. The reference
    // matches itself when its sides are nonzero, so it is only the fallback for a ratio that
    // cannot be compared.
    return lastMatching ? std::optional<MediaFile>(*lastMatching) : std::optional<MediaFile>(*reference);
}

std::optional<MediaFile> LoaderHelper::GetReadyMediaFile(const ImageMediaItem& item, Engine::Vector2 preferredSize,
                                                         const CanFastLoadPredicate& canFastLoad,
                                                         bool keepScreenAspect) {
    Files* files = Thumbnails(item);
    if (!files || files->empty()) {
        Engine::Debug::LogError("LoaderHelper.GetReadyMediaFiles: mediaFiles is null!");
        return std::nullopt;
    }
    // Content is present here, since Thumbnails returned a list.
    const auto& sourceUrl = item.Content()->SourceUrl();
    if (!sourceUrl || !canFastLoad) return std::nullopt;
    // Holds copies, so the sorting that follows leaves the item's own list in its order.
    Files ready;
    for (const MediaFile& f : *files)
        if (canFastLoad(f, *sourceUrl)) ready.push_back(f);
    // Having nothing ready is a normal result; passing the empty list on would log an error.
    if (ready.empty()) return std::nullopt;
    return GetClosestMediaFile(&ready, preferredSize, keepScreenAspect);
}

} // namespace Morvane::Service::Media
