#pragma once
#include <memory>
#include <string>
#include <vector>

namespace Morvane::Markdown {

// A block of a parsed Markdown text: its text and a way to replace it.
class IBlock {
public:
    virtual ~IBlock() = default;
    virtual const std::string& Text() const = 0;
    virtual void ReplaceText(const std::string& text) = 0;
};

using BlockPtr = std::shared_ptr<IBlock>;
using Blocks = std::vector<BlockPtr>;

} // namespace Morvane::Markdown
