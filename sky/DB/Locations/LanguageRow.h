#pragma once
#include <array>
#include <string_view>
#include <utility>

#include "common/SQLite/Orm/TableMapping.h"
#include "sky/DB/Locations/LocationLanguages.h"

namespace Morvane::Sky::DB {

// A row of one value per language column, keyed by the city id.
template <class V>
struct LanguageRow {
    using Value = V;

    int id = 0;
    V de{}, es{}, fr{}, it{}, ja{}, ko{}, nl{}, ru{}, zh_CN{}, zh_TW{}, pt{}, ar{};

    // The field of a column name, in the order of LocationLanguages::Columns.
    static constexpr std::array<V LanguageRow::*, LocationLanguages::Columns.size()> Fields = {
        &LanguageRow::de,    &LanguageRow::es,    &LanguageRow::fr, &LanguageRow::it,
        &LanguageRow::ja,    &LanguageRow::ko,    &LanguageRow::nl, &LanguageRow::ru,
        &LanguageRow::zh_CN, &LanguageRow::zh_TW, &LanguageRow::pt, &LanguageRow::ar};

    // The empty value for a code without a column.
    V Get(std::string_view lang) const {
        int i = LocationLanguages::IndexOf(lang);
        return i < 0 ? V{} : this->*Fields[static_cast<size_t>(i)];
    }
    void Set(std::string_view lang, V value) {
        int i = LocationLanguages::IndexOf(lang);
        if (i >= 0) this->*Fields[static_cast<size_t>(i)] = std::move(value);
    }

protected:
    template <class Row>
    static SQLite::Orm::TableMapping<Row> Describe(const char* table) {
        SQLite::Orm::TableMapping<Row> m(table);
        m.template PrimaryKey<int>("id", &Row::id);
        for (size_t i = 0; i < Fields.size(); ++i)
            m.template Column<V>(std::string(LocationLanguages::Columns[i]), static_cast<V Row::*>(Fields[i]));
        return m;
    }
};

} // namespace Morvane::Sky::DB
