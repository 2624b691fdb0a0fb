/*
 * Loads comma-separated tables as text and converts a cell to a number only when it is asked for.
 * ReadCsv makes every row as wide as the header, and the accessors rely on that when they find a
 * column by name and index the row with it.
 */
#include "tools/catalogs/HandTables.h"

#include "tools/catalogs/InputError.h"
#include "tools/catalogs/InputFiles.h"
#include "tools/catalogs/TextLines.h"

namespace Noctilo::Catalogs {

CsvTable ReadCsv(const std::filesystem::path& path) {
    CsvTable t;
    t.file = path.string();
    const std::string text = ReadInputFile(path);
    for (const TextLine& line : SplitLines(text)) {
        const std::string_view s = Trim(line.text);
        if (s.empty() || s.front() == '#') continue;
        std::vector<std::string> fields;
        // There is no quoting: a comma always separates, so a cell cannot contain one.
        for (std::string_view f : SplitAt(s, ',')) fields.emplace_back(Trim(f));
        if (t.header.empty()) {
            t.header = std::move(fields);
            continue;
        }
        if (fields.size() != t.header.size())
            throw InputError(t.file, line.offset, "expected " + std::to_string(t.header.size()) + " fields");
        t.rows.push_back(std::move(fields));
    }
    return t;
}

// Searches the header on each call, and the first of two equal names wins.
std::size_t CsvTable::Column(const std::string& name) const {
    for (std::size_t i = 0; i < header.size(); ++i)
        if (header[i] == name) return i;
    throw InputError(file, "header", "no column \"" + name + "\"");
}

const std::string& CsvTable::Text(std::size_t row, const std::string& column) const {
    // at() throws std::out_of_range for a row past the end.
    return rows.at(row).at(Column(column));
}

double CsvTable::Number(std::size_t row, const std::string& column) const {
    double v = 0;
    // The row in the message counts data rows from 1, leaving out the header and comments.
    if (!ParseDouble(Text(row, column), v))
        throw InputError(file, "row " + std::to_string(row + 1), "\"" + column + "\" is not a number");
    return v;
}

int CsvTable::Integer(std::size_t row, const std::string& column) const {
    long long v = 0;
    if (!ParseInt(Text(row, column), v))
        throw InputError(file, "row " + std::to_string(row + 1), "\"" + column + "\" is not an integer");
    return static_cast<int>(v);
}

} // namespace Noctilo::Catalogs
