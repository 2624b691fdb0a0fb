/*
 * The string counterpart of a block parser: returns the rewritten text and cannot change its
 * input.
 */
#pragma once
#include <string>

#include "common/Markdown/Parsers/ParseContext.h"

namespace Morvane::Markdown {

// Rewrites a text.
class IStringParser {
public:
    virtual ~IStringParser() = default;
    virtual std::string Parse(const std::string& text, const ParseContext& context) const = 0;
};

} // namespace Morvane::Markdown
