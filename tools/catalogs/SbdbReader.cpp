/*
 * Parses a JSON export into a table of optional texts with columns found by field name. The
 * structure is checked once while reading, so the accessors can index rows directly. Callers look
 * up a column index by name first and then use it for each row.
 */
#include "tools/catalogs/SbdbReader.h"

#include "tools/catalogs/InputError.h"
#include "tools/catalogs/TextLines.h"

#include <nlohmann/json.hpp>

namespace Noctilo::Catalogs {

SbdbTable ReadSbdb(const std::string& text, const std::string& file) {
    using nlohmann::json;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw InputError(file, e.byte, "not valid JSON");
    }
    // The tests run left to right, so a member is looked at only after it is known to exist.
    if (!root.is_object() || !root.contains("fields") || !root["fields"].is_array() || !root.contains("data") ||
        !root["data"].is_array())
        throw InputError(file, "top level", "no \"fields\" and \"data\" arrays");
    SbdbTable t;
    t.file = file;
    const json& fields = root["fields"];
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i].is_string()) throw InputError(file, "field " + std::to_string(i), "field name is not a string");
        t.columns.emplace(fields[i].get<std::string>(), i);
    }
    const json& data = root["data"];
    t.rows.reserve(data.size());
    for (std::size_t r = 0; r < data.size(); ++r) {
        const json& row = data[r];
        // Equal widths guarantee that an index from Column is valid in each row.
        if (!row.is_array() || row.size() != fields.size())
            throw InputError(file, "row " + std::to_string(r), "row does not have one value per field");
        std::vector<std::optional<std::string>> values;
        values.reserve(row.size());
        for (const json& v : row) {
            if (v.is_null()) values.emplace_back();
            else if (v.is_string()) values.emplace_back(v.get<std::string>());
            else if (v.is_number()) values.emplace_back(v.dump());
            else throw InputError(file, "row " + std::to_string(r), "value is neither text, number nor null");
        }
        t.rows.push_back(std::move(values));
    }
    return t;
}

std::size_t SbdbTable::Column(const std::string& field) const {
    const auto it = columns.find(field);
    if (it == columns.end()) throw InputError(file, "fields", "no field \"" + field + "\"");
    return it->second;
}

std::optional<double> SbdbTable::Number(std::size_t row, std::size_t column) const {
    const std::optional<std::string>& v = rows[row][column];
    double d = 0;
    // Null and text that is not a number both give none; the caller decides whether that matters.
    if (!v || !ParseDouble(*v, d)) return std::nullopt;
    return d;
}

std::string SbdbTable::Text(std::size_t row, std::size_t column) const {
    const std::optional<std::string>& v = rows[row][column];
    // Null reads as an empty text, so here the two cannot be told apart.
    return v ? std::string(Trim(*v)) : std::string();
}

} // namespace Noctilo::Catalogs
