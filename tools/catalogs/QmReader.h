#pragma once
#include <map>
#include <string>

namespace Noctilo::Catalogs {

// The messages of a compiled Qt translation file: source text to its
// translation, whatever the context. A translation whose comment names a kind
// of sky object wins over one without a comment, which wins over none;
// texts commented as something else ("short day name") and untranslated
// messages are left out, as is a source echoed after the name.
std::map<std::string, std::string> ReadQmMessages(const std::string& bytes, const std::string& file);

} // namespace Noctilo::Catalogs
