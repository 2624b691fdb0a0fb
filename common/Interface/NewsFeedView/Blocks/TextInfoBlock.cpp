/*
 * Keeps a text block's single label in step with the block: spacing becomes the label's borders,
 * and the height is the wrapped text plus those borders. UpdateTextMaterial goes before
 * UpdateSize, because font sizes from the styles change how the text wraps. Without a label the
 * methods do nothing to the text and the height is 0.
 */
#include "common/Interface/NewsFeedView/Blocks/TextInfoBlock.h"

#include "common/Interface/Styles.h"
#include "common/Interface/UIUtils.h"
#include "platform/Rendering/Material.h"
#include "platform/Resources/Resources.h"

namespace Morvane::Interface::NewsFeed {

void TextInfoBlock::TopSpace(float value) {
    InfoBlock::TopSpace(value);
    if (text) text->BorderMax.y = value;
}

void TextInfoBlock::BottomSpace(float value) {
    InfoBlock::BottomSpace(value);
    if (text) text->BorderMin.y = value;
}

float TextInfoBlock::Height() {
    if (!text) return 0;
    return EvenLength(WholePixel(text->DesignSize.y + text->BorderMax.y + text->BorderMin.y));
}

void TextInfoBlock::Init(const Markdown::IBlock* record) {
    if (text && record) text->Text(record->Text());
}

void TextInfoBlock::WrapText(float width) {
    if (!text) return;
    text->SetExpectedWidth(width);
    // An empty text is given no height, so the block shrinks to its two spaces.
    text->DesignSize.y = text->Text().empty() ? 0 : text->_realTextHeight;
}

void TextInfoBlock::UpdateSize(float width, float height) {
    (void)height;
    // The side borders come off first: a width of 375 with borders of 16 wraps the text at 343.
    if (text) WrapText(width - text->BorderMin.x - text->BorderMax.x);
    DesignSize.y = Height();
}

void TextInfoBlock::OnEnableImplMorvane() {
    // A handle of 0 means not subscribed; the check keeps a second enable from raising OpenHref
    // twice for one tap.
    if (!text || hrefSubscription_) return;
    hrefSubscription_ = text->OpenHref.Subscribe(
        [this](SpriteText* sender, const OpenHrefEventsArg& link) { OpenHref.Raise(sender, link); });
}

void TextInfoBlock::OnDisableImplMorvane() {
    if (text && hrefSubscription_) text->OpenHref.Unsubscribe(hrefSubscription_);
    hrefSubscription_ = 0;
}

void TextInfoBlock::UpdateTextMaterial() {
    if (!text) return;
    if (!isMaterialSet_) {
        // A packaged tagged-text material when there is one; else the label keeps its own.
        auto tagged = Engine::Resources::Load<Engine::Material>("Materials/TaggedTextWithAlpha");
        auto own = text->TextMaterial();
        if (tagged) {
            // The loaded material is copied, so setting this label's texture on it leaves the
            // loaded one unchanged.
            auto copy = std::make_shared<Engine::Material>(*tagged);
            if (own) copy->SetMainTexture(own->mainTexture());
            text->TextMaterial(copy);
        }
        isMaterialSet_ = true;
    }
    Styles& styles = Styles::Instance();
    UIUtils::ChangeStyleRecursively(
        sceneObject(), [&styles](const std::string& key) { return styles.ColorByKey(key); },
        [&styles](const std::string& key) { return styles.FontSizeByKey(key); });
    if (text->Text().empty()) text->DesignSize.y = 0;
}

void TextInfoBlock::UpdateFontSizeTag(const std::string& tag) {
    if (text) text->_characterSizeTag = tag;
}

} // namespace Morvane::Interface::NewsFeed
