#pragma once
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "common/Services/Media/ImageContent.h"
#include "common/Services/Media/MediaFormatException.h"
#include "common/Services/Media/VideoContent.h"
#include "platform/Core/Debug.h"

namespace Morvane::Service::Media {

// A media item of the maker's catalogue with its content in the asked
// language (and all languages when the answer lists them). T is ImageContent
// or VideoContent. Read-only once built; contents are shared, never copied.
template <class T>
class MediaItem {
public:
    using ContentPtr = std::shared_ptr<const T>;

    MediaItem(std::string id, std::optional<std::string> shareUrl, ContentPtr content)
        : id_(std::move(id)), shareUrl_(std::move(shareUrl)), content_(std::move(content)) {}

    // Throws MediaFormatException ("Node in null", "Id is null"); a content
    // that fails is logged and left out, the item is still built.
    explicit MediaItem(const Json* node) {
        if (!node || node->is_null()) throw MediaFormatException("Node in null");
        auto id = MediaTextMember(node, "id");
        if (!id || id->empty()) throw MediaFormatException("Id is null");
        id_ = *id;
        shareUrl_ = MediaTextMember(node, "shareUrl");
        content_ = ReadContent(id_, MediaMember(node, "content"));
        const Json* contents = MediaMember(node, "contents");
        if (contents && contents->is_array()) {
            contents_.emplace();
            for (const Json& element : *contents)
                if (auto c = ReadContent(id_, &element)) contents_->push_back(std::move(c));
        }
    }

    const std::string& Id() const { return id_; }
    const std::optional<std::string>& ShareUrl() const { return shareUrl_; }
    const ContentPtr& Content() const { return content_; }
    const std::optional<std::vector<ContentPtr>>& Contents() const { return contents_; }

    static ContentPtr ReadContent(const std::string& id, const Json* node) {
        if (!node || node->is_null()) return nullptr;
        try {
            if constexpr (std::is_same_v<T, ImageContent> || std::is_same_v<T, VideoContent>)
                return std::make_shared<const T>(id, node);
            else return nullptr;
        } catch (const MediaFormatException& e) {
            Engine::Debug::LogError(std::string("Can't parse Content: ") + e.what());
            return nullptr;
        }
    }

private:
    std::string id_;
    std::optional<std::string> shareUrl_;
    ContentPtr content_;
    std::optional<std::vector<ContentPtr>> contents_;
};

using ImageMediaItem = MediaItem<ImageContent>;
using ImageMediaItemPtr = std::shared_ptr<const ImageMediaItem>;

} // namespace Morvane::Service::Media
