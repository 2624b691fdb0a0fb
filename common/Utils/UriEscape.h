#pragma once
#include <string>

namespace Morvane {

// URI data escaping: every byte but the unreserved A-Z a-z 0-9 - . _ ~ as %XX.
std::string EscapeUriData(const std::string& text);

} // namespace Morvane
