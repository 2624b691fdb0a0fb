#pragma once
#include "common/Interface/NewsFeedView/Blocks/TextInfoBlock.h"

namespace Morvane::Interface::NewsFeed {

// A numbered list line: the number label sits level with the text.
class OrderedListBlock : public TextInfoBlock {
public:
    SpriteText* number = nullptr;

    void TopSpace(float value) override;
    float TopSpace() const override { return TextInfoBlock::TopSpace(); }
    void BottomSpace(float value) override;
    float BottomSpace() const override { return TextInfoBlock::BottomSpace(); }
    void Init(const Markdown::IBlock* record) override;
};

} // namespace Morvane::Interface::NewsFeed
