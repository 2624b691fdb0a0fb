#pragma once
#include "common/Interface/Controls/SpriteText.h"
#include "common/Interface/NewsFeedView/Blocks/InfoBlock.h"

namespace Morvane::Interface::NewsFeed {

// A block view whose body is one rich-text label; link taps on the label are
// passed on as the view's own OpenHref while the view is enabled.
class TextInfoBlock : public InfoBlock {
public:
    SpriteText* text = nullptr;
    SpriteText::HrefEvent OpenHref;

    void TopSpace(float value) override;
    float TopSpace() const override { return InfoBlock::TopSpace(); }
    void BottomSpace(float value) override;
    float BottomSpace() const override { return InfoBlock::BottomSpace(); }
    float Height() override;
    void Init(const Markdown::IBlock* record) override;
    void UpdateSize(float width, float height) override;
    void OnEnableImplMorvane() override;
    void OnDisableImplMorvane() override;

    // The text material once, then the current style colours and font sizes.
    void UpdateTextMaterial();
    void UpdateFontSizeTag(const std::string& tag);
    bool IsMaterialSet() const { return isMaterialSet_; }

protected:
    // Wraps the label at exactly `width` and fits its height to the laid-out lines.
    void WrapText(float width);

private:
    bool isMaterialSet_ = false;
    int hrefSubscription_ = 0;
};

} // namespace Morvane::Interface::NewsFeed
