/*
 * Applies the block's spacing to both the text and the number label, which keeps them level, and
 * fills the label from the record.
 */
#include "common/Interface/NewsFeedView/Blocks/OrderedListBlock.h"

#include "common/Markdown/Blocks/OrderedListBlock.h"

namespace Morvane::Interface::NewsFeed {

void OrderedListBlock::TopSpace(float value) {
    TextInfoBlock::TopSpace(value);
    if (number) number->BorderMax.y = value;
}

void OrderedListBlock::BottomSpace(float value) {
    TextInfoBlock::BottomSpace(value);
    if (number) number->BorderMin.y = value;
}

void OrderedListBlock::Init(const Markdown::IBlock* record) {
    TextInfoBlock::Init(record);
    auto* line = dynamic_cast<const Markdown::OrderedListBlock*>(record);
    // Index 3 shows as "3."; any other record type leaves the label alone.
    if (number && line) number->Text(std::to_string(line->Index) + ".");
}

} // namespace Morvane::Interface::NewsFeed
