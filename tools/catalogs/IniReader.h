#pragma once
#include <map>
#include <string>

namespace Noctilo::Catalogs {

// "[section]" and "key = value" lines; '#' and ';' start comments, also
// after a value. Sections and keys keep their spelling.
using IniSections = std::map<std::string, std::map<std::string, std::string>>;
IniSections ReadIni(const std::string& text, const std::string& file);

} // namespace Noctilo::Catalogs
