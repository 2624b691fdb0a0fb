#pragma once

#include "sky/DB/Locations/LanguageRow.h"

namespace Morvane::Sky::DB {

// A city's position in each language's alphabetical order.
struct LocationTranslationsSortIds : LanguageRow<int> {
    static SQLite::Orm::TableMapping<LocationTranslationsSortIds> DescribeTable() {
        return Describe<LocationTranslationsSortIds>("LocationTranslationsSortIds");
    }
};

} // namespace Morvane::Sky::DB
