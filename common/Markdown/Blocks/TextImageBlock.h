#pragma once
#include <string>

#include "common/Markdown/Blocks/BaseBlock.h"
#include "common/Services/Media/MediaItem.h"

namespace Morvane::Markdown {

// A picture of the text's picture list, named by id; the binding fills Image
// and puts the caption and credit line into the text.
class TextImageBlock : public BaseBlock {
public:
    TextImageBlock(std::string text, bool hasText, std::string imageId)
        : BaseBlock(std::move(text)), ImageId(std::move(imageId)), HasText(hasText) {}

    void SetImage(Service::Media::ImageMediaItemPtr image, const std::string& text) {
        Image = std::move(image);
        ReplaceText(text);
    }

    std::string ImageId;
    bool HasText; // the caption shows the picture's description
    Service::Media::ImageMediaItemPtr Image;
};

} // namespace Morvane::Markdown
