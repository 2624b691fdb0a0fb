/*
 * Puts SQL names between double quotes, so that blanks and keywords work in them.
 */
#include "common/SQLite/Orm/TableMapping.h"

namespace Morvane::SQLite::Orm {

std::string QuoteIdentifier(const std::string& name) {
    std::string out = "\"";
    for (char c : name) {
        // A single quote mark here would end the identifier early.
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
    return out;
}

} // namespace Morvane::SQLite::Orm
