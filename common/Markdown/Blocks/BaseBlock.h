#pragma once
#include <string>

#include "common/Markdown/Blocks/IBlock.h"

namespace Morvane::Markdown {

// Holds the text of a block; every block record derives from it.
class BaseBlock : public IBlock {
public:
    explicit BaseBlock(std::string text) : text_(std::move(text)) {}
    const std::string& Text() const override { return text_; }
    void ReplaceText(const std::string& text) override { text_ = text; }

private:
    std::string text_;
};

} // namespace Morvane::Markdown
