/*
 * Turns INI text into a map of sections, each a map of keys to values. Lines apply in order, each
 * value going to the section opened last.
 */
#include "tools/catalogs/IniReader.h"

#include "tools/catalogs/InputError.h"
#include "tools/catalogs/TextLines.h"

namespace Noctilo::Catalogs {

IniSections ReadIni(const std::string& text, const std::string& file) {
    IniSections out;
    std::map<std::string, std::string>* current = nullptr;
    for (const TextLine& line : SplitLines(text)) {
        std::string_view s = Trim(line.text);
        if (s.empty() || s.front() == '#' || s.front() == ';') continue;
        if (s.front() == '[') {
            if (s.back() != ']' || s.size() < 3) throw InputError(file, line.offset, "unclosed section header");
            // A repeated header reopens its section, and map nodes do not move, so the pointer
            // stays valid as sections are added. A later equal key replaces the earlier value.
            current = &out[std::string(s.substr(1, s.size() - 2))];
            continue;
        }
        const std::size_t eq = s.find('=');
        if (eq == std::string_view::npos) throw InputError(file, line.offset, "expected key = value");
        if (!current) throw InputError(file, line.offset, "value before the first section");
        std::string_view value = s.substr(eq + 1);
        // The '#' needs a blank before it: "a#b" stays whole, "a #b" becomes "a".
        const std::size_t comment = value.find(" #");
        if (comment != std::string_view::npos) value = value.substr(0, comment);
        (*current)[std::string(Trim(s.substr(0, eq)))] = std::string(Trim(value));
    }
    return out;
}

} // namespace Noctilo::Catalogs
