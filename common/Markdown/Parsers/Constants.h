#pragma once

namespace Morvane::Markdown {

struct Constants {
    static constexpr int TabWidth = 4;
    static constexpr int NestDepth = 6; // brackets and parentheses inside links and picture ids
    static constexpr const char* MarkerUL = "[*+-]";
    // ASCII digits only: the number is read as a decimal integer.
    static constexpr const char* MarkerOL = "[0-9]+[.]";
};

} // namespace Morvane::Markdown
