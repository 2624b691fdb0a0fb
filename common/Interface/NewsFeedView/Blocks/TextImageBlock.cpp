/*
 * Shows a picture with a caption below it. Init takes the caption and the aspect from the record
 * and starts the picture; UpdateSize fits the picture to the column, wraps the caption and adds up
 * the heights.
 */
#include "common/Interface/NewsFeedView/Blocks/TextImageBlock.h"

#include "common/Interface/NewsFeedView/Blocks/BlockLayout.h"
#include "common/Markdown/Blocks/TextImageBlock.h"
#include "common/Services/Media/ImageContent.h"
#include "platform/Core/Debug.h"

namespace Morvane::Interface::NewsFeed {

void TextImageBlock::TopSpace(float value) {
    InfoBlock::TopSpace(value);
    if (_contentContainer) _contentContainer->BorderMax.y = value;
}

void TextImageBlock::BottomSpace(float value) {
    InfoBlock::BottomSpace(value);
    if (_contentContainer) _contentContainer->BorderMin.y = value;
}

void TextImageBlock::Init(const Markdown::IBlock* record) {
    TextInfoBlock::Init(record);
    auto* picture = dynamic_cast<const Markdown::TextImageBlock*>(record);
    // The caption is already set by now, so without a provider or image the block still shows its
    // text. The provider has to be set before Init for the picture to load.
    if (!provider_ || !picture || !picture->Image) return;
    auto* content = dynamic_cast<const Service::Media::ImageContent*>(picture->Image->Content().get());
    if (!content || !content->Thumbnails()) {
        Engine::Debug::LogError("TextImageBlock.Init: thumbnails is null!");
        return;
    }
    if (content->Thumbnails()->empty()) return;
    const auto& first = content->Thumbnails()->front();
    if (first.Width <= 0 || first.Height <= 0) return; // no aspect to keep
    // A first thumbnail of 1600 by 900 gives 0.5625, the height over width that UpdateSize uses.
    _imageAspect = static_cast<float>(static_cast<double>(first.Height) / first.Width);
    if (_mediaPicture) _mediaPicture->Initialize(picture->Image, provider_);
}

void TextImageBlock::UpdateSize(float width, float height) {
    if (!_contentContainer || !_mediaPictureContainer) return;
    Control& content = *_contentContainer;
    const float inner = EvenLength(width - content.BorderMin.x - content.BorderMax.x);
    // A tall picture is limited by height: at one pixel per point, inner width 320, height 200 and
    // aspect 1.5 give 134 by 200.
    auto size = BlockLayout::PictureSize(inner, height, _imageAspect, [this](double x) { return EvenLength(x); });
    _mediaPictureContainer->DesignSize = {size.width, size.height};
    if (text) {
        WrapText(inner);
        text->BorderMax.y = size.height + _spaceBeforeText;
    }
    const bool noText = !text || text->Text().empty();
    // Picture 180, gap 6 and caption 30 make 216; an empty caption drops the gap too and leaves
    // 180.
    content.DesignSize.y = noText ? size.height : text->DesignSize.y + text->BorderMax.y + text->BorderMin.y;
    DesignSize.y = content.DesignSize.y + content.BorderMax.y + content.BorderMin.y;
    if (_picture) _picture->ModeProgress(1);
}

} // namespace Morvane::Interface::NewsFeed
