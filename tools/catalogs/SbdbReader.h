#pragma once
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Noctilo::Catalogs {

// A JPL small-body query export: {"fields": [...], "data": [[...], ...]}.
// Values are kept as text (the export mixes strings and numbers); null is none.
class SbdbTable {
public:
    std::vector<std::vector<std::optional<std::string>>> rows;

    // The column index of a field; an InputError when the export lacks it.
    std::size_t Column(const std::string& field) const;
    std::optional<double> Number(std::size_t row, std::size_t column) const;
    std::string Text(std::size_t row, std::size_t column) const;

    std::string file;
    std::map<std::string, std::size_t> columns;
};

SbdbTable ReadSbdb(const std::string& text, const std::string& file);

} // namespace Noctilo::Catalogs
