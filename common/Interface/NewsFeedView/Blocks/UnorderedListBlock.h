#pragma once
#include "common/Interface/NewsFeedView/Blocks/TextInfoBlock.h"

namespace Morvane::Interface::NewsFeed {

// A bulleted list line: the marker sits level with the text's first line.
class UnorderedListBlock : public TextInfoBlock {
public:
    Control* marker = nullptr;

    void TopSpace(float value) override;
    float TopSpace() const override { return TextInfoBlock::TopSpace(); }
    void BottomSpace(float value) override;
    float BottomSpace() const override { return TextInfoBlock::BottomSpace(); }
};

} // namespace Morvane::Interface::NewsFeed
