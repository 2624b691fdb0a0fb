#pragma once
#include <map>
#include <string>

namespace Noctilo::Catalogs {

// The messages of a compiled Qt translation file: source text to its
// translation, whatever the context; the first translation of a text wins
// and untranslated messages are left out.
std::map<std::string, std::string> ReadQmMessages(const std::string& bytes, const std::string& file);

} // namespace Noctilo::Catalogs
