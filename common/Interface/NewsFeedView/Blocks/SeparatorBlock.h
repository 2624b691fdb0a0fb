#pragma once
#include "common/Interface/NewsFeedView/Blocks/InfoBlock.h"

namespace Morvane::Interface::NewsFeed {

// A horizontal rule inside a container that carries the block's spacing.
class SeparatorBlock : public InfoBlock {
public:
    Control* _contentContainer = nullptr;

    void TopSpace(float value) override;
    float TopSpace() const override { return InfoBlock::TopSpace(); }
    void BottomSpace(float value) override;
    float BottomSpace() const override { return InfoBlock::BottomSpace(); }
    float Height() override;
};

} // namespace Morvane::Interface::NewsFeed
