/*
 * Declares an article block that adds a picture control to the text block, whose label serves as
 * the caption. The article view hands over the media provider before it calls Init, and afterwards
 * sizes the block through UpdateSize.
 */
#pragma once
#include "common/Interface/NewsFeedView/Blocks/TextInfoBlock.h"
#include "common/Services/Media/IMediaDataProvider.h"
#include "common/Services/Media/MediaPicture/MediaPicture.h"
#include "common/Services/Media/MediaPicture/Scaler.h"

namespace Morvane::Interface::NewsFeed {

// A picture of the article with its caption below; the picture keeps the
// thumbnail's aspect and the caption wraps at the picture's column.
class TextImageBlock : public TextInfoBlock {
public:
    Control* _contentContainer = nullptr;
    Control* _mediaPictureContainer = nullptr;
    Service::Media::Scaler* _picture = nullptr;
    Service::Media::MediaPicture* _mediaPicture = nullptr;
    float _spaceBeforeText = 0;
    // Starts at 9 / 16 = 0.5625.
    float _imageAspect = 0.5625f;

    Service::Media::IMediaDataProvider* MediaDataProvider() const { return provider_; }
    void MediaDataProvider(Service::Media::IMediaDataProvider* value) { provider_ = value; }

    void TopSpace(float value) override;
    float TopSpace() const override { return TextInfoBlock::TopSpace(); }
    void BottomSpace(float value) override;
    float BottomSpace() const override { return TextInfoBlock::BottomSpace(); }
    // Answers the stored height, where the base class works it out from the label, so DesignSize.y
    // has to be current before the list asks for it.
    float Height() override { return DesignSize.y; }
    void Init(const Markdown::IBlock* record) override;
    void UpdateSize(float width, float height) override;

private:
    Service::Media::IMediaDataProvider* provider_ = nullptr;
};

} // namespace Morvane::Interface::NewsFeed
