#pragma once
#include <optional>
#include <string>

#include "sky/DB/Locations/LanguageRow.h"

namespace Morvane::Sky::DB {

// A city's name in each language.
struct LocationTranslations : LanguageRow<std::optional<std::string>> {
    static SQLite::Orm::TableMapping<LocationTranslations> DescribeTable() {
        return Describe<LocationTranslations>("LocationTranslations");
    }
};

} // namespace Morvane::Sky::DB
